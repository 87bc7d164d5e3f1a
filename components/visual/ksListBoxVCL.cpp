#include "components/visual/ksListBoxVCL.h"

#include "platform/vcl/ListBox.h"

namespace kesto {

namespace {
constexpr char KindWord[] = "ListBox";
constexpr std::uint8_t ClickReportsText = 1;
}

int TKSListBoxVCL::s_count = 0;

TKSListBoxVCL::TKSListBoxVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
}

TKSListBoxVCL::~TKSListBoxVCL()
{
    ReleasePlaceholder();
}

void TKSListBoxVCL::Init()
{
    m_listBox = CreateNamedControl<vcl::TListBox>(s_count, KindWord, TNaming::KindWord);
    AdoptControl(m_listBox);
    TWinVCL::Init();
    BindHandler(m_listBox->OnClick, &TKSListBoxVCL::ControlClick);
    m_listBox->SetMultiSelect(MultiSelect != 0);
    m_listBox->Items().SetText(Strings.view());
    m_listBox->Invalidate();
}

void TKSListBoxVCL::doText(TData& data, std::uint16_t)
{
    if (m_listBox)
        m_listBox->Items().SetText(ToText(data).view());
    FireNull(onChange);
}

void TKSListBoxVCL::ControlClick(vcl::TObject*)
{
    const int index = m_listBox->ItemIndex();
    if (ClickText == ClickReportsText) {
        FireText(onClick, RefString(m_listBox->Items().Strings(index)));
        return;
    }
    FireInteger(onClick, index);
}

} // namespace kesto

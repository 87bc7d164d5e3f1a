#include "components/visual/ksCheckBoxVCL.h"

#include "platform/CheckBox.h"

namespace kesto {

namespace {
constexpr char KindWord[] = "CheckBox";
constexpr std::uint8_t CheckedValue = 0;
}

int TKSCheckBoxVCL::s_count = 0;

TKSCheckBoxVCL::TKSCheckBoxVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
}

TKSCheckBoxVCL::~TKSCheckBoxVCL() = default;

void TKSCheckBoxVCL::Init()
{
    m_checkBox = CreateNamedControl<vcl::TCheckBox>(s_count, KindWord);
    if (!Name.empty())
        m_checkBox->SetName(Name.str());
    AdoptControl(m_checkBox);
    TWinVCL::Init();
    if (Caption != KindWord)
        m_checkBox->SetCaption(Caption.str());
    m_checkBox->SetChecked(Checked == CheckedValue);
    m_checkBox->SetDoubleBuffered(true);
    BindHandler(m_checkBox->OnClick, [this](vcl::TObject* sender) { ClickHandler(sender); });
}

void TKSCheckBoxVCL::ClickHandler(vcl::TObject*)
{
    FireInteger(onCheck, m_checkBox->Checked() ? 1 : 0);
}

} // namespace kesto

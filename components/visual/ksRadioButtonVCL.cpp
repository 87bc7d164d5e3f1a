#include "components/visual/ksRadioButtonVCL.h"

#include "platform/RadioButton.h"

namespace kesto {

namespace {
constexpr char KindWord[] = "RadioButton";
constexpr std::uint8_t CheckedValue = 0;
}

int TKSRadioButtonVCL::s_count = 0;

TKSRadioButtonVCL::TKSRadioButtonVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
}

TKSRadioButtonVCL::~TKSRadioButtonVCL()
{
    delete m_radioButton;
    m_radioButton = nullptr;
    m_control = nullptr;
    ReleasePlaceholder();
}

void TKSRadioButtonVCL::Init()
{
    m_radioButton = CreateNamedControl<vcl::TRadioButton>(s_count, KindWord);
    if (!Name.empty())
        m_radioButton->SetName(Name.str());
    AdoptControl(m_radioButton);
    TWinVCL::Init();
    // Each group is reached with Tab whatever TabOrder said.
    m_radioButton->SetTabStop(true);
    if (Caption != KindWord)
        m_radioButton->SetCaption(Caption.str());
    m_radioButton->SetChecked(Checked == CheckedValue);
    m_radioButton->SetDoubleBuffered(true);
    BindHandler(m_radioButton->OnClick, [this](vcl::TObject* sender) { ClickHandler(sender); });
}

void TKSRadioButtonVCL::State(TData& data, std::uint16_t)
{
    MakeInteger(data, m_radioButton && m_radioButton->Checked() ? 1 : 0);
}

void TKSRadioButtonVCL::ClickHandler(vcl::TObject*)
{
    FireNull(onSelect);
}

} // namespace kesto

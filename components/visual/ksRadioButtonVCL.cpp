/*
 * Shows a VCL radio button, reports its selection and answers queries for its state. Init makes
 * and fills the button; from then on ControlClick fires onSelect, while State reads the live
 * control rather than the Checked field, which holds just the starting state. The destructor frees
 * the button itself instead of leaving it to an owner.
 */
#include "components/visual/ksRadioButtonVCL.h"

#include "bridge/KindDescription.h"
#include "platform/vcl/RadioButton.h"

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
    FreeControl();
    // State tests this pointer, so a query that arrives while the placeholder is being released
    // gets 0 and does not touch the freed button.
    m_radioButton = nullptr;
    ReleasePlaceholder();
}

void TKSRadioButtonVCL::Init()
{
    m_radioButton = CreateNamedControl<vcl::TRadioButton>(s_count, KindWord, TNaming::NameFirst);
    AdoptControl(m_radioButton);
    TWinVCL::Init();
    // Each group is reached with Tab whatever TabOrder said.
    m_radioButton->SetTabStop(true);
    ApplyCaption(Caption);
    // Checked 0 equals CheckedValue and starts the button checked; 1 leaves it unchecked. A field
    // nobody assigned therefore means checked.
    m_radioButton->SetChecked(Checked == CheckedValue);
    m_radioButton->SetDoubleBuffered(true);
    // Bound last, so that the starting state is not reported as a click.
    BindHandler(m_radioButton->OnClick, &TKSRadioButtonVCL::ControlClick);
}

void TKSRadioButtonVCL::State(TData& data, std::uint16_t)
{
    MakeInteger(data, m_radioButton && m_radioButton->Checked() ? 1 : 0);
}

void TKSRadioButtonVCL::ControlClick(vcl::TObject*)
{
    FireNull(onSelect);
}

namespace {
// Checked is described as an InvertedFlag because Init takes 0 for checked; the two have to change
// together.
const TPropertyDescription RadioButtonProperties[] = {
    KESTO_DESCRIBE(Text, &TKSRadioButtonVCL::Caption)("Caption", "\"\"", "the caption; \"RadioButton\" leaves the control's name showing"),
    KESTO_DESCRIBE(InvertedFlag, &TKSRadioButtonVCL::Checked)("Checked", "false", "the state it starts in"),
};
const TPointDescription RadioButtonPoints[] = {
    KESTO_DESCRIBE(VarPoint, &TKSRadioButtonVCL::State)("State", "1 when checked, 0 when not"),
    KESTO_DESCRIBE(EventPoint, &TKSRadioButtonVCL::onSelect)("onSelect", "the button reports a click, without data"),
};
} // namespace

const TKindDescription& TKSRadioButtonVCL::Kind()
{
    static const TKindDescription kind = describe::Visual<TKSRadioButtonVCL>("RadioButton", "TKSRadioButtonVCL",
        "components/visual/ksRadioButtonVCL.h", RadioButtonProperties, RadioButtonPoints, "a radio button");
    return kind;
}

} // namespace kesto

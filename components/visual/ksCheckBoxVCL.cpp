/*
 * Wraps a VCL check box and turns its clicks into integer events. Init makes the control, gives it
 * its caption and starting state, and only then binds ControlClick, which fires the current state
 * at onCheck.
 */
#include "components/visual/ksCheckBoxVCL.h"

#include "bridge/KindDescription.h"
#include "platform/vcl/CheckBox.h"

namespace kesto {

namespace {
constexpr char KindWord[] = "CheckBox";
// The field Checked is inverted: 0 stands for checked, any other value for unchecked.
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
    m_checkBox = CreateNamedControl<vcl::TCheckBox>(s_count, KindWord, TNaming::NameFirst);
    AdoptControl(m_checkBox);
    TWinVCL::Init();
    ApplyCaption(Caption);
    // The field is read once, here: changing it later does not reach the control, and ControlClick
    // does not write back to it.
    m_checkBox->SetChecked(Checked == CheckedValue);
    m_checkBox->SetDoubleBuffered(true);
    // Bound last, so that the starting state is not reported as a click.
    BindHandler(m_checkBox->OnClick, &TKSCheckBoxVCL::ControlClick);
}

void TKSCheckBoxVCL::ControlClick(vcl::TObject*)
{
    // Numbered the opposite way from the field Checked: a ticked box fires 1, while 0 in the field
    // starts it ticked.
    FireInteger(onCheck, m_checkBox->Checked() ? 1 : 0);
}

namespace {
const TPropertyDescription CheckBoxProperties[] = {
    KESTO_DESCRIBE(InvertedFlag, &TKSCheckBoxVCL::Checked)("Checked", "false", "the state it starts in"),
    KESTO_DESCRIBE(Text, &TKSCheckBoxVCL::Caption)("Caption", "\"\"", "the caption; \"CheckBox\" leaves the control's name showing"),
};
const TPointDescription CheckBoxPoints[] = {
    KESTO_DESCRIBE(EventPoint, &TKSCheckBoxVCL::onCheck)("onCheck", "every click: 1 checked, 0 not"),
};
} // namespace

const TKindDescription& TKSCheckBoxVCL::Kind()
{
    static const TKindDescription kind = describe::Visual<TKSCheckBoxVCL>("CheckBox", "TKSCheckBoxVCL",
        "components/visual/ksCheckBoxVCL.h", CheckBoxProperties, CheckBoxPoints, "a check box");
    return kind;
}

} // namespace kesto

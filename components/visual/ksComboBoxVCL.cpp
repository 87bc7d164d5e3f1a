/*
 * Wraps a VCL combo box as a kind that schema files can name. Init makes and adopts the control,
 * lets the base finish its own Init, and then fills the list from Items, so a later change of that
 * field leaves the list as it is.
 */
#include "components/visual/ksComboBoxVCL.h"

#include "bridge/KindDescription.h"
#include "platform/vcl/ComboBox.h"

namespace kesto {

namespace {
constexpr char KindWord[] = "ComboBox";
}

int TKSComboBoxVCL::s_count = 0;

TKSComboBoxVCL::TKSComboBoxVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
}

TKSComboBoxVCL::~TKSComboBoxVCL() = default;

void TKSComboBoxVCL::Init()
{
    m_comboBox = CreateNamedControl<vcl::TComboBox>(s_count, KindWord, TNaming::KindWord);
    AdoptControl(m_comboBox);
    TWinVCL::Init();
    // The edit field keeps the name that naming the combo box gave it.
    m_comboBox->Items().SetText(Items.str());
}

namespace {
const TPropertyDescription ComboBoxProperties[] = {
    KESTO_DESCRIBE(Lines, &TKSComboBoxVCL::Items)("Items", "\"\"", "the list items, one per line"),
};
} // namespace

const TKindDescription& TKSComboBoxVCL::Kind()
{
    // Built on the first call and kept until the process ends, so callers may hold the reference.
    static const TKindDescription kind = describe::Visual<TKSComboBoxVCL>("ComboBox", "TKSComboBoxVCL",
        "components/visual/ksComboBoxVCL.h", ComboBoxProperties, {}, "a combo box filled from its lines");
    return kind;
}

} // namespace kesto

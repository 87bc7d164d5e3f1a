#include "components/visual/ksComboBoxVCL.h"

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

} // namespace kesto

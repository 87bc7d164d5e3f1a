#pragma once

#include "bridge/WinVCL.h"
#include "runtime/Share.h"

namespace kesto {

struct TKindDescription;

namespace vcl {
class TComboBox;
}

// A combo box filled from a text, one item per line; its edit field starts with the
// generated name. It has no points of its own.
class TKSComboBoxVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSComboBoxVCL(kol::TPlaceholder* parentPlaceholder);
    // Releases nothing: the combo box goes with its VCL owner.
    ~TKSComboBoxVCL() override;

    void Init() override;

    vcl::TComboBox* ComboBox() const { return m_comboBox; }

    // Combo boxes made so far in this process; each Init counts one.
    static int CreatedCount() { return s_count; }

    RefString Items;

private:
    vcl::TComboBox* m_comboBox = nullptr;

    static int s_count;
};

} // namespace kesto

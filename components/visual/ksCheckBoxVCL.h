#pragma once

#include "bridge/WinVCL.h"

#include <cstdint>

namespace kesto {

struct TKindDescription;

namespace vcl {
class TCheckBox;
}

// A check box that reports its state after every click on onCheck (1 checked, 0 not).
class TKSCheckBoxVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSCheckBoxVCL(kol::TPlaceholder* parentPlaceholder);
    // Releases nothing: the check box goes with its VCL owner.
    ~TKSCheckBoxVCL() override;

    void Init() override;

    vcl::TCheckBox* CheckBox() const { return m_checkBox; }

    // Check boxes made so far in this process; each Init counts one.
    static int CreatedCount() { return s_count; }

    TPointLink onCheck;

    // Stored inverted: 0 starts checked, any other value unchecked.
    std::uint8_t Checked = 0;
    RefString Caption;

private:
    // Bound to the check box's OnClick.
    void ControlClick(vcl::TObject* sender);

    vcl::TCheckBox* m_checkBox = nullptr;

    static int s_count;
};

} // namespace kesto

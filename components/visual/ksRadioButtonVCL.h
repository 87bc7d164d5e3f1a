#pragma once

#include "bridge/WinVCL.h"

#include <cstdint>

namespace kesto {

struct TKindDescription;

namespace vcl {
class TRadioButton;
}

// A radio button: onSelect fires when it becomes checked, and State offers its state
// (1 checked, 0 not). The radio buttons on one parent control exclude each other.
class TKSRadioButtonVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSRadioButtonVCL(kol::TPlaceholder* parentPlaceholder);
    // Frees the radio button, then the placeholder.
    ~TKSRadioButtonVCL() override;

    void Init() override;

    // Var point: 1 while the radio button is checked, 0 otherwise.
    void State(TData& data, std::uint16_t index);

    vcl::TRadioButton* RadioButton() const { return m_radioButton; }

    // Radio buttons made so far in this process; each Init counts one.
    static int CreatedCount() { return s_count; }

    TPointLink onSelect;

    RefString Caption;
    // Stored inverted: 0 starts checked, any other value unchecked.
    std::uint8_t Checked = 0;

private:
    // Bound to the radio button's OnClick.
    void ControlClick(vcl::TObject* sender);

    vcl::TRadioButton* m_radioButton = nullptr;

    static int s_count;
};

} // namespace kesto

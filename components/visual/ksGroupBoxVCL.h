#pragma once

#include "bridge/WinVCL.h"
#include "runtime/Share.h"

namespace kesto {

struct TKindDescription;

namespace vcl {
class TGroupBox;
}

// A group box: a captioned frame whose client area lies below the caption and inside
// the frame. A Caption of exactly "GroupBox" leaves the generated name showing.
class TKSGroupBoxVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSGroupBoxVCL(kol::TPlaceholder* parentPlaceholder);
    // Frees the group box at once, and with it the controls inside it, then the
    // placeholder.
    ~TKSGroupBoxVCL() override;

    void Init() override;

    vcl::TGroupBox* GroupBox() const { return m_groupBox; }

    // Group boxes made so far in this process; each Init counts one.
    static int CreatedCount() { return s_count; }

    RefString Caption;

private:
    vcl::TGroupBox* m_groupBox = nullptr;

    static int s_count;
};

} // namespace kesto

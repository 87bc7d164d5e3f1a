#pragma once

#include "bridge/WinVCL.h"
#include "runtime/Share.h"

namespace kesto::vcl {
class TButton;
}

namespace kesto {

struct TKindDescription;

// A push button that fires a value at onPress on every click: what the data point
// Data yields at that moment, else DefaultData.
class TKSButtonVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSButtonVCL(kol::TPlaceholder* parentPlaceholder);
    // Releases nothing: the button goes with its VCL owner.
    ~TKSButtonVCL() override;

    void Init() override;

    vcl::TButton* Button() const { return m_button; }

    // Buttons made so far in this process; each Init counts one.
    static int CreatedCount() { return s_count; }

    TPointLink onPress;
    TData DefaultData;
    RefString Caption;
    TPointLink Data;

private:
    // Bound to the button's OnClick.
    void ControlClick(vcl::TObject* sender);

    vcl::TButton* m_button = nullptr;

    static int s_count;
};

} // namespace kesto

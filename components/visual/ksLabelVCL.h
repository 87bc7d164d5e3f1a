#pragma once

#include "bridge/WinVCL.h"
#include "platform/vcl/CustomLabel.h"
#include "runtime/Share.h"

#include <cstdint>

namespace kesto::vcl {
class TWinControl;
}

namespace kesto {

struct TKindDescription;

// A label with a window handle of its own, lent by a plain windowed control that
// shows nothing. The pointer entering and leaving reach OnMouseEnter and
// OnMouseLeave, which the label inherits.
class TMyLabel : public vcl::TCustomLabel {
public:
    // The handle window is made first, owned by and placed on `owner`; the label
    // belongs to the handle window.
    explicit TMyLabel(vcl::TComponent* owner);
    ~TMyLabel() override;

    vcl::TWinControl* HandleWindow() const { return m_handleWindow; }
    vcl::THandle Handle() const { return m_handle; }

private:
    static vcl::TWinControl* MakeHandleWindow(vcl::TComponent* owner);

    vcl::TWinControl* m_handleWindow = nullptr;
    vcl::THandle m_handle = 0;
};

// A line of static text. doText replaces it, a click fires onPress, and the
// pointer's arrival and departure fire the common onMouseEnter and onMouseLeave.
class TKSLabelVCL : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSLabelVCL(kol::TPlaceholder* parentPlaceholder);
    // Releases nothing: the label and its handle window go with their VCL owners.
    ~TKSLabelVCL() override;

    void Init() override;

    // Work point. The link index is ignored.
    void doText(TData& data, std::uint16_t index);

    TMyLabel* Label() const { return m_label; }

    // Labels made so far in this process; each Init counts one.
    static int CreatedCount() { return s_count; }

    RefString Caption;
    // 0 left, 1 right, 2 centre.
    std::uint8_t Alignment = 0;
    // 0 top, 1 centre, 2 bottom.
    std::uint8_t Layout = 0;
    TPointLink Str;
    std::uint8_t AutoSize = 0;
    TPointLink onPress;

private:
    // Bound to the label's OnClick, OnMouseEnter and OnMouseLeave.
    void ControlClick(vcl::TObject* sender);
    void ControlMouseEnter(vcl::TObject* sender);
    void ControlMouseLeave(vcl::TObject* sender);

    TMyLabel* m_label = nullptr;

    static int s_count;
};

} // namespace kesto

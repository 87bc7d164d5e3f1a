#pragma once

#include "platform/vcl/Control.h"

namespace kesto::vcl {

// A control without a window handle of its own (a label). It still has a Qt widget to draw
// with; the cursor arriving and leaving reaches it as CM_MOUSEENTER / CM_MOUSELEAVE, and the
// WM_SETCURSOR of the hover carries its windowed parent's handle.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    void WndProc(TMessage& message) override;
};

} // namespace kesto::vcl

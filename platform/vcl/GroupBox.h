#pragma once

#include "platform/vcl/WinControl.h"

namespace kesto::vcl {

// A captioned frame on the desktop's own QGroupBox. Its client area, where aligned
// children go, lies below the caption and inside the frame, as the desktop's style
// measures them; the children's own bounds stay relative to the box's top-left corner.
// A click on the box takes no focus.
class TGroupBox : public TWinControl {
public:
    static constexpr int DefaultWidth = 185;
    static constexpr int DefaultHeight = 105;

    explicit TGroupBox(TComponent* owner);
    ~TGroupBox() override;

    TRect ClientRect() const override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    void ApplyText() override;
    void ApplyFont() override;
};

} // namespace kesto::vcl

#pragma once

#include "platform/vcl/WinControl.h"

namespace kesto::vcl {

// A push button on the desktop's own QPushButton. OnClick comes from the widget's
// clicked signal, so a mouse click and the keyboard's Space both reach it only after
// the input went through the window procedure.
class TButton : public TWinControl {
public:
    static constexpr int DefaultWidth = 75;
    static constexpr int DefaultHeight = 25;

    explicit TButton(TComponent* owner);
    ~TButton() override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    void ApplyText() override;
};

} // namespace kesto::vcl

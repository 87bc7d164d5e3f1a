#pragma once

#include "platform/vcl/WinControl.h"

namespace kesto::vcl {

// A two-state box with its caption, on the desktop's QCheckBox. OnClick follows every
// change of the state: a click, the Space key, or Checked set by the program.
class TCheckBox : public TWinControl {
public:
    static constexpr int DefaultWidth = 97;
    static constexpr int DefaultHeight = 17;

    explicit TCheckBox(TComponent* owner);
    ~TCheckBox() override;

    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    void ApplyText() override;

private:
    void WidgetToggled(bool checked);

    bool m_checked = false;
};

} // namespace kesto::vcl

#pragma once

#include "platform/vcl/WinControl.h"

namespace kesto::vcl {

// A radio button on the desktop's QRadioButton. The radio buttons with one parent control
// form a group: checking one unchecks the others. OnClick is raised when the button
// becomes checked, by a click, the keyboard or the program; unchecking raises nothing.
class TRadioButton : public TWinControl {
public:
    static constexpr int DefaultWidth = 113;
    static constexpr int DefaultHeight = 17;

    explicit TRadioButton(TComponent* owner);
    ~TRadioButton() override;

    // Moving to another parent moves the button into that parent's group.
    void SetParent(TWinControl* parent) override;

    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    void ApplyText() override;
    // Tab enters a group at its checked button (at each button while none is checked);
    // the arrow keys move within the group.
    bool TakesTabFocus() const override;

private:
    // The buttons of the group, this one among them; their tab stops follow the checked one.
    std::vector<TRadioButton*> Group() const;
    void GroupCheckChanged();
    void WidgetToggled(bool checked);
    void BecameChecked();
    void TurnSiblingsOff();
    void JoinGroup();
    // Sets the state without raising OnClick or touching the siblings.
    void ForceState(bool checked);

    bool m_checked = false;
};

} // namespace kesto::vcl

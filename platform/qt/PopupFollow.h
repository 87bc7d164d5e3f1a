#pragma once

// Platform-internal: who had the press that a pop-up's input belongs to.

#include <QHash>
#include <QPointer>
#include <QSet>
#include <Qt>

class QWidget;

namespace kesto::vcl {

class TControl;

// Input in a pop-up (a drop-down list) that belongs to a press a control had: the release
// goes to that control too, as the desktop sends it to the window that got the press. A
// key pressed in the pop-up keeps its release there.
class TPopupFollow {
public:
    // A press or release of a mouse button reached `control` (at its `widget`).
    void ButtonPressed(QWidget* widget, TControl* control, Qt::MouseButton button);
    void ButtonReleased(Qt::MouseButton button);
    // A release in a pop-up: the control that had its press, if it is still there.
    TControl* TakeButtonRelease(Qt::MouseButton button);

    // A key's press reached the control; false for a release whose press went to a pop-up
    // that closed on it, which the control never had.
    void KeyPressed(int key, QWidget* widget, TControl* control);
    bool KeyReleased(int key);
    // A key pressed or released in a pop-up: the release goes to the control that had the
    // press, if it is still there.
    void PopupKeyPressed(int key) { m_keysDownInPopup.insert(key); }
    TControl* TakePopupKeyRelease(int key);

private:
    struct TPressed {
        QPointer<QWidget> Widget;
        TControl* Control = nullptr;
    };
    static TControl* StillThere(const TPressed& pressed);

    TPressed m_button;
    Qt::MouseButton m_buttonKind = Qt::NoButton;
    QHash<int, TPressed> m_keysDown;
    QSet<int> m_keysDownInPopup;
};

} // namespace kesto::vcl

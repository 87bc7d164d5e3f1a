/*
 * Remembers which widget and control took the last button press and each key press, so that a
 * release arriving in a pop-up can be handed to that control. A record is consumed once its
 * release is handed over. Keys pressed inside the pop-up are kept in a set of their own.
 */
#include "platform/qt/PopupFollow.h"

#include "platform/qt/WidgetTable.h"

#include <QWidget>

namespace kesto::vcl {

TControl* TPopupFollow::StillThere(const TPressed& pressed)
{
    // The control pointer is only compared, not dereferenced: the widget must be alive and still
    // lead to it.
    if (!pressed.Widget || TWidgetTable::Instance().ControlOf(pressed.Widget) != pressed.Control)
        return nullptr;
    return pressed.Control;
}

void TPopupFollow::ButtonPressed(QWidget* widget, TControl* control, Qt::MouseButton button)
{
    m_button = { widget, control };
    m_buttonKind = button;
}

void TPopupFollow::ButtonReleased(Qt::MouseButton button)
{
    if (button != m_buttonKind)
        return;
    m_button = {};
    m_buttonKind = Qt::NoButton;
}

TControl* TPopupFollow::TakeButtonRelease(Qt::MouseButton button)
{
    TControl* control = StillThere(m_button);
    if (!control || button != m_buttonKind)
        return nullptr;
    m_button = {};
    m_buttonKind = Qt::NoButton;
    return control;
}

void TPopupFollow::KeyPressed(int key, QWidget* widget, TControl* control)
{
    m_keysDown.insert(key, { widget, control });
    m_keysDownInPopup.remove(key);
}

bool TPopupFollow::KeyReleased(int key)
{
    if (m_keysDownInPopup.remove(key))
        return false;
    m_keysDown.remove(key);
    return true;
}

TControl* TPopupFollow::TakePopupKeyRelease(int key)
{
    m_keysDownInPopup.remove(key);
    const auto it = m_keysDown.find(key);
    if (it == m_keysDown.end())
        return nullptr;
    // Copied because the erase invalidates the iterator.
    const TPressed pressed = *it;
    m_keysDown.erase(it);
    return StillThere(pressed);
}

} // namespace kesto::vcl

/*
 * Tracks one press at a time: Pressed names the control, Hold stores its menu request, and
 * Released posts a copy, which Hold recognises by its address and lets through.
 */
#include "platform/qt/HeldMenu.h"

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QWidget>

namespace kesto::vcl {

void THeldMenu::Pressed(const TControl* control)
{
    m_held = { control, {}, {}, {}, {}, false };
}

bool THeldMenu::Hold(const TControl* control, QWidget* receiver, const QContextMenuEvent* menu)
{
    if (menu == m_replayed) {
        m_replayed = nullptr;
        return false;
    }
    // Keyboard requests, requests for another control and a second request during the same press
    // are not held.
    if (menu->reason() != QContextMenuEvent::Mouse || m_held.Control != control || m_held.Held)
        return false;
    m_held.Receiver = receiver;
    m_held.Position = menu->pos();
    m_held.GlobalPosition = menu->globalPos();
    m_held.Modifiers = menu->modifiers();
    m_held.Held = true;
    return true;
}

void THeldMenu::Released(const TControl* control)
{
    if (m_held.Control != control)
        return;
    const THeld held = m_held;
    m_held = {};
    // Receiver turns null when its widget is destroyed, and the request is then dropped.
    if (!held.Held || !held.Receiver)
        return;
    // Posted: the release goes on to the widget first, the menu opens after it.
    auto* menu = new QContextMenuEvent(QContextMenuEvent::Mouse, held.Position, held.GlobalPosition, held.Modifiers);
    // The event queue takes ownership of the event; this pointer is kept only for comparing
    // addresses.
    m_replayed = menu;
    QCoreApplication::postEvent(held.Receiver, menu);
}

void THeldMenu::Forget(const TControl* control)
{
    if (m_held.Control == control)
        m_held = {};
}

} // namespace kesto::vcl

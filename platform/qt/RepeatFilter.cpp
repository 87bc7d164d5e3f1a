/*
 * Compares each event with the last one accepted and reports a repeat when the two look alike and
 * the receiver changed in a way Qt passes events on. A repeat leaves the stamp alone, so an event
 * climbing through several parents is still measured against its first receiver.
 */
#include "platform/qt/RepeatFilter.h"

#include <QKeyEvent>
#include <QWidget>

namespace kesto::vcl {
namespace {

bool IsStrictAncestor(const QWidget* ancestor, const QWidget* widget)
{
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w == ancestor)
            return true;
    }
    return false;
}

bool IsKey(const QEvent* event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
}

} // namespace

bool TRepeatFilter::IsRepeat(QWidget* widget, const TControl* control, QEvent* event)
{
    TStamp stamp;
    stamp.Type = static_cast<int>(event->type());
    stamp.Event = event;
    stamp.Control = control;
    if (event->isInputEvent())
        stamp.Timestamp = static_cast<QInputEvent*>(event)->timestamp();
    if (event->isPointerEvent()) {
        const auto* pointer = static_cast<QSinglePointEvent*>(event);
        stamp.X = pointer->globalPosition().x();
        stamp.Y = pointer->globalPosition().y();
        // The button sits in the low bits and the held buttons from bit 8: a left press with only
        // that button down gives 1 | 256 = 257.
        stamp.Detail = static_cast<int>(pointer->button()) | (static_cast<int>(pointer->buttons()) << 8);
    } else if (IsKey(event)) {
        stamp.Detail = static_cast<QKeyEvent*>(event)->key();
    }
    const TStamp& last = m_last;
    // Receiver is null before the first event and after its widget died; nothing is a repeat then.
    const bool same = last.Receiver && stamp.Type == last.Type && stamp.Timestamp == last.Timestamp
        && stamp.Detail == last.Detail && stamp.X == last.X && stamp.Y == last.Y;
    // A copy of a mouse event for the parent is a new object; a key event is passed on itself.
    const bool toParent = (!IsKey(event) || stamp.Event == last.Event) && IsStrictAncestor(widget, last.Receiver);
    // The address alone proves little, as a later event can reuse it, so `same` must hold too.
    const bool withinControl = stamp.Event == last.Event && control == last.Control && widget != last.Receiver;
    if (same && (toParent || withinControl))
        return true;
    stamp.Receiver = widget;
    m_last = stamp;
    return false;
}

} // namespace kesto::vcl

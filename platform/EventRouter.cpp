/*
 * Sits as an event filter on the Qt application and turns the events of attached widgets into
 * window messages. eventFilter picks the event types and finds the control, Translate builds the
 * message, and Route runs it through the control's WindowProc. A message that gets as far as the
 * control's default handler lets the Qt event go on to the widget; one that a handler keeps
 * swallows the event. Handlers may destroy the control or cause further events, so messages are
 * kept on a stack and controls are looked up again after a handler has run.
 */
#include "platform/EventRouter.h"

#include "platform/GraphicControl.h"
#include "platform/KeyMap.h"
#include "platform/WinControl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWidget>

namespace kesto::vcl {
namespace {

// The connection is kept so that Detach can cut it before the widget dies.
struct Attachment {
    TControl* control;
    QMetaObject::Connection destroyed;
};

// One table for all routers: a widget attached through the fallback router is still found after
// the real one takes over.
QHash<const QWidget*, Attachment>& Attachments()
{
    static auto* table = new QHash<const QWidget*, Attachment>();
    return *table;
}

std::uintptr_t MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    std::uintptr_t flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

TShiftState ShiftFrom(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

// The down, up and double-click messages of a button have consecutive numbers. A right button
// release has row 1 and gives WM_RBUTTONDOWN + 1, which is WM_RBUTTONUP. Any other button gives 0,
// which the caller takes as nothing to send.
std::uint32_t ButtonMessage(QEvent::Type type, Qt::MouseButton button)
{
    const int row = type == QEvent::MouseButtonPress ? 0 : type == QEvent::MouseButtonRelease ? 1 : 2;
    switch (button) {
    case Qt::LeftButton: return WM_LBUTTONDOWN + static_cast<std::uint32_t>(row);
    case Qt::RightButton: return WM_RBUTTONDOWN + static_cast<std::uint32_t>(row);
    case Qt::MiddleButton: return WM_MBUTTONDOWN + static_cast<std::uint32_t>(row);
    default: return 0;
    }
}

// Key messages' lParam: repeat count 1, the scan code, bit 30 = the key was down before,
// bit 31 = the key is being released.
std::intptr_t KeyData(const QKeyEvent* key, bool release)
{
    // For scan code 0x1E a first press gives 0x001E0001, a repeat 0x401E0001 and a release
    // 0xC01E0001.
    std::uint32_t data = 1u | ((key->nativeScanCode() & 0xFFu) << 16);
    if (key->isAutoRepeat() || release)
        data |= 1u << 30;
    if (release)
        data |= 1u << 31;
    // Going through the signed 32-bit type extends bit 31, so a release is negative in a 64-bit
    // lParam too.
    return static_cast<std::intptr_t>(static_cast<std::int32_t>(data));
}

// Leave is not in the list, so a control disabled with the cursor over it still gets its
// CM_MOUSELEAVE. Focus, paint, size and close events also pass for disabled widgets.
bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Enter:
        return true;
    default:
        return false;
    }
}

bool IsStrictAncestor(const QWidget* ancestor, const QWidget* widget)
{
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w == ancestor)
            return true;
    }
    return false;
}

// The event may come from a widget inside the control's own, such as a scroll area's viewport.
// Handlers expect coordinates of the control, so with a viewport placed at (1, 1) the point (10,
// 5) becomes (11, 6). A control without a widget of its own keeps the coordinates as they came.
QPoint PointInControl(QWidget* widget, TControl* control, QPointF local)
{
    QWidget* own = control->WidgetAllocated() ? control->Widget() : widget;
    if (own == widget)
        return local.toPoint();
    return widget->mapTo(own, local.toPoint());
}

// Without tracking, Qt reports mouse moves only while a button is held, and hovering would go
// unnoticed.
void TrackMouse(QWidget* widget)
{
    widget->setMouseTracking(true);
}

} // namespace

TEventRouter::TEventRouter() = default;

TEventRouter& TEventRouter::Instance()
{
    // The router is a child of the application and dies with it. The QPointer then turns null, and
    // the next application gets a new router.
    static QPointer<TEventRouter> router;
    // Before there is an application, a router of its own answers the queries; it is
    // never freed, so references to it stay good once the real one takes over.
    static TEventRouter* const fallback = new TEventRouter();
    if (router)
        return *router;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return *fallback;
    auto* created = new TEventRouter();
    created->setParent(app);
    // A filter on the application object sees the events of every widget in its thread, so
    // attached widgets need no filter of their own.
    app->installEventFilter(created);
    router = created;
    return *created;
}

void TEventRouter::Attach(QWidget* widget, TControl* control)
{
    // Attaching a widget again must not leave the earlier destroyed connection behind.
    Detach(widget);
    Attachment entry { control, {} };
    // By the time destroyed is emitted the QWidget part is already gone, so the pointer serves
    // only as a key and for comparison. The entry is checked first so that a link now held by
    // another control is left alone.
    entry.destroyed = connect(widget, &QObject::destroyed, this, [control, widget] {
        auto& table = Attachments();
        auto it = table.find(widget);
        if (it == table.end() || it->control != control)
            return;
        table.erase(it);
        if (control->m_widget == widget)
            control->m_widget = nullptr;
    });
    Attachments().insert(widget, entry);
    TrackMouse(widget);
    // Covers the inner widgets that exist now; later ones get tracking when their Polish event
    // arrives.
    for (QWidget* inner : widget->findChildren<QWidget*>())
        TrackMouse(inner);
}

void TEventRouter::Detach(QWidget* widget)
{
    auto& table = Attachments();
    auto it = table.find(widget);
    if (it == table.end())
        return;
    disconnect(it->destroyed);
    table.erase(it);
}

// Finds the nearest attached widget, starting with the one given, so the inner parts of a
// composite widget answer with their control. The table is asked before the window test, which
// lets an attached form be found through its own window.
TControl* TEventRouter::ControlOf(const QWidget* widget) const
{
    const auto& table = Attachments();
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        auto it = table.constFind(w);
        if (it != table.constEnd())
            return it->control;
        // A window of its own (a popup, a dialog) is not part of the control below it.
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

void TEventRouter::MessageReachedDefault(const TControl* control, const TMessage& message)
{
    // Searched from the newest entry, because a handler can send the same message to the same
    // control again while the first is still running. A message that did not come from Route has
    // no entry and changes nothing here.
    for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it) {
        if (it->control == control && it->msg == message.Msg) {
            it->reachedDefault = true;
            return;
        }
    }
}

TShiftState TEventRouter::CurrentShiftState() const
{
    // A stored value of 0 means an event without keys or buttons, which differs from having no
    // event at all; hence the optional.
    if (m_inputShift)
        return *m_inputShift;
    if (!qGuiApp)
        return 0;
    return ShiftFrom(QGuiApplication::keyboardModifiers(), QGuiApplication::mouseButtons());
}

bool TEventRouter::RouteInput(
    TControl* control, TShiftState shift, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)
{
    // Handlers see the keys and buttons as they were when the event was made, even if the user has
    // released them since.
    const std::optional<TShiftState> outer = m_inputShift;
    m_inputShift = shift;
    const bool reached = Route(control, msg, wParam, lParam);
    m_inputShift = outer;
    return reached;
}

// Returns whether the message reached the control's default handler. Events caused by the handler
// push and pop their own entries, so the last entry is this one again afterwards. It is read by
// position, since the vector may have moved, and the control is not touched after its procedure
// has run.
bool TEventRouter::Route(TControl* control, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)
{
    m_pending.push_back({ control, msg, false });
    TMessage message { msg, wParam, lParam, 0 };
    // A handler may destroy the control, and with it the procedure being run.
    const TWndMethod proc = control->WindowProc;
    if (proc)
        proc(message);
    const bool reached = m_pending.back().reachedDefault;
    m_pending.pop_back();
    return reached;
}

void TEventRouter::SendHover(TControl* control)
{
    // A graphic control has no window handle, so its parent speaks for it; without a parent
    // nothing is sent.
    TWinControl* windowed = control->IsWindowed() ? static_cast<TWinControl*>(control) : control->Parent();
    if (!windowed)
        return;
    const std::uintptr_t handle = windowed->Handle();
    // As on Windows, lParam holds the hit-test code and the mouse message behind the call. The
    // wParam names the window under the cursor and stays the same for each ancestor.
    const std::intptr_t lParam = MakeLParam(static_cast<int>(HTCLIENT), static_cast<int>(WM_MOUSEMOVE));
    // The same message goes to the control under the cursor and then to each ancestor.
    // Each may be destroyed by what it fires, so the chain is re-read from the handle.
    std::vector<THandle> chain;
    for (TWinControl* target = windowed; target; target = target->Parent())
        chain.push_back(target->Handle());
    for (THandle link : chain) {
        if (TWinControl* target = TWinControl::FindControl(link))
            target->Perform(WM_SETCURSOR, handle, lParam);
    }
}

bool TEventRouter::IsRepeatDelivery(QWidget* widget, QEvent* event)
{
    Stamp stamp;
    stamp.type = static_cast<int>(event->type());
    stamp.event = event;
    if (event->isInputEvent())
        stamp.timestamp = static_cast<QInputEvent*>(event)->timestamp();
    // The callers pass only mouse, wheel and key events, so a pointer event here is always a
    // single-point one.
    if (event->isPointerEvent()) {
        const auto* pointer = static_cast<QSinglePointEvent*>(event);
        stamp.x = pointer->globalPosition().x();
        stamp.y = pointer->globalPosition().y();
        // The changed button goes in the low bits and the held ones above: pressing left while
        // right is held gives 0x301, releasing left alone gives 0x001.
        stamp.detail = static_cast<int>(pointer->button()) | (static_cast<int>(pointer->buttons()) << 8);
    } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        stamp.detail = static_cast<QKeyEvent*>(event)->key();
    }
    const Stamp& last = m_lastInput;
    // Qt hands an event a widget ignored on to its parent (the same key event, a copy of a
    // mouse event): the parent's window never saw it on the desktop we stand in for.
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // A mouse copy has another address, so it is recognised by its values; a key event must also
    // be the same object. Requiring a strict ancestor lets two equal events on one widget both
    // count. If the first receiver has been destroyed, the event counts as new.
    const bool repeat = last.receiver && stamp.type == last.type && stamp.timestamp == last.timestamp
        && stamp.detail == last.detail && stamp.x == last.x && stamp.y == last.y
        && (!isKey || stamp.event == last.event) && IsStrictAncestor(widget, last.receiver);
    // The stamp is left as it is, so a grandparent reached next is still compared with the first
    // receiver.
    if (repeat)
        return true;
    stamp.receiver = widget;
    m_lastInput = stamp;
    return false;
}

bool TEventRouter::eventFilter(QObject* watched, QEvent* event)
{
    // This runs for every event in the application, so the types Translate has no use for leave
    // before the table lookup.
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Close:
        break;
    default:
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    TControl* control = ControlOf(widget);
    if (!control)
        return false;
    // A disabled window takes no input on the desktop we stand in for.
    if (IsInput(event->type()) && !widget->isEnabled())
        return false;
    // A counter rather than a flag, because a handler can cause events that are translated inside
    // this one.
    ++m_depth;
    const bool swallow = Translate(widget, control, event);
    --m_depth;
    return swallow;
}

// Returns true to keep the event from the widget. That is why the result of Route is negated: a
// message that reached the default handler lets the event through.
bool TEventRouter::Translate(QWidget* widget, TControl* control, QEvent* event)
{
    // False for a widget inside the control's own one. Its size, closing and Leave events say
    // nothing about the control as a whole.
    const bool own = control->m_widget == widget;
    switch (event->type()) {
    case QEvent::Polish:
        TrackMouse(widget);
        return false;

    case QEvent::Resize: {
        if (!own)
            return false;
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        // The desktop resized a window, or a widget sized itself: the control follows.
        if (size.width() != control->Width() || size.height() != control->Height())
            control->SetBounds(control->Left(), control->Top(), size.width(), size.height());
        if (!control->IsWindowed())
            return false;
        return !Route(control, WM_SIZE, 0, MakeLParam(size.width(), size.height()));
    }

    case QEvent::Move:
        // The fields are set directly, since going through SetBounds would place the window once
        // more. Positions of child widgets are not taken over here.
        if (own && widget->isWindow()) {
            control->m_left = widget->x();
            control->m_top = widget->y();
        }
        return false;

    case QEvent::FocusIn:
        // The flag makes one WM_SETFOCUS out of focus moving among the inner widgets of a control.
        if (!control->IsWindowed() || control->m_focusReported)
            return false;
        control->m_focusReported = true;
        return !Route(control, WM_SETFOCUS, 0, 0);

    case QEvent::FocusOut: {
        if (!control->IsWindowed() || !control->m_focusReported)
            return false;
        // Qt has already set the new focus widget when FocusOut arrives. If it belongs to the same
        // control, the control has not lost the focus.
        const QWidget* next = QApplication::focusWidget();
        if (next && next != widget && ControlOf(next) == control)
            return false;
        // Cleared before the message goes out, so that a handler which takes the focus back gets a
        // new WM_SETFOCUS.
        control->m_focusReported = false;
        return !Route(control, WM_KILLFOCUS, 0, 0);
    }

    case QEvent::Paint:
        // A handler that keeps WM_PAINT also keeps the widget from drawing itself.
        return !Route(control, WM_PAINT, 0, 0);

    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        // Returning false leaves Qt's own passing on to the parents undisturbed; only the message
        // is not sent twice.
        if (IsRepeatDelivery(widget, event))
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const std::uint32_t msg = ButtonMessage(event->type(), mouse->button());
        if (msg == 0)
            return false;
        const QPoint at = PointInControl(widget, control, mouse->position());
        // Qt counts a button as held during its press but not during its release, so a lone left
        // click sends MK_LBUTTON with WM_LBUTTONDOWN and no button flag with WM_LBUTTONUP.
        return !RouteInput(control, ShiftFrom(mouse->modifiers(), mouse->buttons()), msg,
            MouseKeyFlags(mouse->buttons(), mouse->modifiers()), MakeLParam(at.x(), at.y()));
    }

    case QEvent::MouseMove: {
        if (IsRepeatDelivery(widget, event))
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = PointInControl(widget, control, mouse->position());
        QPointer<QWidget> alive = widget;
        SendHover(control);
        // A hover handler may have destroyed the widget or its control. There is nobody left to
        // receive the move, so the event ends here.
        if (!alive || ControlOf(widget) != control)
            return true;
        return !RouteInput(control, ShiftFrom(mouse->modifiers(), mouse->buttons()), WM_MOUSEMOVE,
            MouseKeyFlags(mouse->buttons(), mouse->modifiers()), MakeLParam(at.x(), at.y()));
    }

    case QEvent::Wheel: {
        if (IsRepeatDelivery(widget, event))
            return false;
        auto* wheel = static_cast<QWheelEvent*>(event);
        // WM_MOUSEWHEEL is the vertical wheel; sideways scrolling goes to the widget alone.
        const int delta = wheel->angleDelta().y();
        if (delta == 0)
            return false;
        // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages. The delta
        // needs no scaling, as both Qt and Windows count 120 for an ordinary notch.
        const QPoint global = wheel->globalPosition().toPoint();
        return !RouteInput(control, ShiftFrom(wheel->modifiers(), wheel->buttons()), WM_MOUSEWHEEL,
            MakeWParam(static_cast<int>(MouseKeyFlags(wheel->buttons(), wheel->modifiers())), delta),
            MakeLParam(global.x(), global.y()));
    }

    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!control->IsWindowed() || IsRepeatDelivery(widget, event))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool release = event->type() == QEvent::KeyRelease;
        // The desktop repeats a held key as further presses only.
        if (release && key->isAutoRepeat())
            return false;
        const std::uint16_t vk = VirtualKeyFromQt(key->key(), static_cast<unsigned>(key->modifiers()), key->nativeScanCode());
        const TShiftState shift = ShiftFrom(key->modifiers(), Qt::NoButton);
        QPointer<QWidget> alive = widget;
        bool pass = RouteInput(control, shift, release ? WM_KEYUP : WM_KEYDOWN, vk, KeyData(key, release));
        if (!release) {
            // One WM_CHAR per typed character, carrying its Unicode code point.
            for (char32_t ch : key->text().toUcs4()) {
                // Qt gives the Delete key the text 0x7F, while Windows sends no WM_CHAR for it.
                // The other two tests stop the remaining characters once a handler has destroyed
                // the widget or its control.
                if (ch == 0x7F || !alive || ControlOf(widget) != control)
                    continue;
                // RouteInput stands first so that WM_CHAR is sent even if a handler kept
                // WM_KEYDOWN. The widget sees the key only if every message passed: a kept WM_CHAR
                // is enough to stop the character from being typed.
                pass = RouteInput(control, shift, WM_CHAR, ch, KeyData(key, false)) && pass;
            }
        }
        return !pass;
    }

    case QEvent::Enter: {
        auto* enter = static_cast<QEnterEvent*>(event);
        // Qt also tells the parents the cursor entered; only the widget really under the
        // cursor speaks for it.
        QWidget* under = widget->childAt(enter->position().toPoint());
        if (under && ControlOf(under) != control)
            return false;
        QPointer<QWidget> alive = widget;
        // Entering an inner widget of the same control sends Enter again, and the flag keeps that
        // from firing CM_MOUSEENTER twice.
        if (!control->m_mouseInside) {
            control->m_mouseInside = true;
            control->Perform(CM_MOUSEENTER, 0, 0);
        }
        if (alive && ControlOf(widget) == control)
            SendHover(control);
        return false;
    }

    case QEvent::Leave:
        // Leaving an inner widget may just mean moving elsewhere within the control, so only the
        // control's own widget ends the stay.
        if (!own || !control->m_mouseInside)
            return false;
        control->m_mouseInside = false;
        control->Perform(CM_MOUSELEAVE, 0, 0);
        return false;

    case QEvent::Close: {
        if (!own || !widget->isWindow() || !control->IsWindowed())
            return false;
        if (Route(control, WM_CLOSE, 0, 0))
            return false;
        // Swallowing the event is not enough: Qt closes the window unless the close event is
        // marked as ignored.
        event->ignore();
        return true;
    }

    default:
        return false;
    }
}

} // namespace kesto::vcl

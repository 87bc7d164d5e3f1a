#include "platform/qt/EventRouter.h"

#include "platform/qt/InputState.h"
#include "platform/qt/KeyMap.h"
#include "platform/qt/WidgetTable.h"
#include "platform/qt/WindowPosition.h"
#include "platform/vcl/WinControl.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <array>
#include <utility>

namespace kesto::vcl {
namespace {

// The events the router translates: the one list of them.
struct TRoute {
    QEvent::Type Type;
    TEventRouter::TTranslator Translate;
    // Input a disabled window does not take on the desktop we stand in for.
    bool Input;
};

// Event types below this bound index the lookup table; every type routed is below it.
constexpr int RoutedTypeBound = 128;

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
    std::uint32_t data = 1u | ((key->nativeScanCode() & 0xFFu) << 16);
    if (key->isAutoRepeat() || release)
        data |= 1u << 30;
    if (release)
        data |= 1u << 31;
    return static_cast<std::intptr_t>(static_cast<std::int32_t>(data));
}

// Keys pressed with Alt held (Ctrl+Alt is the desktop's AltGr, which types) and F10 are
// the system's keys.
bool IsSystemKey(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (key->key() == Qt::Key_F10)
        return true;
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier);
}

// Tab and Shift+Tab move the focus between the dialog's controls before any control sees
// them as typing.
bool IsDialogKey(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

QPoint PointInControl(QWidget* widget, TControl* control, QPointF local)
{
    QWidget* own = control->WidgetAllocated() ? control->Widget() : widget;
    if (own == widget)
        return local.toPoint();
    return widget->mapTo(own, local.toPoint());
}

// A scroll area's client area is its viewport: its frame, scroll bars and headers are the
// non-client area, where a click is no button message of the control.
bool IsNonClient(const QWidget* widget, const TControl* control)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(control->Widget());
    if (!area)
        return false;
    const QWidget* viewport = area->viewport();
    return widget != viewport && !viewport->isAncestorOf(widget);
}

// How far the area a caret blink repaints may reach past the caret rectangle the widget
// reports (the marks of the text's direction beside it, rounding).
constexpr int CaretSlack = 6;

// The caret of a focused text widget, in `widget`'s coordinates; empty when it has none. A
// scroll area reports it in its viewport's coordinates.
QRect CaretIn(const QWidget* widget, const QWidget* focus)
{
    const QRect caret = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (caret.height() <= 0)
        return {};
    const auto* area = qobject_cast<const QAbstractScrollArea*>(focus);
    const QWidget* frame = area ? area->viewport() : focus;
    const QPoint origin = widget->mapFromGlobal(frame->mapToGlobal(caret.topLeft()));
    return QRect(origin, QSize(std::max(caret.width(), 1), caret.height()));
}

void TrackMouse(QWidget* widget)
{
    widget->setMouseTracking(true);
}

} // namespace

TEventRouter::TEventRouter()
    : m_focusDeferral([this](THandle handle, std::uint32_t msg) {
        if (TWinControl* target = TWinControl::FindControl(handle))
            Route(target, msg, 0, 0);
    })
{
    TWidgetTable::Instance().SetForget([self = QPointer<TEventRouter>(this)](const TControl* control, bool detached) {
        if (self)
            self->Forget(control, detached);
    });
}

void StartEventRouting()
{
    TEventRouter::Instance();
}

TEventRouter& TEventRouter::Instance()
{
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
    app->installEventFilter(created);
    router = created;
    return *created;
}

TControl* TEventRouter::ControlOf(const QWidget* widget) const
{
    return TWidgetTable::Instance().ControlOf(widget);
}

void TEventRouter::Forget(const TControl* control, bool detached)
{
    m_input.remove(control);
    if (!detached)
        return;
    m_paintPass.Forget(control);
    m_heldMenu.Forget(control);
}

bool TEventRouter::RouteInput(
    TControl* control, TShiftState shift, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)
{
    const TInputState::TShiftScope scope(TInputState::Instance(), shift);
    return Route(control, msg, wParam, lParam);
}

bool TEventRouter::Route(TControl* control, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)
{
    TMessage message { msg, wParam, lParam, 0 };
    // A handler may destroy the control, and with it the procedure being run.
    const TWndMethod proc = control->WindowProc;
    if (proc)
        proc(message);
    return message.ReachedDefault;
}

void TEventRouter::SendHover(TControl* control)
{
    TWinControl* windowed = AsWindowed(control);
    if (!windowed)
        windowed = control->Parent();
    if (!windowed)
        return;
    const std::uintptr_t handle = windowed->Handle();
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

void TEventRouter::TakeFocusAheadOfActivation(const TEventContext& context)
{
    const QWidget* window = context.Widget->window();
    if (!context.Control->IsWindowed() || window->isActiveWindow())
        return;
    // The toolkit has made the control its window's focus child before handing out the press.
    const QWidget* focus = window->focusWidget();
    if (!focus || ControlOf(focus) != context.Control)
        return;
    TControlInput& input = m_input[context.Control];
    if (input.FocusReported)
        return;
    input.FocusReported = true;
    m_focusDeferral.SetAhead(AsWindowed(context.Control)->Handle());
    m_focusDeferral.Defer(AsWindowed(context.Control)->Handle(), WM_SETFOCUS);
}

void TEventRouter::SettleFocusAheadOfActivation(const TControl* focused)
{
    const THandle ahead = m_focusDeferral.TakeAhead();
    TWinControl* control = ahead ? TWinControl::FindControl(ahead) : nullptr;
    if (!control || control == focused)
        return;
    auto it = m_input.find(control);
    if (it == m_input.end() || !it->FocusReported)
        return;
    it->FocusReported = false;
    Route(control, WM_KILLFOCUS, 0, 0);
}

bool TEventRouter::PaintsOwnWindow(QWidget* widget, const TControl* control, QEvent* event) const
{
    QRegion region = static_cast<QPaintEvent*>(event)->region();
    // The desktop clips a window's painting to what its children leave of it. A child
    // clear of the painted area takes nothing away: most paints are of one child's
    // strip, and the others are passed over without a region made for them.
    for (QObject* child : widget->children()) {
        auto* inner = qobject_cast<QWidget*>(child);
        if (!inner || !inner->isVisible() || inner->isWindow())
            continue;
        const QRect area = inner->geometry();
        if (region.intersects(area))
            region -= area;
    }
    if (region.isEmpty())
        return false;
    // The caret is no part of the window's painting on the desktop: a blink repaints
    // nothing of the control's own.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || ControlOf(focus) != control)
        return true;
    const QRect caret = CaretIn(widget, focus);
    if (caret.isEmpty())
        return true;
    const QRect around = caret.adjusted(-CaretSlack, -CaretSlack, CaretSlack, CaretSlack);
    return !around.contains(region.boundingRect());
}

bool TEventRouter::eventFilter(QObject* watched, QEvent* event)
{
    static const std::array<const TRoute*, RoutedTypeBound> routes = [] {
        static const TRoute list[] = {
            { QEvent::Polish, &TEventRouter::TranslatePolish, false },
            { QEvent::Resize, &TEventRouter::TranslateResize, false },
            { QEvent::Move, &TEventRouter::TranslateMove, false },
            { QEvent::FocusIn, &TEventRouter::TranslateFocusIn, false },
            { QEvent::FocusOut, &TEventRouter::TranslateFocusOut, false },
            { QEvent::Paint, &TEventRouter::TranslatePaint, false },
            { QEvent::MouseButtonPress, &TEventRouter::TranslateButton, true },
            { QEvent::MouseButtonRelease, &TEventRouter::TranslateButton, true },
            { QEvent::MouseButtonDblClick, &TEventRouter::TranslateButton, true },
            { QEvent::MouseMove, &TEventRouter::TranslateMouseMove, true },
            { QEvent::Wheel, &TEventRouter::TranslateWheel, true },
            { QEvent::KeyPress, &TEventRouter::TranslateKey, true },
            { QEvent::KeyRelease, &TEventRouter::TranslateKey, true },
            { QEvent::ContextMenu, &TEventRouter::TranslateContextMenu, false },
            { QEvent::Enter, &TEventRouter::TranslateEnter, true },
            { QEvent::Leave, &TEventRouter::TranslateLeave, false },
            { QEvent::Close, &TEventRouter::TranslateClose, false },
        };
        std::array<const TRoute*, RoutedTypeBound> byType {};
        for (const TRoute& route : list)
            byType[static_cast<std::size_t>(route.Type)] = &route;
        return byType;
    }();
    const int type = static_cast<int>(event->type());
    if (type < 0 || type >= RoutedTypeBound)
        return false;
    const TRoute* route = routes[static_cast<std::size_t>(type)];
    if (!route || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    TControl* control = ControlOf(widget);
    if (!control) {
        FollowPopupInput(widget, event);
        return false;
    }
    if (route->Input && !widget->isEnabled())
        return false;
    const bool own = control->WidgetAllocated() && control->Widget() == widget;
    const TInputState::TDispatch dispatch(TInputState::Instance());
    return (this->*route->Translate)({ widget, control, event, own });
}

void TEventRouter::FollowPopupInput(QWidget* widget, QEvent* event)
{
    const QWidget* window = widget->window();
    if (!window || window->windowType() != Qt::Popup)
        return;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        TControl* control = m_popupFollow.TakeButtonRelease(mouse->button());
        if (!control)
            return;
        const QPoint at = control->Widget()->mapFromGlobal(mouse->globalPosition().toPoint());
        const TInputState::TDispatch dispatch(TInputState::Instance());
        RouteInput(control, ShiftFrom(mouse->modifiers(), mouse->buttons()),
            ButtonMessage(QEvent::MouseButtonRelease, mouse->button()),
            MouseKeyFlags(mouse->buttons(), mouse->modifiers()), MakeLParam(at.x(), at.y()));
        return;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            m_popupFollow.PopupKeyPressed(key->key());
        return;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            return;
        TControl* control = m_popupFollow.TakePopupKeyRelease(key->key());
        if (!control)
            return;
        const std::uint16_t vk = VirtualKeyFromQt(key->key(), static_cast<unsigned>(key->modifiers()), key->nativeScanCode());
        const TInputState::TDispatch dispatch(TInputState::Instance());
        RouteInput(control, ShiftFrom(key->modifiers(), Qt::NoButton), IsSystemKey(key) ? WM_SYSKEYUP : WM_KEYUP, vk,
            KeyData(key, true));
        return;
    }
    default:
        return;
    }
}

bool TEventRouter::TranslatePolish(const TEventContext& context)
{
    TrackMouse(context.Widget);
    return false;
}

bool TEventRouter::TranslateResize(const TEventContext& context)
{
    if (!context.Own)
        return false;
    const QSize size = static_cast<QResizeEvent*>(context.Event)->size();
    // The desktop resized a window, or a widget sized itself: the control follows, and lays
    // its children out once it has had its own WM_SIZE.
    const bool resized = context.Control->WidgetResized(size.width(), size.height());
    if (!context.Control->IsWindowed())
        return false;
    // A window is told of a size once: not again when it is shown at the size it had.
    if (!context.Control->SizeNews(size.width(), size.height())) {
        if (resized)
            context.Control->LayOutAfterResize();
        return false;
    }
    const TControl::TAliveCheck alive = context.Control->AliveCheck();
    const bool pass = Route(context.Control, WM_SIZE, 0, MakeLParam(size.width(), size.height()));
    if (resized && alive.Alive())
        context.Control->LayOutAfterResize();
    return !pass;
}

bool TEventRouter::TranslateMove(const TEventContext& context)
{
    // A window system that keeps a window's place to itself reports no place worth keeping.
    if (context.Own && context.Widget->isWindow() && TopLevelPositionKnown())
        context.Control->WidgetMoved(context.Widget->x(), context.Widget->y());
    return false;
}

bool TEventRouter::TranslateFocusIn(const TEventContext& context)
{
    const auto reason = static_cast<QFocusEvent*>(context.Event)->reason();
    // A pop-up (a context menu, a drop-down list) does not take the focus from the control.
    if (!context.Control->IsWindowed() || reason == Qt::PopupFocusReason)
        return false;
    SettleFocusAheadOfActivation(context.Control);
    TControlInput& input = m_input[context.Control];
    if (input.FocusReported)
        return false;
    input.FocusReported = true;
    if (reason == Qt::MouseFocusReason) {
        m_focusDeferral.Defer(AsWindowed(context.Control)->Handle(), WM_SETFOCUS);
        return false;
    }
    return !Route(context.Control, WM_SETFOCUS, 0, 0);
}

bool TEventRouter::TranslateFocusOut(const TEventContext& context)
{
    const auto reason = static_cast<QFocusEvent*>(context.Event)->reason();
    // A pop-up opening takes the toolkit's active window along with the focus.
    if (!context.Control->IsWindowed() || reason == Qt::PopupFocusReason || QApplication::activePopupWidget())
        return false;
    auto it = m_input.find(context.Control);
    if (it == m_input.end() || !it->FocusReported)
        return false;
    const QWidget* next = QApplication::focusWidget();
    if (next && next != context.Widget && ControlOf(next) == context.Control)
        return false;
    it->FocusReported = false;
    if (reason == Qt::MouseFocusReason) {
        m_focusDeferral.Defer(AsWindowed(context.Control)->Handle(), WM_KILLFOCUS);
        return false;
    }
    return !Route(context.Control, WM_KILLFOCUS, 0, 0);
}

bool TEventRouter::TranslatePaint(const TEventContext& context)
{
    if (!PaintsOwnWindow(context.Widget, context.Control, context.Event))
        return false;
    // The widgets inside a control paint in the same pass as it: one repaint of its window.
    if (!m_paintPass.First(context.Control))
        return false;
    return !Route(context.Control, WM_PAINT, 0, 0);
}

bool TEventRouter::TranslateButton(const TEventContext& context)
{
    if (m_repeats.IsRepeat(context.Widget, context.Control, context.Event))
        return false;
    auto* mouse = static_cast<QMouseEvent*>(context.Event);
    const std::uint32_t msg = ButtonMessage(mouse->type(), mouse->button());
    if (msg == 0 || IsNonClient(context.Widget, context.Control)) {
        m_focusDeferral.Flush();
        return false;
    }
    if (mouse->type() != QEvent::MouseButtonRelease)
        m_popupFollow.ButtonPressed(context.Widget, context.Control, mouse->button());
    else
        m_popupFollow.ButtonReleased(mouse->button());
    if (mouse->type() == QEvent::MouseButtonPress)
        TakeFocusAheadOfActivation(context);
    if (msg == WM_RBUTTONDOWN)
        m_heldMenu.Pressed(context.Control);
    const QPoint at = PointInControl(context.Widget, context.Control, mouse->position());
    const bool pass = RouteInput(context.Control, ShiftFrom(mouse->modifiers(), mouse->buttons()), msg,
        MouseKeyFlags(mouse->buttons(), mouse->modifiers()), MakeLParam(at.x(), at.y()));
    m_focusDeferral.Flush();
    if (msg == WM_RBUTTONUP)
        m_heldMenu.Released(context.Control);
    return !pass;
}

bool TEventRouter::TranslateContextMenu(const TEventContext& context)
{
    return m_heldMenu.Hold(context.Control, context.Widget, static_cast<QContextMenuEvent*>(context.Event));
}

bool TEventRouter::TranslateMouseMove(const TEventContext& context)
{
    if (m_repeats.IsRepeat(context.Widget, context.Control, context.Event))
        return false;
    auto* mouse = static_cast<QMouseEvent*>(context.Event);
    const QPoint at = PointInControl(context.Widget, context.Control, mouse->position());
    QPointer<QWidget> alive = context.Widget;
    SendHover(context.Control);
    if (!alive || ControlOf(context.Widget) != context.Control)
        return true;
    // The cursor over a scroll bar or a frame still sets the cursor; it moves in no client area.
    if (IsNonClient(context.Widget, context.Control))
        return false;
    return !RouteInput(context.Control, ShiftFrom(mouse->modifiers(), mouse->buttons()), WM_MOUSEMOVE,
        MouseKeyFlags(mouse->buttons(), mouse->modifiers()), MakeLParam(at.x(), at.y()));
}

bool TEventRouter::TranslateWheel(const TEventContext& context)
{
    if (m_repeats.IsRepeat(context.Widget, context.Control, context.Event))
        return false;
    auto* wheel = static_cast<QWheelEvent*>(context.Event);
    // WM_MOUSEWHEEL is the vertical wheel; sideways scrolling goes to the widget alone.
    const int delta = wheel->angleDelta().y();
    if (delta == 0)
        return false;
    const QPoint global = wheel->globalPosition().toPoint();
    const bool pass = RouteInput(context.Control, ShiftFrom(wheel->modifiers(), wheel->buttons()), WM_MOUSEWHEEL,
        MakeWParam(static_cast<int>(MouseKeyFlags(wheel->buttons(), wheel->modifiers())), delta),
        MakeLParam(global.x(), global.y()));
    m_focusDeferral.Flush();
    return !pass;
}

bool TEventRouter::TranslateKey(const TEventContext& context)
{
    if (!context.Control->IsWindowed() || m_repeats.IsRepeat(context.Widget, context.Control, context.Event))
        return false;
    auto* key = static_cast<QKeyEvent*>(context.Event);
    const bool release = key->type() == QEvent::KeyRelease;
    // The desktop repeats a held key as further presses only.
    if (release && key->isAutoRepeat())
        return false;
    // The form takes Tab and Shift+Tab to move the focus before the control sees them at
    // all; their release goes to the control the focus moved to.
    if (!release && IsDialogKey(key))
        return false;
    if (!release)
        m_popupFollow.KeyPressed(key->key(), context.Widget, context.Control);
    else if (!m_popupFollow.KeyReleased(key->key()))
        return false;
    const std::uint16_t vk = VirtualKeyFromQt(key->key(), static_cast<unsigned>(key->modifiers()), key->nativeScanCode());
    const TShiftState shift = ShiftFrom(key->modifiers(), Qt::NoButton);
    const bool system = IsSystemKey(key);
    std::uint32_t msg = release ? WM_KEYUP : WM_KEYDOWN;
    if (system)
        msg = release ? WM_SYSKEYUP : WM_SYSKEYDOWN;
    QPointer<QWidget> alive = context.Widget;
    bool pass = RouteInput(context.Control, shift, msg, vk, KeyData(key, release));
    if (release)
        return !pass;
    if (alive)
        pass = RouteCharacters(context, key, shift, system ? WM_SYSCHAR : WM_CHAR) && pass;
    // With Alt held nothing is typed; the toolkit's shortcuts and mnemonics had the key
    // before any widget.
    if (system && !key->text().isEmpty())
        return true;
    return !pass;
}

bool TEventRouter::RouteCharacters(const TEventContext& context, const QKeyEvent* key, TShiftState shift, std::uint32_t msg)
{
    QPointer<QWidget> alive = context.Widget;
    bool pass = true;
    // One character message per typed character, carrying its Unicode code point; Delete
    // types none.
    for (char32_t ch : key->text().toUcs4()) {
        if (ch == 0x7F || !alive || ControlOf(context.Widget) != context.Control)
            continue;
        pass = RouteInput(context.Control, shift, msg, ch, KeyData(key, false)) && pass;
    }
    return pass;
}

bool TEventRouter::TranslateEnter(const TEventContext& context)
{
    auto* enter = static_cast<QEnterEvent*>(context.Event);
    // Qt also tells the parents the cursor entered; only the widget really under the
    // cursor speaks for it.
    QWidget* under = context.Widget->childAt(enter->position().toPoint());
    if (under && ControlOf(under) != context.Control)
        return false;
    QPointer<QWidget> alive = context.Widget;
    TControlInput& input = m_input[context.Control];
    if (!input.MouseInside) {
        input.MouseInside = true;
        context.Control->Perform(CM_MOUSEENTER, 0, 0);
    }
    if (alive && ControlOf(context.Widget) == context.Control)
        SendHover(context.Control);
    return false;
}

bool TEventRouter::TranslateLeave(const TEventContext& context)
{
    if (!context.Own)
        return false;
    auto it = m_input.find(context.Control);
    if (it == m_input.end() || !it->MouseInside)
        return false;
    it->MouseInside = false;
    context.Control->Perform(CM_MOUSELEAVE, 0, 0);
    return false;
}

bool TEventRouter::TranslateClose(const TEventContext& context)
{
    if (!context.Own || !context.Widget->isWindow() || !context.Control->IsWindowed())
        return false;
    if (Route(context.Control, WM_CLOSE, 0, 0))
        return false;
    context.Event->ignore();
    return true;
}

} // namespace kesto::vcl

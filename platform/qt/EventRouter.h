#pragma once

// Platform-internal: turns Qt events into window messages for the controls.

#include "platform/vcl/Control.h"
#include "platform/qt/FocusDeferral.h"
#include "platform/qt/HeldMenu.h"
#include "platform/qt/PaintPass.h"
#include "platform/qt/PopupFollow.h"
#include "platform/qt/RepeatFilter.h"
#include "platform/vcl/Messages.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSet>

#include <optional>
#include <vector>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace kesto::vcl {

class TEventRouter : public QObject {
public:
    static TEventRouter& Instance();

    // What a translator is handed: the widget the event is for, the control it belongs to,
    // and whether the widget is the control's own rather than one inside it.
    struct TEventContext {
        QWidget* Widget;
        TControl* Control;
        QEvent* Event;
        bool Own;
    };
    // A translator returns true to keep the event from the widget.
    using TTranslator = bool (TEventRouter::*)(const TEventContext& context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TEventRouter();

    // The translators, one per kind of event, all listed in EventRouter.cpp.
    bool TranslatePolish(const TEventContext& context);
    bool TranslateResize(const TEventContext& context);
    bool TranslateMove(const TEventContext& context);
    bool TranslateFocusIn(const TEventContext& context);
    bool TranslateFocusOut(const TEventContext& context);
    bool TranslatePaint(const TEventContext& context);
    bool TranslateButton(const TEventContext& context);
    bool TranslateMouseMove(const TEventContext& context);
    bool TranslateWheel(const TEventContext& context);
    bool TranslateKey(const TEventContext& context);
    bool TranslateContextMenu(const TEventContext& context);
    bool TranslateEnter(const TEventContext& context);
    bool TranslateLeave(const TEventContext& context);
    bool TranslateClose(const TEventContext& context);

    // Input in a pop-up (a drop-down list) that belongs to a press a control had: the
    // release goes to that control too, as the desktop sends it to the window that got the
    // press. A key pressed in the pop-up keeps its release there.
    void FollowPopupInput(QWidget* widget, QEvent* event);

    bool Route(TControl* control, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);
    // Route with `shift` as the shift state its handlers see; an input event translated
    // inside one of them gives the outer state back when it is done.
    bool RouteInput(TControl* control, TShiftState shift, std::uint32_t msg, std::uintptr_t wParam,
        std::intptr_t lParam);
    void SendHover(TControl* control);
    // The character messages of a key press, one per character it types; whether every
    // one reached the control's own window procedure.
    bool RouteCharacters(const TEventContext& context, const QKeyEvent* key, TShiftState shift, std::uint32_t msg);

    // A press in a window that is not active: the toolkit gives the control the focus only
    // once the window has come up, after the release; the desktop activates the window
    // first, so the control has the focus from its button-down message on.
    void TakeFocusAheadOfActivation(const TEventContext& context);
    // The window came up: a control the press reported focused that did not get the focus
    // after all loses it again.
    void SettleFocusAheadOfActivation(const TControl* focused);

    // A repaint of the control's window rather than a caret blinking in it, or the area
    // behind a child being drawn again.
    bool PaintsOwnWindow(QWidget* widget, const TControl* control, QEvent* event) const;

    TControl* ControlOf(const QWidget* widget) const;
    // What the router knew of a control's input goes with its widget.
    void Forget(const TControl* control, bool detached);

    // What the router last told each control, so that one Qt event seen by several inner
    // widgets reaches the control once.
    struct TControlInput {
        bool FocusReported = false;
        bool MouseInside = false;
    };
    QHash<const TControl*, TControlInput> m_input;

    // The policies, each with its own state.
    TRepeatFilter m_repeats;
    TPaintPass m_paintPass;
    THeldMenu m_heldMenu;
    TFocusDeferral m_focusDeferral;
    TPopupFollow m_popupFollow;
};

} // namespace kesto::vcl

#pragma once

// Platform-internal: turns Qt events into window messages for the controls.

#include "platform/Control.h"
#include "platform/Messages.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

class QEvent;
class QWidget;

namespace kesto::vcl {

class TEventRouter : public QObject {
public:
    static TEventRouter& Instance();

    // Links a control's widget to it and starts translating its events.
    void Attach(QWidget* widget, TControl* control);
    void Detach(QWidget* widget);
    TControl* ControlOf(const QWidget* widget) const;

    // Called by TControl::DefaultHandler: the translated message reached the control's
    // original window procedure, so its Qt event goes on to the widget.
    void MessageReachedDefault(const TControl* control, const TMessage& message);

    // The shift state of the input event being translated, else the keyboard's.
    TShiftState CurrentShiftState() const;

    // Whether a Qt event is being translated right now (deleting its widget must wait).
    bool Dispatching() const { return m_depth > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TEventRouter();

    bool Translate(QWidget* widget, TControl* control, QEvent* event);
    bool Route(TControl* control, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);
    // Route with `shift` as the shift state its handlers see; an input event translated
    // inside one of them gives the outer state back when it is done.
    bool RouteInput(TControl* control, TShiftState shift, std::uint32_t msg, std::uintptr_t wParam,
        std::intptr_t lParam);
    void SendHover(TControl* control);
    bool IsRepeatDelivery(QWidget* widget, QEvent* event);

    struct Pending {
        const TControl* control;
        std::uint32_t msg;
        bool reachedDefault;
    };
    std::vector<Pending> m_pending;
    int m_depth = 0;
    std::optional<TShiftState> m_inputShift;

    // What the last translated input event looked like, to recognise the copies Qt hands
    // to the parents of a widget that ignored it.
    struct Stamp {
        int type = 0;
        quint64 timestamp = 0;
        qreal x = 0;
        qreal y = 0;
        int detail = 0;
        const QEvent* event = nullptr;
        QPointer<QWidget> receiver;
    };
    Stamp m_lastInput;
};

} // namespace kesto::vcl

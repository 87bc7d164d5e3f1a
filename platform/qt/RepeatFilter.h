#pragma once

// Platform-internal: recognises the repeat deliveries of one input event.

#include <QPointer>
#include <QtGlobal>

class QEvent;
class QWidget;

namespace kesto::vcl {

class TControl;

// Qt hands an input event a widget ignored on to its parent (the same key event, a copy of
// a mouse event), and a widget may hand the very event on to another widget of its own (a
// scroll area its wheel to its scroll bar). On the desktop we stand in for, the parent's
// window never got the event and the control got it once: those deliveries are repeats.
class TRepeatFilter {
public:
    // Whether `event`, now at `widget` of `control`, is a repeat of the last input event
    // seen; an event that is not becomes the last one.
    bool IsRepeat(QWidget* widget, const TControl* control, QEvent* event);

private:
    // What the last input event looked like.
    struct TStamp {
        int Type = 0;
        quint64 Timestamp = 0;
        qreal X = 0;
        qreal Y = 0;
        int Detail = 0;
        const QEvent* Event = nullptr;
        const TControl* Control = nullptr;
        QPointer<QWidget> Receiver;
    };
    TStamp m_last;
};

} // namespace kesto::vcl

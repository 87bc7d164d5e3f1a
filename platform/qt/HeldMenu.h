#pragma once

// Platform-internal: the context menu held back until the right button's release.

#include <QPoint>
#include <QPointer>
#include <Qt>

class QContextMenuEvent;
class QWidget;

namespace kesto::vcl {

class TControl;

// The toolkit asks for a context menu on the right button's press; the desktop opens it
// after the release. The request is held until the release has reached the control, then
// made again.
class THeldMenu {
public:
    // The right button went down on the control: a menu it asks for now is held.
    void Pressed(const TControl* control);
    // A context menu request for the control, at `receiver`: true when it is held back.
    bool Hold(const TControl* control, QWidget* receiver, const QContextMenuEvent* menu);
    // The right button's release reached the control: a held request is posted again.
    void Released(const TControl* control);
    void Forget(const TControl* control);

private:
    struct THeld {
        const TControl* Control = nullptr;
        QPointer<QWidget> Receiver;
        QPoint Position;
        QPoint GlobalPosition;
        Qt::KeyboardModifiers Modifiers;
        bool Held = false;
    };
    THeld m_held;
    // The request posted again, which goes through untouched.
    const QContextMenuEvent* m_replayed = nullptr;
};

} // namespace kesto::vcl

#pragma once

// Platform-internal: which control each Qt widget belongs to.

#include <QHash>
#include <QMetaObject>

#include <functional>

class QWidget;

namespace kesto::vcl {

class TControl;

// The widgets the controls made, each with its control. Lookups walk up from an inner
// widget (a viewport, a combo box's line edit) to the nearest one that belongs to a control.
class TWidgetTable {
public:
    static TWidgetTable& Instance();

    // Called when a widget is destroyed behind its control's back.
    using TLost = std::function<void(const QWidget* widget)>;
    // Called when a control's widget leaves the table, so what was kept about the
    // control's input can go too: `detached` when the control let it go, false when the
    // widget was destroyed behind its back.
    using TForget = std::function<void(const TControl* control, bool detached)>;

    // Links a control's widget to it. The first widget attached starts the translation of
    // the application's events (StartEventRouting).
    void Attach(QWidget* widget, TControl* control, TLost lost);
    void Detach(QWidget* widget);
    // The control the widget belongs to, or the nearest control above it; none across a
    // window of its own (a pop-up, a dialog).
    TControl* ControlOf(const QWidget* widget) const;

    void SetForget(TForget forget) { m_forget = std::move(forget); }

private:
    struct TEntry {
        TControl* Control;
        QMetaObject::Connection Destroyed;
    };
    QHash<const QWidget*, TEntry> m_entries;
    TForget m_forget;
};

// The one application-wide filter that turns Qt events into window messages: made once
// a QApplication exists. It sits above the controls it routes to, so this table, below
// them, only declares it; qt/EventRouter.cpp defines it.
void StartEventRouting();

} // namespace kesto::vcl

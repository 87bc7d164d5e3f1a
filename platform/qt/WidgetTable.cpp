/*
 * Keeps the link from widget to control and ends it in one of two ways: Detach, or the widget's
 * destroyed signal, which also calls `lost`. Both tell the forget callback, after the entry is
 * gone.
 */
#include "platform/qt/WidgetTable.h"

#include <QWidget>

namespace kesto::vcl {
namespace {

void TrackMouse(QWidget* widget)
{
    widget->setMouseTracking(true);
}

} // namespace

TWidgetTable& TWidgetTable::Instance()
{
    static auto* table = new TWidgetTable();
    return *table;
}

void TWidgetTable::Attach(QWidget* widget, TControl* control, TLost lost)
{
    StartEventRouting();
    // Attaching again first drops the old entry and its connection, and reports the old control as
    // detached.
    Detach(widget);
    TEntry entry { control, {} };
    entry.Destroyed = QObject::connect(widget, &QObject::destroyed, [this, control, widget, lost] {
        auto it = m_entries.find(widget);
        if (it == m_entries.end() || it->Control != control)
            return;
        m_entries.erase(it);
        if (m_forget)
            m_forget(control, false);
        lost(widget);
    });
    m_entries.insert(widget, entry);
    // Without tracking, Qt sends moves only while a button is held. Inner widgets added later are
    // not covered.
    TrackMouse(widget);
    for (QWidget* inner : widget->findChildren<QWidget*>())
        TrackMouse(inner);
}

void TWidgetTable::Detach(QWidget* widget)
{
    auto it = m_entries.find(widget);
    if (it == m_entries.end())
        return;
    QObject::disconnect(it->Destroyed);
    const TControl* control = it->Control;
    m_entries.erase(it);
    if (m_forget)
        m_forget(control, true);
}

TControl* TWidgetTable::ControlOf(const QWidget* widget) const
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        auto it = m_entries.constFind(w);
        // Checked before isWindow, so a window that is itself attached still finds its control.
        if (it != m_entries.constEnd())
            return it->Control;
        // A window of its own (a popup, a dialog) is not part of the control below it.
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

} // namespace kesto::vcl

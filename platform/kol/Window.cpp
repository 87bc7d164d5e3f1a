#include "platform/kol/Window.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kesto::kol {

struct TWindow::TGuard {
    QPointer<QWidget> Widget;
};

TWindow::TWindow(QWidget* widget)
    : m_guard(std::make_unique<TGuard>())
{
    m_guard->Widget = widget;
    QObject::connect(widget, &QObject::destroyed, [this] {
        if (OnDestroy)
            OnDestroy();
    });
}

TWindow::~TWindow()
{
    // Deleted here rather than left to a parent: the notice must come while this object
    // still exists.
    delete m_guard->Widget.data();
}

bool TWindow::Alive() const
{
    return !m_guard->Widget.isNull();
}

QWidget* TWindow::Widget() const
{
    return m_guard->Widget.data();
}

bool TWindow::Visible() const
{
    return Alive() && Widget()->isVisible();
}

void TWindow::Show()
{
    if (Alive())
        Widget()->show();
}

void TWindow::Hide()
{
    if (Alive())
        Widget()->hide();
}

} // namespace kesto::kol

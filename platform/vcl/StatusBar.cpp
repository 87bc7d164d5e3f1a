/*
 * Wraps a QStatusBar holding a single QLabel, which shows the simple text. Setters store their
 * value and touch the widget only when it is allocated; WidgetCreated applies the stored state and
 * then fits the height.
 */
#include "platform/vcl/StatusBar.h"

#include "platform/qt/QtSupport.h"

#include <QLabel>
#include <QStatusBar>

#include <algorithm>

namespace kesto::vcl {

namespace {

// The simple panel is a label in the bar, so a screen reader reads its text as the
// bar's content.
QLabel* SimplePanelOf(QWidget* bar)
{
    return bar ? bar->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

TStatusBar::TStatusBar(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool simplePanel)
{
    if (m_simplePanel == simplePanel)
        return;
    m_simplePanel = simplePanel;
    // ApplySimplePanel needs the label that CreateWidget makes, so it may run only once the widget
    // exists.
    if (WidgetAllocated())
        ApplySimplePanel();
}

void TStatusBar::SetSimpleText(std::string_view text)
{
    if (m_simpleText == text)
        return;
    m_simpleText = text;
    if (WidgetAllocated())
        ApplySimplePanel();
}

void TStatusBar::SetSizeGrip(bool sizeGrip)
{
    if (m_sizeGrip == sizeGrip)
        return;
    m_sizeGrip = sizeGrip;
    if (WidgetAllocated())
        ApplySizeGrip();
}

QWidget* TStatusBar::CreateWidget(QWidget* parent)
{
    auto* bar = new QStatusBar(parent);
    auto* panel = new QLabel(bar);
    // Without this QLabel would guess the format and might render the program's text as rich text.
    panel->setTextFormat(Qt::PlainText);
    bar->addWidget(panel, 1);
    return bar;
}

void TStatusBar::WidgetCreated()
{
    TWinControl::WidgetCreated();
    ApplySizeGrip();
    ApplySimplePanel();
    FitHeight();
}

void TStatusBar::ApplySimplePanel()
{
    QLabel* panel = SimplePanelOf(Widget());
    panel->setText(m_simplePanel ? ToQString(m_simpleText) : QString());
    panel->setVisible(m_simplePanel);
}

void TStatusBar::ApplySizeGrip()
{
    static_cast<QStatusBar*>(Widget())->setSizeGripEnabled(m_sizeGrip);
}

void TStatusBar::FitHeight()
{
    // This only grows the bar: a hint of 23 raises a height of 19 to 23, a hint of 15 counts as
    // 19, and a bar already 30 high stays so.
    const int needed = std::max(Widget()->minimumSizeHint().height(), DefaultHeight);
    if (Height() < needed)
        SetHeight(needed);
}

} // namespace kesto::vcl

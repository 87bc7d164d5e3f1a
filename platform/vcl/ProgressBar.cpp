/*
 * Keeps a range, a position and an orientation in members and mirrors them into a QProgressBar
 * once one exists. The setters update the members first and then call the Apply methods, which do
 * nothing without a widget. WidgetCreated replays the stored values, so properties set earlier are
 * not lost.
 */
#include "platform/vcl/ProgressBar.h"

#include <QProgressBar>

#include <algorithm>

namespace kesto::vcl {

TProgressBar::TProgressBar(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
}

TProgressBar::~TProgressBar() = default;

void TProgressBar::SetMin(int min)
{
    // Capping at m_max keeps m_min <= m_max, which std::clamp below requires. With 0..100 and
    // position 30, SetMin(150) gives a minimum and a position of 100.
    min = std::min(min, m_max);
    if (m_min == min)
        return;
    m_min = min;
    m_position = std::clamp(m_position, m_min, m_max);
    ApplyRange();
}

void TProgressBar::SetMax(int max)
{
    max = std::max(max, m_min);
    if (m_max == max)
        return;
    m_max = max;
    m_position = std::clamp(m_position, m_min, m_max);
    ApplyRange();
}

void TProgressBar::SetPosition(int position)
{
    position = std::clamp(position, m_min, m_max);
    if (m_position == position)
        return;
    m_position = position;
    ApplyPosition();
}

void TProgressBar::SetOrientation(TProgressBarOrientation orientation)
{
    if (m_orientation == orientation)
        return;
    m_orientation = orientation;
    ApplyOrientation();
}

void TProgressBar::SetSmooth(bool smooth)
{
    m_smooth = smooth;
}

QWidget* TProgressBar::CreateWidget(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    // The native control shows no percentage.
    bar->setTextVisible(false);
    return bar;
}

void TProgressBar::ApplyText()
{
}

void TProgressBar::WidgetCreated()
{
    TWinControl::WidgetCreated();
    ApplyRange();
    ApplyOrientation();
}

void TProgressBar::ApplyRange()
{
    if (auto* bar = WidgetAs<QProgressBar>())
        bar->setRange(m_min, m_max);
    // The value follows the range because QProgressBar ignores a value outside its current range.
    ApplyPosition();
}

void TProgressBar::ApplyPosition()
{
    if (auto* bar = WidgetAs<QProgressBar>())
        bar->setValue(m_position);
}

void TProgressBar::ApplyOrientation()
{
    auto* bar = WidgetAs<QProgressBar>();
    if (!bar)
        return;
    bar->setOrientation(m_orientation == pbVertical ? Qt::Vertical : Qt::Horizontal);
}

} // namespace kesto::vcl

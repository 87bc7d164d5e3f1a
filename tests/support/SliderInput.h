#pragma once

// Real mouse drags on a QSlider: where its thumb stands, and pressing it,
// moving it through a few steps and releasing it where a value lies.

#include <QPoint>
#include <QRect>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <functional>

namespace kesto::visualtest {

// What QSlider itself hands its style, to find where the thumb is drawn.
inline QStyleOptionSlider SliderOption(const QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.upsideDown = slider->orientation() == Qt::Horizontal
        ? slider->invertedAppearance() != (option.direction == Qt::RightToLeft)
        : !slider->invertedAppearance();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    if (slider->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return option;
}

inline QRect HandleRect(const QSlider* slider)
{
    const QStyleOptionSlider option = SliderOption(slider);
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

// The point where the thumb's centre stands at `value`.
inline QPoint PointFor(const QSlider* slider, int value)
{
    const QStyleOptionSlider option = SliderOption(slider);
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
    const QRect handle = HandleRect(slider);
    const bool horizontal = slider->orientation() == Qt::Horizontal;
    const int length = horizontal ? handle.width() : handle.height();
    const int span = (horizontal ? groove.width() : groove.height()) - length;
    const int offset = QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), value, span, option.upsideDown);
    if (horizontal)
        return { groove.x() + offset + length / 2, handle.center().y() };
    return { handle.center().x(), groove.y() + offset + length / 2 };
}

// Presses the thumb, drags it through `steps` moves to `value`, and calls
// `whileHeld` before releasing it.
inline void Drag(QSlider* slider, int value, int steps = 4, const std::function<void()>& whileHeld = {})
{
    const QPoint start = HandleRect(slider).center();
    const QPoint end = PointFor(slider, value);
    QTest::mousePress(slider, Qt::LeftButton, {}, start);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(slider, start + (end - start) * i / steps);
    if (whileHeld)
        whileHeld();
    QTest::mouseRelease(slider, Qt::LeftButton, {}, end);
}

} // namespace kesto::visualtest

/*
 * Keeps the range and position of a track bar in its own fields and mirrors them on a QSlider. A
 * change by the program goes from the field to the slider and then to OnChange; a move by the user
 * comes back through valueChanged and ends in the same event. The m_applying flag tells the two
 * apart, so one change is not announced twice. WidgetCreated hands the stored values to the
 * slider, so properties can be set before there is a widget.
 */
#include "platform/vcl/TrackBar.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

#include <algorithm>

namespace kesto::vcl {

namespace {

// The arrow keys move the thumb by one unit, as on the native control.
constexpr int LineSize = 1;
// How far above the thumb the position tip stands, beyond the thumb itself.
constexpr int TipGap = 4;

// QSlider keeps the thumb's place to itself; the position tip needs it.
class TSlider : public QSlider {
public:
    using QSlider::QSlider;

    // Derived from QSlider because initStyleOption is protected there. The rectangle is in the
    // slider's own coordinates.
    QRect HandleRect() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }
};

} // namespace

TTrackBar::TTrackBar(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    SetTabStop(true);
}

TTrackBar::~TTrackBar() = default;

void TTrackBar::SetMin(int min)
{
    if (m_min == min)
        return;
    m_min = min;
    // The maximum must follow before ClampPosition runs, as std::clamp needs ordered limits. From
    // 0 to 10, a minimum of 20 gives the range 20 to 20 and moves the position to 20.
    m_max = std::max(m_max, m_min);
    ClampPosition();
}

void TTrackBar::SetMax(int max)
{
    if (m_max == max)
        return;
    m_max = max;
    m_min = std::min(m_min, m_max);
    ClampPosition();
}

void TTrackBar::ClampPosition()
{
    const int before = m_position;
    m_position = std::clamp(m_position, m_min, m_max);
    // The slider is updated even when the position stays, since the range is new. It comes before
    // Changed, so a handler finds the slider already in its new state.
    ApplyRange();
    if (m_position != before)
        Changed();
}

void TTrackBar::SetPosition(int position)
{
    // Clamping comes before the comparison: with the thumb at a maximum of 10, asking for 50
    // changes nothing and raises no event.
    position = std::clamp(position, m_min, m_max);
    if (m_position == position)
        return;
    m_position = position;
    ApplyRange();
    Changed();
}

void TTrackBar::SetPageSize(int pageSize)
{
    if (m_pageSize == pageSize)
        return;
    m_pageSize = pageSize;
    if (auto* slider = WidgetAs<TSlider>())
        slider->setPageStep(m_pageSize);
}

void TTrackBar::SetFrequency(int frequency)
{
    if (m_frequency == frequency)
        return;
    m_frequency = frequency;
    ApplyStyle();
}

void TTrackBar::SetThumbLength(int thumbLength)
{
    m_thumbLength = thumbLength;
}

void TTrackBar::SetTickMarks(TTickMark tickMarks)
{
    if (m_tickMarks == tickMarks)
        return;
    m_tickMarks = tickMarks;
    Rebuild();
}

void TTrackBar::SetOrientation(TTrackBarOrientation orientation)
{
    if (m_orientation == orientation)
        return;
    m_orientation = orientation;
    Rebuild();
}

void TTrackBar::Rebuild()
{
    // Without a widget there is nothing to replace; the fields are read when one is made.
    if (WidgetAllocated())
        RecreateWnd();
}

void TTrackBar::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.Style |= TBS_AUTOTICKS;
    // No style bit is set for tmBoth; ApplyStyle takes that case from m_tickMarks itself.
    if (m_tickMarks == tmTopLeft)
        params.Style |= TBS_TOP;
}

void TTrackBar::StyleChanged()
{
    TWinControl::StyleChanged();
    ApplyStyle();
}

QWidget* TTrackBar::CreateWidget(QWidget* parent)
{
    return new TSlider(parent);
}

void TTrackBar::ApplyText()
{
}

void TTrackBar::WidgetCreated()
{
    TWinControl::WidgetCreated();
    auto* slider = WidgetAs<TSlider>();
    const bool vertical = m_orientation == trVertical;
    slider->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    // Qt puts a vertical slider's minimum at the bottom; the native control has it at the
    // top, and its Up key moves the thumb up, towards Min.
    slider->setInvertedAppearance(vertical);
    slider->setInvertedControls(vertical);
    slider->setSingleStep(LineSize);
    slider->setPageStep(m_pageSize);
    ApplyRange();
    ApplyStyle();
    // Connected once the slider has its first values. Both connections belong to this slider and
    // end with it, so rebuilding the window does not double them.
    QObject::connect(slider, &QSlider::valueChanged, slider, [this](int value) { WidgetValueChanged(value); });
    QObject::connect(slider, &QSlider::sliderMoved, slider, [this](int value) { ShowPositionTip(value); });
}

void TTrackBar::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TTrackBar::ApplyRange()
{
    auto* slider = WidgetAs<TSlider>();
    if (!slider)
        return;
    // Narrowing the range can make the slider move its value and emit valueChanged on its own,
    // which the flag silences. The range must come first, because setValue clamps to the current
    // one: going from 0 to 10 over to 20 to 30 with position 25, the other order would first cut
    // 25 down to 10.
    m_applying = true;
    slider->setRange(m_min, m_max);
    slider->setValue(m_position);
    m_applying = false;
}

void TTrackBar::ApplyStyle()
{
    const auto style = static_cast<std::uint32_t>(GetWindowLong(GWL_STYLE));
    m_positionTips = (style & TBS_TOOLTIPS) != 0;
    auto* slider = WidgetAs<TSlider>();
    if (!slider)
        return;
    // The style bit wins over m_tickMarks. In Qt, TicksAbove also means left and TicksBelow right,
    // so a vertical slider needs no case of its own.
    if (style & TBS_TOP)
        slider->setTickPosition(QSlider::TicksAbove);
    else if (m_tickMarks == tmBoth)
        slider->setTickPosition(QSlider::TicksBothSides);
    else
        slider->setTickPosition(QSlider::TicksBelow);
    // Without automatic ticks the native control marks only both ends of the range.
    const long long span = static_cast<long long>(m_max) - m_min;
    const long long interval = (style & TBS_AUTOTICKS) ? m_frequency : span;
    // The lower limit of 1 matters because Qt picks its own interval when given 0. For a range of
    // 0 to 10 with automatic ticks, a frequency of 0 becomes 1 and one of 50 becomes 10; an empty
    // range also yields 1.
    slider->setTickInterval(static_cast<int>(std::clamp<long long>(interval, 1, std::max<long long>(span, 1))));
    slider->setAutoFillBackground((style & TBS_TRANSPARENTBKGND) == 0);
}

void TTrackBar::WidgetValueChanged(int value)
{
    // Moves made by ApplyRange stop here, as the methods that change the position call Changed
    // themselves.
    if (m_applying || m_position == value)
        return;
    // Stored before the event, so a handler that reads Position gets the new value.
    m_position = value;
    Changed();
}

void TTrackBar::ShowPositionTip(int value)
{
    if (!m_positionTips)
        return;
    // This runs from the slider's own signal, so the slider exists.
    auto* slider = WidgetAs<TSlider>();
    const QRect handle = slider->HandleRect();
    // The tip's corner lies one thumb height plus the gap above the thumb. A thumb at top 12 and
    // 20 high gives -12, a point above the slider, which mapToGlobal turns into a screen position.
    const QPoint above(handle.left(), handle.top() - handle.height() - TipGap);
    QToolTip::showText(slider->mapToGlobal(above), QString::number(value), slider);
}

} // namespace kesto::vcl

/*
 * Shows a slider built on the VCL track bar and turns its position into the value the rest of a
 * schema sees. Init creates the control, copies the fields into it and binds OnChange; from then
 * on ControlChange sends ReportedPosition out through onChange. A vertical bar holds the mirrored
 * value inside the control, so the same sum is applied once as the starting position goes in and
 * once as each position comes out. Orientation is read again for every report, so changing it
 * after Init would alter the reports without turning the control.
 */
#include "components/visual/ksTrackBarVCL.h"

#include "bridge/KindDescription.h"
#include "platform/win/Win32.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kesto {

namespace {

constexpr char KindWord[] = "TrackBar";
constexpr std::uint8_t VerticalValue = 1;

// Sums of 32-bit bounds are taken in 64 bits; the control takes the nearest
// 32-bit value.
std::int32_t Saturated(std::int64_t value)
{
    // Clamped before the cast, which would otherwise drop the high bits: 4294967295 becomes
    // 2147483647, not -1.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max()));
}

// Max + Min - position, which stays within Min..Max, without the overflow the plain
// 32-bit sum can hit near the ends of the range.
std::int32_t Mirrored(std::int32_t min, std::int32_t max, std::int32_t position)
{
    // Its own inverse: within -10..50, position 0 becomes 40, and 40 becomes 0 again.
    return Saturated(std::int64_t { max } + min - position);
}

} // namespace

TTrackBar::TTrackBar(vcl::TComponent* owner)
    : vcl::TTrackBar(owner)
{
}

void TTrackBar::CreateParams(vcl::TCreateParams& params)
{
    vcl::TTrackBar::CreateParams(params);
    params.Style |= vcl::TBS_TOOLTIPS | vcl::TBS_TRANSPARENTBKGND;
    SetParentColor(true);
}

int TKSTrackBarVCL::s_count = 0;

TKSTrackBarVCL::TKSTrackBarVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
}

TKSTrackBarVCL::~TKSTrackBarVCL() = default;

void TKSTrackBarVCL::Init()
{
    m_trackBar = CreateNamedControl<TTrackBar>(s_count, KindWord, TNaming::NameFirst);
    AdoptControl(m_trackBar);

    // 3 writes whole style words instead of adding bits to the current ones, 0 to 2 go to the
    // control as its own tick mark setting, and a larger value matches neither branch and leaves
    // the tick marks alone.
    if (TickMarks == FixedStyleTickMarks) {
        win::SetWindowLongA(GetHandle(), vcl::GWL_STYLE, static_cast<std::int32_t>(FixedStyle));
        win::SetWindowLongA(GetHandle(), vcl::GWL_EXSTYLE, static_cast<std::int32_t>(FixedExStyle));
    } else if (TickMarks <= vcl::tmBoth) {
        m_trackBar->SetTickMarks(static_cast<vcl::TTickMark>(TickMarks));
    }
    m_trackBar->SetThumbLength(ThumbLength);
    m_trackBar->SetOrientation(IsVertical() ? vcl::trVertical : vcl::trHorizontal);

    TWinVCL::Init();

    m_trackBar->SetMin(Min);
    m_trackBar->SetMax(Max);
    m_trackBar->SetPosition(Position);
    m_trackBar->SetPageSize(PageSize);
    ApplyFrequency();
    // Mirrors what the control holds after the range and position are set, not the raw fields.
    // With 0..100 and Position 30 the control is moved to 70, which ReportedPosition turns back
    // into 30.
    if (IsVertical())
        m_trackBar->SetPosition(Mirrored(m_trackBar->Min(), m_trackBar->Max(), m_trackBar->Position()));

    m_trackBar->SetDoubleBuffered(false);
    // Bound last, so that the starting position is not reported as a change.
    BindHandler(m_trackBar->OnChange, &TKSTrackBarVCL::ControlChange);
    m_trackBar->Invalidate();
}

std::int32_t TKSTrackBarVCL::ReportedPosition() const
{
    if (!m_trackBar)
        return 0;
    if (!IsVertical())
        return m_trackBar->Position();
    return Mirrored(m_trackBar->Min(), m_trackBar->Max(), m_trackBar->Position());
}

bool TKSTrackBarVCL::IsVertical() const
{
    return Orientation == VerticalValue;
}

// A TickCount of 0 has no spacing to give: the control keeps the one it has.
void TKSTrackBarVCL::ApplyFrequency()
{
    if (TickCount == 0)
        return;
    // The magnitudes are added, so this is not Max - Min: with TickCount 10, 0..100 gives 10 and
    // 50..100 gives 15. Widening first matters because the absolute value of the lowest 32-bit
    // number does not fit in 32 bits.
    const std::int64_t spread = std::llabs(std::int64_t { Min }) + std::llabs(std::int64_t { Max });
    m_trackBar->SetFrequency(Saturated(spread / TickCount));
}

void TKSTrackBarVCL::ControlChange(vcl::TObject*)
{
    FireInteger(onChange, ReportedPosition());
}

namespace {
// Kept in the order of the TickMarks values, so "Fixed" stands at index 3, the value of
// FixedStyleTickMarks.
constexpr std::string_view TickStyles[] = { "BottomRight", "TopLeft", "Both", "Fixed" };
constexpr std::string_view TrackOrientations[] = { "Horizontal", "Vertical" };

const TPropertyDescription TrackBarProperties[] = {
    KESTO_DESCRIBE(Integer, &TKSTrackBarVCL::Max)("Max", "100", "the highest position"),
    KESTO_DESCRIBE(Integer, &TKSTrackBarVCL::Min)("Min", "0", "the lowest position"),
    KESTO_DESCRIBE(Integer, &TKSTrackBarVCL::TickCount)("TickCount", "10", "the ticks are (|Min| + |Max|) / TickCount apart; 0 is not allowed"),
    KESTO_DESCRIBE(Integer, &TKSTrackBarVCL::Position)("Position", "0", "the position it starts at"),
    KESTO_DESCRIBE(Choice, &TKSTrackBarVCL::Orientation)("Orientation", TrackOrientations, "\"Horizontal\"", "direction of the bar"),
    KESTO_DESCRIBE(Choice, &TKSTrackBarVCL::TickMarks)("TickMarks", TickStyles, "\"Fixed\"", "where the ticks are; Fixed: a fixed window style"),
    KESTO_DESCRIBE(Integer, &TKSTrackBarVCL::ThumbLength)("ThumbLength", "16", "the thumb's length in pixels"),
};
const TPointDescription TrackBarPoints[] = {
    KESTO_DESCRIBE(EventPoint, &TKSTrackBarVCL::onChange)("onChange", "every change of the position: the position"),
};
} // namespace

const TKindDescription& TKSTrackBarVCL::Kind()
{
    static const TKindDescription kind = describe::Visual<TKSTrackBarVCL>("TrackBar", "TKSTrackBarVCL",
        "components/visual/ksTrackBarVCL.h", TrackBarProperties, TrackBarPoints, "a slider");
    return kind;
}

} // namespace kesto

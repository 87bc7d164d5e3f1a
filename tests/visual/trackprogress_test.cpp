// Progress bar and track bar: work points, start-up state, and the slider driven by
// real mouse drags and keys.

#include "components/visual/ksProgressBarVCL.h"
#include "components/visual/ksTrackBarVCL.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/ProgressBar.h"
#include "platform/vcl/TrackBar.h"
#include "platform/win/Win32.h"
#include "tests/support/SliderInput.h"
#include "tests/support/VisualTestSupport.h"

#include <QProgressBar>
#include <QSlider>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kesto::visualtest {
namespace {

// Logs every value that reaches its work point as an integer.
struct TPositionLog {
    // Kept in order of arrival, so back() is the latest report and an empty vector means nothing
    // was reported.
    std::vector<std::int32_t> Values;

    // The second argument is ignored; the value is converted by ToInteger before it is stored.
    void doRecord(TData& data, std::uint16_t) { Values.push_back(ToInteger(data)); }
};

// Builds the component under test for both suites, which are aliases of this one fixture. The
// callbacks handed to Make set the fields before the component's Init, so the values are already
// in place when the control is set up.
class SliderFixture : public VisualTest {
protected:
    // The test form's track bar, with what the case changes.
    std::unique_ptr<TKSTrackBarVCL> Track(std::int32_t min, std::int32_t max, std::int32_t tickCount,
        std::uint8_t orientation = 0, std::int32_t position = 0, std::uint8_t tickMarks = 3)
    {
        // Swaps width and height, so a vertical track is 30 wide and 210 tall. Only the value 1
        // counts as vertical here.
        const bool vertical = orientation == 1;
        return Make<TKSTrackBarVCL>(285, 20, vertical ? TrackThickness : TrackLength,
            vertical ? TrackLength : TrackThickness, [&](TKSTrackBarVCL& track) {
                track.Min = min;
                track.Max = max;
                track.TickCount = tickCount;
                track.Position = position;
                track.Orientation = orientation;
                track.TickMarks = tickMarks;
                track.ThumbLength = 16;
            });
    }

    std::unique_ptr<TKSProgressBarVCL> Progress(std::int32_t max = 100, std::uint8_t orientation = 0,
        std::uint8_t smooth = 1)
    {
        // Unlike Track, the bounds stay 210 by 20 whatever the orientation; the progress bar cases
        // check values and properties, not geometry.
        return Make<TKSProgressBarVCL>(285, 300, TrackLength, 20, [&](TKSProgressBarVCL& bar) {
            bar.Max = max;
            bar.Orientation = orientation;
            bar.Smooth = smooth;
        });
    }

    static constexpr int TrackLength = 210;
    static constexpr int TrackThickness = 30;
};

// The cast is unchecked and holds only because the track bar's widget is a QSlider. The pointer is
// borrowed: it must not be used once the component is gone.
QSlider* SliderOf(const TKSTrackBarVCL& track) { return static_cast<QSlider*>(track.GetControl()->Widget()); }
QProgressBar* BarOf(const TKSProgressBarVCL& bar) { return static_cast<QProgressBar*>(bar.GetControl()->Widget()); }

using ProgressBarTest = SliderFixture;

TEST_F(ProgressBarTest, DoPositionReadsTheIncomingValue)
{
    auto bar = Progress();
    struct Case {
        const char* name;
        TData value;
        int expected;
    };
    auto integer = [](std::int32_t n) { TData d; MakeInteger(d, n); return d; };
    auto text = [](const char* s) { TData d; MakeText(d, s); return d; };
    const Case cases[] = {
        { "integer 40", integer(40), 40 },
        { "NULL", TData {}, 0 },
        { "text 75", text("75"), 75 },
        { "not a number", text("many"), 0 },
        { "above Max", integer(150), 100 },
        { "below 0", integer(-5), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from 50, a value no case expects. Without it, a call that did nothing
        // would pass the cases expecting 0, such as NULL and "many".
        bar->ProgressBar()->SetPosition(50);
        // doPosition takes its data by non-const reference, so it gets a copy and the table stays
        // const.
        TData data = c.value;
        bar->doPosition(data, 7);
        EXPECT_EQ(bar->ProgressBar()->Position(), c.expected);
        // The position is checked twice, in the control and in the Qt widget that draws it, so the
        // two cannot drift apart unnoticed.
        EXPECT_EQ(BarOf(*bar)->value(), c.expected);
    }
}

TEST_F(ProgressBarTest, DoPositionTakesOneItemOfAList)
{
    auto bar = Progress();
    TData second;
    MakeInteger(second, 30);
    TData first;
    MakeInteger(first, 20);
    // Chains two items through a plain pointer. Declaring second before first keeps the target
    // alive for as long as the item pointing at it.
    first.NextData = &second;
    bar->doPosition(first, 0);
    EXPECT_EQ(bar->ProgressBar()->Position(), 20);
    // The same variable is passed again on purpose: the first call shows 20 and moves the list on,
    // so this one finds 30.
    bar->doPosition(first, 0);
    EXPECT_EQ(bar->ProgressBar()->Position(), 30);
}

TEST_F(ProgressBarTest, MaxBelowZeroLeavesTheMinimumAtZero)
{
    // A Max of -5 gives the range 0..0 instead of pulling the minimum down with it, so the -3 sent
    // below also ends up as 0.
    auto bar = Progress(-5);
    EXPECT_EQ(bar->ProgressBar()->Min(), 0);
    EXPECT_EQ(bar->ProgressBar()->Max(), 0);
    TData data;
    MakeInteger(data, -3);
    bar->doPosition(data, 0);
    EXPECT_EQ(BarOf(*bar)->value(), 0);
}

TEST_F(ProgressBarTest, InitAppliesOrientationMaxAndSmooth)
{
    struct Case {
        std::uint8_t orientation;
        std::int32_t max;
        std::uint8_t smooth;
        Qt::Orientation expectedOrientation;
    };
    for (const Case& c : { Case { 0, 100, 1, Qt::Horizontal }, Case { 1, 50, 0, Qt::Vertical } }) {
        SCOPED_TRACE(c.max);
        auto bar = Progress(c.max, c.orientation, c.smooth);
        QProgressBar* widget = BarOf(*bar);
        EXPECT_EQ(widget->orientation(), c.expectedOrientation);
        EXPECT_EQ(widget->minimum(), 0);
        EXPECT_EQ(widget->maximum(), c.max);
        EXPECT_EQ(bar->ProgressBar()->Max(), c.max);
        EXPECT_EQ(widget->value(), 0);
        // The field is a byte and the control's property a bool: any non-zero value means smooth.
        EXPECT_EQ(bar->ProgressBar()->Smooth(), c.smooth != 0);
        EXPECT_FALSE(widget->isTextVisible());
    }
}

using TrackBarTest = SliderFixture;

TEST_F(TrackBarTest, TickSpacingComesFromTickCount)
{
    constexpr std::int32_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t high = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t min, max, tickCount;
        int frequency;
        int tickInterval;
    };
    // The expected spacing is the sizes of both bounds added together, divided by TickCount. For
    // 20..100 that is (20 + 100) / 10 = 12, where the distance of 80 would give 8. The widest
    // range adds up to 4294967295: halved it is 2147483647, and divided by 1 it is held at that
    // same 32-bit maximum. A count of -10 gives a frequency of -10, while the slider's interval
    // stays at 1.
    const Case cases[] = {
        { 0, 100, 10, 10, 10 },
        { -50, 50, 10, 10, 10 },
        { 20, 100, 10, 12, 12 },
        // No spacing to divide: the control keeps its own, a tick every unit.
        { 0, 100, 0, 1, 1 },
        // The spread of the widest range does not fit 32 bits before the division.
        { low, high, 2, high, high },
        { low, high, 1, high, high },
        { 0, 100, -10, -10, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " / " + std::to_string(c.tickCount));
        auto track = Track(c.min, c.max, c.tickCount);
        EXPECT_EQ(track->TrackBar()->Frequency(), c.frequency);
        EXPECT_EQ(SliderOf(*track)->tickInterval(), c.tickInterval);
    }
}

TEST_F(TrackBarTest, FixedStyleGivesTopTicksAndPositionTip)
{
    auto track = Track(0, 100, 10);
    const vcl::THandle handle = track->GetHandle();
    ASSERT_NE(handle, 0u);
    // Compares the whole style word, so a single bit gained or lost fails the test.
    EXPECT_EQ(static_cast<std::uint32_t>(win::GetWindowLongA(handle, vcl::GWL_STYLE)), 0x56001105u);
    EXPECT_EQ(static_cast<std::uint32_t>(win::GetWindowLongA(handle, vcl::GWL_EXSTYLE)), vcl::WS_EX_CONTROLPARENT);
    QSlider* slider = SliderOf(*track);
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(slider->tickPosition(), QSlider::TicksAbove);
    EXPECT_EQ(slider->tickInterval(), 10);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_EQ(slider->pageStep(), 30);
    EXPECT_FALSE(track->TrackBar()->DoubleBuffered());
    EXPECT_TRUE(track->TrackBar()->ParentColor());

    ShowForm();
    bool tipShown = false;
    // The callback runs while the drag is still in progress, the only time the tip can be seen;
    // the check after Drag returns expects it to be gone.
    Drag(slider, 45, 3, [&] {
        tipShown = QToolTip::isVisible();
        EXPECT_EQ(QToolTip::text().toStdString(), "45");
    });
    EXPECT_TRUE(tipShown);
    EXPECT_EQ(slider->value(), 45);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(TrackBarTest, TickMarksBelowThreeKeepTheLibraryStyle)
{
    struct Case {
        std::uint8_t tickMarks;
        QSlider::TickPosition position;
    };
    // Values past the fixed style's 3 leave the library's default.
    for (const Case& c : { Case { 0, QSlider::TicksBelow }, Case { 1, QSlider::TicksAbove },
             Case { 2, QSlider::TicksBothSides }, Case { 7, QSlider::TicksBelow } }) {
        // The cast makes the trace print a number; a std::uint8_t would be streamed as a
        // character.
        SCOPED_TRACE(int(c.tickMarks));
        auto track = Track(0, 100, 10, 0, 0, c.tickMarks);
        const auto style = static_cast<std::uint32_t>(win::GetWindowLongA(track->GetHandle(), vcl::GWL_STYLE));
        // This bit is the whole extended style in the fixed-style test, so its absence shows that
        // the fixed style was not used.
        EXPECT_EQ(win::GetWindowLongA(track->GetHandle(), vcl::GWL_EXSTYLE) & vcl::WS_EX_CONTROLPARENT, 0);
        // Our track bar always asks for the tip and a transparent background.
        EXPECT_EQ(style & (vcl::TBS_TOOLTIPS | vcl::TBS_TRANSPARENTBKGND), vcl::TBS_TOOLTIPS | vcl::TBS_TRANSPARENTBKGND);
        EXPECT_NE(style & vcl::TBS_AUTOTICKS, 0u);
        EXPECT_EQ(SliderOf(*track)->tickPosition(), c.position);
        EXPECT_EQ(SliderOf(*track)->tickInterval(), 10);
    }
}

TEST_F(TrackBarTest, InitFiresNothing)
{
    for (std::uint8_t orientation : { 0, 1 }) {
        SCOPED_TRACE(int(orientation));
        // Declared before the track bar so that it is destroyed after it, and the link never
        // points at a dead log.
        TPositionLog log;
        // Calls Make directly because the link has to be set up inside the callback. Orientation 1
        // matters here, since the start position is mirrored then: 20 becomes 80 in the control,
        // still without a report.
        auto track = Make<TKSTrackBarVCL>(285, 20, TrackLength, TrackThickness, [&](TKSTrackBarVCL& t) {
            t.Min = 0;
            t.Max = 100;
            t.Position = 20;
            t.TickCount = 10;
            t.TickMarks = 3;
            t.Orientation = orientation;
            // Linked before Init, with dispatch on: the starting state still reaches nobody.
            MakeLink<&TPositionLog::doRecord>(0, t.onChange, &log);
        });
        EXPECT_TRUE(log.Values.empty());
    }
}

TEST_F(TrackBarTest, DraggingAndKeysFireOnChange)
{
    auto track = Track(0, 100, 10);
    TPositionLog log;
    MakeLink<&TPositionLog::doRecord>(0, track->onChange, &log);
    ShowForm();

    QSlider* slider = SliderOf(*track);
    Drag(slider, 60);
    // Stops the test here if nothing was logged, because back() on an empty vector is undefined.
    ASSERT_FALSE(log.Values.empty());
    EXPECT_EQ(log.Values.back(), 60);
    EXPECT_EQ(track->TrackBar()->Position(), 60);

    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(log.Values.back(), 61);
    QTest::keyClick(slider, Qt::Key_PageDown);
    // Page Down lowers the value by the page step of 30: 61 - 30 = 31.
    EXPECT_EQ(log.Values.back(), 31);
}

TEST_F(TrackBarTest, DragTravelsThroughTheWindowProcedure)
{
    auto track = Track(0, 100, 10);
    TPositionLog log;
    MakeLink<&TPositionLog::doRecord>(0, track->onChange, &log);
    ShowForm();
    // Moves that never reach the slider's own procedure never reach the slider.
    vcl::TWndMethod saved = track->GetControl()->WindowProc;
    int moves = 0;
    // Takes the place of the control's window procedure and swallows mouse moves, while every
    // other message still goes to the saved one. The lambda refers to locals of this test, so it
    // must not stay installed after they are gone.
    track->GetControl()->WindowProc = [&](vcl::TMessage& message) {
        if (message.Msg == vcl::WM_MOUSEMOVE) {
            ++moves;
            return;
        }
        saved(message);
    };
    Drag(SliderOf(*track), 60);
    // Proves that the moves did arrive at the procedure; otherwise the empty log below could
    // simply mean that no drag took place.
    EXPECT_GT(moves, 0);
    EXPECT_TRUE(log.Values.empty());
    EXPECT_EQ(track->TrackBar()->Position(), 0);
    // Put back before the locals captured by the lambda go out of scope, as the control outlives
    // them.
    track->GetControl()->WindowProc = saved;
}

TEST_F(TrackBarTest, LinkedProgressBarFollowsEveryReport)
{
    auto track = Track(0, 100, 10);
    auto bar = Progress();
    MakeLink<&TKSProgressBarVCL::doPosition>(0, track->onChange, bar.get());
    ShowForm();
    Drag(SliderOf(*track), 60);
    EXPECT_EQ(bar->ProgressBar()->Position(), 60);
    // Position set by the program raises the change as well.
    track->TrackBar()->SetPosition(25);
    EXPECT_EQ(bar->ProgressBar()->Position(), 25);
}

TEST_F(TrackBarTest, VerticalIsMirroredAtInitAndInEveryReport)
{
    struct Case {
        std::int32_t min, max, position;
        int controlPosition;
    };
    // The control holds min + max - position: 0 + 100 - 20 = 80, -50 + 50 - 10 = -10 and 20 + 100
    // - 30 = 90. Applying the same sum again gives the original value back, which is what
    // ReportedPosition is checked for.
    for (const Case& c : { Case { 0, 100, 20, 80 }, Case { -50, 50, 10, -10 }, Case { 20, 100, 30, 90 } }) {
        SCOPED_TRACE(c.position);
        auto track = Track(c.min, c.max, 10, 1, c.position);
        EXPECT_EQ(track->TrackBar()->Position(), c.controlPosition);
        EXPECT_EQ(SliderOf(*track)->orientation(), Qt::Vertical);
        EXPECT_EQ(track->ReportedPosition(), c.position);
        // Turning the slider upright rebuilt its window: the fixed style gave way to the
        // library's, which still spaces automatic ticks by Frequency and shows the tip.
        const auto style = static_cast<std::uint32_t>(win::GetWindowLongA(track->GetHandle(), vcl::GWL_STYLE));
        // TBS_TOP is in the mask but not in the expected value, so the bit has to be clear.
        EXPECT_EQ(style & (vcl::TBS_AUTOTICKS | vcl::TBS_TOOLTIPS | vcl::TBS_TOP), vcl::TBS_AUTOTICKS | vcl::TBS_TOOLTIPS);
        EXPECT_EQ(SliderOf(*track)->tickPosition(), QSlider::TicksBelow);
        EXPECT_EQ(SliderOf(*track)->tickInterval(), track->TrackBar()->Frequency());
    }

    auto track = Track(0, 100, 10, 1, 20);
    TPositionLog log;
    MakeLink<&TPositionLog::doRecord>(0, track->onChange, &log);
    ShowForm();
    QSlider* slider = SliderOf(*track);
    // Control position 80 has its thumb in the lower part: the value counts from the bottom.
    EXPECT_GT(HandleRect(slider).center().y(), slider->height() / 2);

    // Drag aims at a control position, not a reported one: 30 in the control is reported as 0 +
    // 100 - 30 = 70.
    Drag(slider, 30);
    EXPECT_EQ(track->TrackBar()->Position(), 30);
    ASSERT_FALSE(log.Values.empty());
    EXPECT_EQ(log.Values.back(), 70);
    EXPECT_LT(HandleRect(slider).center().y(), slider->height() / 2);

    // Up moves the thumb up, towards the top's 100.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Up);
    // One step up lowers the control from 30 to 29, so the report rises from 70 to 71.
    EXPECT_EQ(track->TrackBar()->Position(), 29);
    EXPECT_EQ(log.Values.back(), 71);
}

TEST_F(TrackBarTest, LibraryTrackBarShowsNoPositionTip)
{
    // Uses the library's control directly, without the component around it, as the counterpart to
    // the tip shown in the fixed-style test.
    vcl::TTrackBar track(form.get());
    track.SetParent(form.get());
    track.SetBounds(10, 10, 210, 30);
    track.SetMax(100);
    ShowForm();
    auto* slider = static_cast<QSlider*>(track.Widget());
    // Starts as true, so the test passes only if the callback ran during the drag and saw no tip.
    bool tipShown = true;
    Drag(slider, 50, 3, [&] { tipShown = QToolTip::isVisible(); });
    EXPECT_EQ(track.Position(), 50);
    EXPECT_FALSE(tipShown);
}

TEST_F(TrackBarTest, RangeKeepsThePositionWithin)
{
    vcl::TTrackBar track(form.get());
    track.SetParent(form.get());
    std::vector<int> changes;
    // Reads the position back from the control, so the log also shows that it is already updated
    // when the event is raised.
    track.OnChange = [&](vcl::TObject*) { changes.push_back(track.Position()); };
    track.SetMax(100);
    track.SetPosition(70);
    track.SetMax(50);
    // A minimum above the current maximum pushes the maximum up with it: 0..50 becomes 60..60, and
    // the position moves from 50 to 60.
    track.SetMin(60);
    track.SetPosition(70);
    EXPECT_EQ(track.Min(), 60);
    EXPECT_EQ(track.Max(), 60);
    EXPECT_EQ(track.Position(), 60);
    // Three entries for five calls: SetMax(100) leaves the position at 0, and the last
    // SetPosition(70) is held at 60, where it already was, so neither raises a change.
    EXPECT_EQ(changes, (std::vector<int> { 70, 50, 60 }));
    EXPECT_EQ(static_cast<QSlider*>(track.Widget())->value(), 60);
}

} // namespace
} // namespace kesto::visualtest

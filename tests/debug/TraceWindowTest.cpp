// The shared trace window: where it opens, what its tool bar does, and what it keeps in the
// registry between runs.

#include "tests/debug/DebugFixture.h"
#include "tests/support/DataMakers.h"
#include "tests/support/DoubleSizeIcon.h"

#include "platform/vcl/Application.h"
#include "components/logic/ksStoredPlace.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Monitors.h"
#include "platform/vcl/Form.h"
#include "platform/kol/ListBox.h"
#include "platform/qt/QtSupport.h"
#include "platform/win/Win32.h"
#include "platform/kol/StrList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QTimer>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace kesto::debugtest {
namespace {

using testsupport::IntegerData;
using testsupport::TextData;

// The defaulted comparison lets a test check a whole place in one EXPECT_EQ, so a failure shows
// all four numbers together, not just the first that differs.
struct TGeometry {
    int left, top, width, height;
    bool operator==(const TGeometry&) const = default;
};

// GoogleTest prints a failed comparison through this operator; the default place reads as "20,105
// 400x80". Without it a failure would show only raw bytes.
std::ostream& operator<<(std::ostream& out, const TGeometry& g)
{
    return out << g.left << "," << g.top << " " << g.width << "x" << g.height;
}

// Reads the form's own properties and not the Qt widget's, so the numbers are in the same terms as
// the ones a test sets through SetLeft or SetWidth.
TGeometry GeometryOf(const kol::TForm& form)
{
    return { form.Left(), form.Top(), form.Width(), form.Height() };
}

// The widths a list of client width w gets when nothing is stored.
std::vector<int> DefaultWidths(int w)
{
    // Integer division leaves its remainders to the last column, so the four widths add up to w
    // exactly. For w = 390: name is min(80, 97) = 80, value 310 / 3 = 103, type 207 / 2 = 103, and
    // count takes the remaining 104. Below w = 320 the name column gets a quarter instead of 80.
    int const name = std::min(80, w / 4);
    int const value = (w - name) / 3;
    int const type = (w - name - value) / 2;
    return { name, value, type, w - name - value - type };
}

// Nothing is opened in a set-up step: each test calls Open itself, so that it can first write a
// key file, change the environment or block the path the window will read.
class TraceWindow : public TFreshProgram {
protected:
    // A logSize of 0 gives rows without a log. The two point names become rows 0 and 1 of the
    // list, in that order, and the tests below count on it.
    void Open(int logSize = 0)
    {
        InitTracer(tracer, "DebugWEPoint", "DebugVDPoint", "", logSize);
        // Joins source to the tracer's handler, so that a later Send travels the same way as data
        // from a real point. The wait for exposure that follows matters for the mouse tests:
        // before the window is shown and laid out, rows and buttons have no dependable position to
        // click.
        MakeLink<&TKSDebug::doTrace>(0, source, &tracer);
        ASSERT_NE(DebugWindow().Window(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window().Widget()));
    }

    // The value shows up in row 0, the row of the first name given in Open.
    void Send(TData value) { FireData(source, value); }

    // A click of the mouse on a row, the way a person selects it.
    static void SelectRow(int row)
    {
        // The list's widget is a QTreeWidget underneath. Item rectangles are in the coordinates of
        // its viewport, so the click must go to the viewport; sent to the view itself it would be
        // off by the frame and the header.
        auto* view = static_cast<QTreeWidget*>(List().Widget());
        const QRect rect = view->visualItemRect(view->topLevelItem(row));
        // A row without a visible rectangle has no point to click, and its centre would land on
        // some other place.
        ASSERT_FALSE(rect.isEmpty()) << "row " << row << " is out of sight";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        ASSERT_EQ(List().SelectedIndex(), row);
    }

    // The button gets a real mouse event, not a call of its handler, so the tests also cover how
    // the tool bar tells the mouse buttons apart.
    static void ClickButton(int button, Qt::MouseButton mouse = Qt::LeftButton)
    {
        QWidget* widget = DebugWindow().ToolBar()->ButtonWidget(button);
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, mouse);
    }

    // The window's close box, as the window system asks for it.
    static void CloseBox() { Window().Widget()->windowHandle()->close(); }

    // Declared before source and so destroyed after it: the link Open makes to this tracer is gone
    // before the tracer is.
    TKSDebug tracer;
    TPointLink source;
};

TEST_F(TraceWindow, FirstRunOpensAtTheDefaultsAsAToolWindowThatStaysOnTop)
{
    Open();
    EXPECT_EQ(Window().Caption(), "Debug");
    EXPECT_EQ(GeometryOf(Window()), (TGeometry { 20, 105, 400, 80 }));
    EXPECT_TRUE(Window().Visible());

    const Qt::WindowFlags flags = Window().Widget()->windowFlags();
    // Qt::Tool is made of several bits, one of which every ordinary window has too. The type must
    // therefore be masked out and compared; a plain test of flags & Qt::Tool would pass for other
    // kinds of window.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // The emulated style words are checked next to the Qt flags because the two are separate views
    // of one window and have to agree: a resizable frame with a close box but no minimize or
    // maximize box.
    EXPECT_EQ(Window().Style(), vcl::WS_CAPTION | vcl::WS_SYSMENU | vcl::WS_THICKFRAME);
    EXPECT_EQ(Window().ExStyle(), vcl::WS_EX_TOOLWINDOW);
}

TEST_F(TraceWindow, FirstRunSharesTheListWidthOutAmongTheColumns)
{
    Open();
    std::vector<std::string> captions;
    for (int column = 0; column < List().ColumnCount(); ++column)
        captions.push_back(List().ColumnCaption(column));
    EXPECT_EQ(captions, (std::vector<std::string> { "Name", "Value", "Type", "Count" }));

    int const w = List().ClientWidth();
    // The list fills the window below the tool bar, inside its own frame.
    EXPECT_LE(w, 400);
    // How thick the frame is depends on the widget style, so up to 19 pixels are allowed for it.
    // The expected columns are worked out from the measured w and not from 400.
    EXPECT_GT(w, 380);
    EXPECT_EQ(ColumnWidths(), DefaultWidths(w));
    EXPECT_EQ(List().Widget()->geometry().top(), TDebugWindow::ToolBarHeight);
}

TEST_F(TraceWindow, AtTheDefaultWidthsTheRowNamesShowWhole)
{
    Open();
    // The small dialog font of the form's controls: the widths were shared out for it.
    auto* view = static_cast<QTreeWidget*>(List().Widget());
    EXPECT_EQ(view->font().pointSize(), 8);
    // An item view elides what its cell, less the text margin on each side, cannot hold.
    int const margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    for (int row = 0; row < view->topLevelItemCount(); ++row) {
        const QString name = view->topLevelItem(row)->text(TDebugWindow::ColName);
        SCOPED_TRACE(name.toStdString());
        EXPECT_LE(view->fontMetrics().horizontalAdvance(name) + margins, view->columnWidth(TDebugWindow::ColName));
    }
    // Keeps the loop above honest: with an empty list it would have checked nothing and still
    // passed.
    EXPECT_EQ(view->topLevelItemCount(), 2);
}

TEST_F(TraceWindow, AClickInAnyCellSelectsTheWholeRow)
{
    Open();
    auto* view = static_cast<QTreeWidget*>(List().Widget());
    QTreeWidgetItem* row = view->topLevelItem(1);
    // The Count cell is used because it is the farthest from the name. A view that selected single
    // cells, or reacted only to the first column, would fail here.
    const QRect count = view->visualRect(view->indexFromItem(row, TDebugWindow::ColCount));
    ASSERT_FALSE(count.isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, count.center());

    EXPECT_EQ(List().SelectedIndex(), 1);
    // True only when every column of the row is selected, which the index checked above does not
    // show by itself.
    EXPECT_TRUE(view->selectionModel()->isRowSelected(1, QModelIndex()));
}

TEST_F(TraceWindow, TheToolBarHasOurThreeImagesAndTheirTooltips)
{
    Open();
    kol::TToolBar& bar = *DebugWindow().ToolBar();
    EXPECT_EQ(bar.Height(), TDebugWindow::ToolBarHeight);
    ASSERT_EQ(bar.ButtonCount(), 3);
    const std::array<const char*, 3> hints { "Popup window", "Show log", "Copy to clipboard" };
    for (int i = 0; i < 3; ++i) {
        // The hint is checked twice, as the tool bar reports it and as the real button shows it,
        // since the first could be right while the person sees nothing.
        EXPECT_EQ(bar.Hint(i), hints[static_cast<std::size_t>(i)]);
        auto* button = qobject_cast<QToolButton*>(bar.ButtonWidget(i));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip().toStdString(), hints[static_cast<std::size_t>(i)]);
        EXPECT_EQ(button->iconSize(), QSize(16, 16));
        EXPECT_FALSE(button->icon().isNull()) << "image " << i;
    }
    // Each image has its double-size drawing, for a trace window on a screen at scale 2.
    for (const char* name : { "DB1", "DB2", "DB3" })
        EXPECT_TRUE(testsupport::HasItsDoubleSize(win::IconOf(win::LoadIconA(win::HInstance, name)), 16)) << name;
}

// One key file and what the window must make of it. The file is given as raw text, so that it can
// hold lines a save would never produce.
struct StoredCase {
    const char* name;
    const char* file;
    TGeometry geometry;
    // Stored column widths in order; 0 where the default applies.
    std::array<int, 4> columns;
};

// Test lists and failures name the case.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

// Takes both the fixture's helpers and the parameter, so each case runs against a fresh program
// with its own key file.
class StoredValues : public TraceWindow, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValues, GiveTheGeometryAndColumnWidths)
{
    // Must come before Open: the stored values are read when the window is made, and a file
    // written later would change nothing.
    WriteKeyFile(GetParam().file);
    Open();
    EXPECT_EQ(GeometryOf(Window()), GetParam().geometry);

    // Each default takes its share of what the columns before it left.
    int remaining = List().ClientWidth();
    std::vector<int> expected;
    // A stored width changes what the later columns share. With w = 398 and a type width of 50:
    // name 80 leaves 318, value 106 leaves 212, type 50 leaves 162, and count gets all 162 instead
    // of 106.
    const std::array<int, 4> divisors { 4, 3, 2, 1 };
    for (std::size_t i = 0; i < 4; ++i) {
        int width = GetParam().columns[i];
        if (width == 0)
            width = i == 0 ? std::min(80, remaining / 4) : remaining / divisors[i];
        // The width is cut to zero only in the result, while the subtraction below uses the uncut
        // one. A name of 1000 in a list of 398 leaves -602; value comes to -200, type to -201 and
        // count to -201, so all three are shown as 0.
        expected.push_back(std::max(width, 0));
        remaining -= width;
    }
    EXPECT_EQ(ColumnWidths(), expected);
}

// Dwords are hexadecimal and read as signed numbers: 12c is 300, 96 is 150, fffffffb is -5. A
// negative position is kept, since most of the window is still in sight, but a width of zero
// counts as not stored. A value of another type, or a line with no type such as Top=30, gives way
// to its default without touching its neighbours.
INSTANTIATE_TEST_SUITE_P(TraceWindow, StoredValues,
    ::testing::Values(StoredCase { "WidthZeroIsAbsent", "Width=dword:00000000\n", { 20, 105, 400, 80 }, { 0, 0, 0, 0 } },
        StoredCase { "StoredTypeWidthIsUsed", "wType=dword:00000032\n", { 20, 105, 400, 80 }, { 0, 0, 50, 0 } },
        StoredCase { "AllStored",
            "Left=dword:0000000a\nTop=dword:0000000b\nWidth=dword:0000012c\nHeight=dword:00000096\n"
            "wName=dword:00000028\nwValue=dword:00000064\nwType=dword:0000003c\nwCount=dword:00000046\n",
            { 10, 11, 300, 150 }, { 40, 100, 60, 70 } },
        StoredCase { "NegativePosition", "Left=dword:fffffffb\nTop=dword:fffffff6\n", { -5, -10, 400, 80 },
            { 0, 0, 0, 0 } },
        StoredCase { "OtherTypesAreAbsent", "Left=sz:30\nTop=hex:1e,00,00,00\nWidth=dword:0000012c\n",
            { 20, 105, 300, 80 }, { 0, 0, 0, 0 } },
        StoredCase { "ADamagedLineCostsOnlyItsValue", "Width=dword:0000012c\nTop=30\nwType=dword:00000032\n",
            { 20, 105, 300, 80 }, { 0, 0, 50, 0 } },
        StoredCase { "ANameWiderThanTheListLeavesNothing", "wName=dword:000003e8\n", { 20, 105, 400, 80 },
            { 1000, 0, 0, 0 } }));

// A stored place and size as they may be found: far off the screens, at their edges, on
// a monitor removed since, or numbers no window can have.
struct PlaceCase {
    const char* name;
    // The key file, for the work area `a` the window should end up on.
    std::string (*file)(const win::TWorkArea& a);
    // A function and not a fixed value, because the right answer depends on the monitor of the
    // machine the test runs on. Lambdas that capture nothing convert to this pointer type.
    TGeometry (*expected)(const win::TWorkArea& a);
    // Stored column widths that are not sane: the widths they give; none for the defaults.
    std::optional<std::array<int, 4>> columns = std::nullopt;
    // A second monitor right of `a`, there when the place was stored; still there or not.
    enum { OneMonitor, SecondMonitor, SecondMonitorRemoved } monitors = OneMonitor;
    // In a list narrower than four of the header's smallest sections, the header has the
    // last word on the widths.
    bool narrow = false;
};

// Without this overload GoogleTest would print the bytes of the struct, which are mostly addresses
// and differ from run to run.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// Takes 64 bits so that callers can pass negative numbers and sums of screen coordinates alike.
// The narrowing keeps the low 32 bits: -1 is written as ffffffff and -5000 as ffffec78, the form
// in which a saved negative place stands in the file.
std::string Dword(const char* name, std::int64_t value)
{
    // Eight digits and the terminating zero; a 32-bit number never needs more.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return std::string(name) + "=dword:" + digits + "\n";
}

// Touches the right edge of the first without a gap: beside a monitor at 0,0 of 1920x1080 it
// starts at 1920,0. A place just past the first monitor is therefore on the second.
win::TWorkArea SecondMonitorOf(const win::TWorkArea& a)
{
    return { a.Left + a.Width, a.Top, 1024, 768 };
}

class StoredPlace : public TraceWindow, public ::testing::WithParamInterface<PlaceCase> {
protected:
    void TearDown() override
    {
        // The work areas set by a test are shared by the whole process. Clearing them here and not
        // at the end of the test body means it also happens after a failed assertion, so made-up
        // monitors do not leak into later tests.
        win::SetMonitorWorkAreasForTests({});
        TraceWindow::TearDown();
    }
};

TEST_P(StoredPlace, OpensAWindowThatIsMappedOnAScreenAndFitsIt)
{
    // Read before anything is replaced, so a is a monitor that really exists and the window can be
    // mapped on it.
    const std::vector<win::TWorkArea> real = win::MonitorWorkAreas();
    ASSERT_FALSE(real.empty());
    const win::TWorkArea a = real.front();
    if (GetParam().monitors != PlaceCase::OneMonitor)
        win::SetMonitorWorkAreasForTests({ a, SecondMonitorOf(a) });
    WriteKeyFile(GetParam().file(a));
    // The monitor goes after its place was stored and before the window is made. With a at 0,0 and
    // 1920 wide, the stored left of 2020 now lies off every screen, and the window is expected at
    // 1920 - 400 = 1520 with its top unchanged.
    if (GetParam().monitors == PlaceCase::SecondMonitorRemoved)
        win::SetMonitorWorkAreasForTests({ a });
    Open();

    const TGeometry shown = GeometryOf(Window());
    EXPECT_EQ(shown, GetParam().expected(a));
    EXPECT_TRUE(Window().Widget()->isVisible());
    EXPECT_TRUE(Window().Widget()->windowHandle()->isExposed()) << "mapped";
    // On one of the monitors there are, and no bigger than it.
    const win::TWorkArea on = GetParam().monitors == PlaceCase::SecondMonitor ? SecondMonitorOf(a) : a;
    const QRect area(on.Left, on.Top, on.Width, on.Height);
    const QRect window(shown.left, shown.top, shown.width, shown.height);
    // Rectangles that do not meet give an empty intersection of width 0, so a window fully off the
    // screen fails the two checks below. These general rules hold for every case, whatever exact
    // place it expects.
    const QRect visible = window.intersected(area);
    EXPECT_GE(visible.width(), MinVisiblePart) << shown;
    EXPECT_GE(visible.height(), MinVisiblePart) << shown;
    EXPECT_LE(shown.width, on.Width);
    EXPECT_LE(shown.height, on.Height);
    EXPECT_GE(shown.width, MinPlaceWidth);
    EXPECT_GE(shown.height, MinPlaceHeight);

    const std::vector<int> widths = ColumnWidths();
    // Three kinds of case: odd stored widths have an exact expected result, a narrow window has
    // its widths left unchecked, and the others must show the defaults. Negative stored widths
    // belong to the last kind, as they count as not stored.
    if (GetParam().columns) {
        EXPECT_EQ(widths, std::vector<int>(GetParam().columns->begin(), GetParam().columns->end()));
    } else if (!GetParam().narrow) {
        EXPECT_EQ(widths, DefaultWidths(List().ClientWidth()));
    }
}

// The cases come from a few rules. A negative size gives the default, a tiny one grows to the
// minimum, and a huge one shrinks to the work area. A place that leaves at least MinVisiblePart in
// sight is kept; one pixel less and the whole window is moved inside. On a screen 1920 wide, a
// left of 100000 becomes 1520. Each "JustEnough" case has an "APixelTooLittle" partner, so both
// sides of the limit are pinned.
INSTANTIATE_TEST_SUITE_P(TraceWindow, StoredPlace,
    ::testing::Values(
        PlaceCase { "ASizeBiggerThanTheScreen",
            [](const win::TWorkArea&) { return Dword("Width", 0x7fff) + Dword("Height", 0x7fff); },
            [](const win::TWorkArea& a) { return TGeometry { a.Left, a.Top, a.Width, a.Height }; } },
        PlaceCase { "ANegativeWidth", [](const win::TWorkArea&) { return Dword("Width", -1); },
            [](const win::TWorkArea&) { return TGeometry { 20, 105, 400, 80 }; } },
        PlaceCase { "ANegativeHeight", [](const win::TWorkArea&) { return Dword("Height", -1); },
            [](const win::TWorkArea&) { return TGeometry { 20, 105, 400, 80 }; } },
        PlaceCase { "ASizeTooSmallToSee", [](const win::TWorkArea&) { return Dword("Width", 3) + Dword("Height", 2); },
            [](const win::TWorkArea&) { return TGeometry { 20, 105, MinPlaceWidth, MinPlaceHeight }; },
            std::nullopt, PlaceCase::OneMonitor, true },
        PlaceCase { "FarLeft", [](const win::TWorkArea&) { return Dword("Left", -5000); },
            [](const win::TWorkArea& a) { return TGeometry { a.Left, 105, 400, 80 }; } },
        PlaceCase { "FarRight", [](const win::TWorkArea&) { return Dword("Left", 100000); },
            [](const win::TWorkArea& a) { return TGeometry { a.Left + a.Width - 400, 105, 400, 80 }; } },
        PlaceCase { "FarUp", [](const win::TWorkArea&) { return Dword("Top", -5000); },
            [](const win::TWorkArea& a) { return TGeometry { 20, a.Top, 400, 80 }; } },
        PlaceCase { "FarDown", [](const win::TWorkArea&) { return Dword("Top", 100000); },
            [](const win::TWorkArea& a) { return TGeometry { 20, a.Top + a.Height - 80, 400, 80 }; } },
        PlaceCase { "AllFourAtTheLargestNumber",
            [](const win::TWorkArea&) {
                // The largest signed 32-bit number for all four: a right edge computed as left
                // plus width in 32 bits would overflow. The expected result is still the full work
                // area.
                return Dword("Left", 0x7fffffff) + Dword("Top", 0x7fffffff) + Dword("Width", 0x7fffffff)
                    + Dword("Height", 0x7fffffff);
            },
            [](const win::TWorkArea& a) { return TGeometry { a.Left, a.Top, a.Width, a.Height }; } },
        PlaceCase { "JustEnoughOnTheRightEdge",
            [](const win::TWorkArea& a) { return Dword("Left", a.Left + a.Width - MinVisiblePart); },
            [](const win::TWorkArea& a) { return TGeometry { a.Left + a.Width - MinVisiblePart, 105, 400, 80 }; } },
        PlaceCase { "APixelTooLittleOnTheRightEdge",
            [](const win::TWorkArea& a) { return Dword("Left", a.Left + a.Width - MinVisiblePart + 1); },
            [](const win::TWorkArea& a) { return TGeometry { a.Left + a.Width - 400, 105, 400, 80 }; } },
        PlaceCase { "JustEnoughOnTheLeftEdge",
            [](const win::TWorkArea& a) { return Dword("Left", a.Left - 400 + MinVisiblePart); },
            [](const win::TWorkArea& a) { return TGeometry { a.Left - 400 + MinVisiblePart, 105, 400, 80 }; } },
        PlaceCase { "APixelTooLittleOnTheLeftEdge",
            [](const win::TWorkArea& a) { return Dword("Left", a.Left - 400 + MinVisiblePart - 1); },
            [](const win::TWorkArea& a) { return TGeometry { a.Left, 105, 400, 80 }; } },
        PlaceCase { "JustEnoughOnTheBottomEdge",
            [](const win::TWorkArea& a) { return Dword("Top", a.Top + a.Height - MinVisiblePart); },
            [](const win::TWorkArea& a) { return TGeometry { 20, a.Top + a.Height - MinVisiblePart, 400, 80 }; } },
        PlaceCase { "APixelTooLittleOnTheBottomEdge",
            [](const win::TWorkArea& a) { return Dword("Top", a.Top + a.Height - MinVisiblePart + 1); },
            [](const win::TWorkArea& a) { return TGeometry { 20, a.Top + a.Height - 80, 400, 80 }; } },
        PlaceCase { "OnASecondMonitor",
            [](const win::TWorkArea& a) { return Dword("Left", a.Left + a.Width + 100) + Dword("Top", a.Top + 50); },
            [](const win::TWorkArea& a) { return TGeometry { a.Left + a.Width + 100, a.Top + 50, 400, 80 }; },
            std::nullopt, PlaceCase::SecondMonitor },
        PlaceCase { "OnAMonitorRemovedSince",
            [](const win::TWorkArea& a) { return Dword("Left", a.Left + a.Width + 100) + Dword("Top", a.Top + 50); },
            [](const win::TWorkArea& a) { return TGeometry { a.Left + a.Width - 400, a.Top + 50, 400, 80 }; },
            std::nullopt, PlaceCase::SecondMonitorRemoved },
        PlaceCase { "ANameColumnAtTheLargestNumber", [](const win::TWorkArea&) { return Dword("wName", 0x7fffffff); },
            [](const win::TWorkArea&) { return TGeometry { 20, 105, 400, 80 }; },
            std::array<int, 4> { MaxColumnWidth, 0, 0, 0 } },
        PlaceCase { "EveryColumnAtTheLargestNumber",
            [](const win::TWorkArea&) {
                // Each column is limited by itself to MaxColumnWidth and not to what the list has
                // left, so together they may be far wider than the list.
                return Dword("wName", 0x7fffffff) + Dword("wValue", 0x7fffffff) + Dword("wType", 0x7fffffff)
                    + Dword("wCount", 0x7fffffff);
            },
            [](const win::TWorkArea&) { return TGeometry { 20, 105, 400, 80 }; },
            std::array<int, 4> { MaxColumnWidth, MaxColumnWidth, MaxColumnWidth, MaxColumnWidth } },
        PlaceCase { "NegativeColumnsGetTheirDefaults",
            [](const win::TWorkArea&) {
                // Read as signed, these are below zero and count as absent. The case names no
                // widths of its own, so the test compares with the defaults.
                return Dword("wName", -1) + Dword("wValue", -1) + Dword("wType", -1) + Dword("wCount", -1);
            },
            [](const win::TWorkArea&) { return TGeometry { 20, 105, 400, 80 }; } }));

TEST_F(TraceWindow, ClosingHidesAndSavesAndTheNextWindowRestores)
{
    Open();
    // All the numbers set here differ from the defaults, so a window that opened with its defaults
    // again could not pass for one that was restored.
    Window().SetLeft(33);
    Window().SetTop(44);
    Window().SetWidth(300);
    Window().SetHeight(120);
    const std::vector<int> widths { 50, 60, 70, 80 };
    for (int column = 0; column < 4; ++column)
        List().SetColumnWidth(column, widths[static_cast<std::size_t>(column)]);

    CloseBox();
    EXPECT_FALSE(Window().Visible());
    ASSERT_TRUE(Window().Alive()) << "the close is refused: the window only hides";
    EXPECT_EQ(Stored("Left"), 33u);
    EXPECT_EQ(Stored("Height"), 120u);
    EXPECT_EQ(Stored("wCount"), 80u);

    // Drops the window object, so the tracer made next has to build a new one, which reads the key
    // the close has just written.
    DebugWindow().ResetForTests();
    TKSDebug next;
    InitTracer(next, "Again");
    EXPECT_EQ(GeometryOf(Window()), (TGeometry { 33, 44, 300, 120 }));
    EXPECT_EQ(ColumnWidths(), widths);
}

TEST_F(TraceWindow, ARoundTripGivesBackTheSameNumbers)
{
    Open();
    const TGeometry first = GeometryOf(Window());
    // Taken before the close: these are the numbers a person saw, and the second window must show
    // the same ones.
    const std::vector<int> firstWidths = ColumnWidths();
    CloseBox();
    const std::string saved = ReadKeyFile();

    DebugWindow().ResetForTests();
    TKSDebug next;
    InitTracer(next, "Again");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window().Widget()));
    EXPECT_EQ(GeometryOf(Window()), first);
    EXPECT_EQ(ColumnWidths(), firstWidths);
    CloseBox();
    // Comparing the whole text catches a slow drift, such as a frame or title bar added to the
    // place at each save, which would move the window a little further with every run.
    EXPECT_EQ(ReadKeyFile(), saved) << "closing again without a change writes the same";
}

TEST_F(TraceWindow, NothingShowsTheWindowAgainInThatRun)
{
    Open();
    CloseBox();
    TKSDebug later;
    InitTracer(later, "Later");
    EXPECT_FALSE(Window().Visible());
    // The later tracer still gets its row, added after the existing ones; only the showing of the
    // window is left out.
    EXPECT_EQ(Names(), (std::vector<std::string> { "DebugWEPoint", "DebugVDPoint", "Later" }));
    Send(IntegerData(3));
    EXPECT_EQ(Cell(0, TDebugWindow::ColValue), "3") << "the hidden window still takes traces";
}

TEST_F(TraceWindow, AWindowThatGoesWithoutBeingClosedWritesNothing)
{
    const std::string before = "Left=dword:0000000a\nTop=dword:0000000b\n";
    WriteKeyFile(before);
    Open();
    // Moves the window and changes a column, so that a save would be bound to alter the file. An
    // unchanged file then proves that nothing was written.
    Window().SetLeft(200);
    List().SetColumnWidth(0, 33);
    Send(TextData("x"));
    // The window goes without a close event here. Saving belongs to the close and not to the
    // destruction, so the new place is lost on purpose.
    DebugWindow().ResetForTests();
    EXPECT_EQ(ReadKeyFile(), before);
}

TEST_F(TraceWindow, ClosingTheMainWindowEndsTheLoopWithoutAskingTheTraceWindow)
{
    const std::string before = "Left=dword:0000000a\n";
    WriteKeyFile(before);
    Open();
    Window().SetLeft(200);
    // Starts from a clean application, so that the form created next is the main one, whose
    // closing ends the loop.
    vcl::Application().ResetForTests();
    vcl::TForm* mainForm = vcl::Application().CreateForm();
    // A timer of zero fires only once Run has its event loop going, so the form is closed from
    // inside the loop, as a person would do it.
    QTimer::singleShot(0, [mainForm] { mainForm->Widget()->close(); });
    vcl::Application().Run();

    EXPECT_TRUE(vcl::Application().Terminated());
    EXPECT_TRUE(Window().Visible()) << "the end of the loop does not close the trace window";
    EXPECT_EQ(ReadKeyFile(), before);
    // The application is reset before the form is deleted, so it is not left holding a form that
    // no longer exists.
    vcl::Application().ResetForTests();
    delete mainForm;
}

TEST_F(TraceWindow, APlaceThatCannotBeWrittenGivesTheDefaultsAndSavesNothing)
{
    // Root may write anywhere; a file standing where a folder should be stops everyone.
    QTemporaryDir blocked;
    const QString wall = blocked.path() + "/wall";
    {
        // Opening for writing creates the empty file, and the inner block closes it again. No
        // folder can be made below a regular file, so the path set next cannot come into being.
        QFile file(wall);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    qputenv("XDG_CONFIG_HOME", (wall + "/config").toUtf8());
    Open();
    EXPECT_EQ(GeometryOf(Window()), (TGeometry { 20, 105, 400, 80 }));
    CloseBox();
    EXPECT_FALSE(Window().Visible());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(KeyFile())));
}

TEST_F(TraceWindow, ADirectoryWhereTheFileShouldBeGivesTheDefaultsAndStays)
{
    // Creates a folder at the exact path of the key file, so neither reading nor saving can treat
    // it as one.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(KeyFile())));
    Open();
    EXPECT_EQ(GeometryOf(Window()), (TGeometry { 20, 105, 400, 80 }));
    CloseBox();
    EXPECT_TRUE(QFileInfo(QString::fromStdString(KeyFile())).isDir());
}

TEST_F(TraceWindow, ALockThatCannotBeTakenNeitherKeepsTheCloseWaitingNorChangesTheFile)
{
    const std::string before = "Left=dword:0000000a\n";
    WriteKeyFile(before);
    // A left-over lock no save can remove.
    const QString lock = QString::fromStdString(KeyFile()) + ".lock";
    // A folder in place of the lock file, and not an empty one: neither removing a file nor
    // removing an empty folder gets rid of it, so the lock stays taken for the whole test.
    ASSERT_TRUE(QDir().mkpath(lock + "/inside"));
    Open();
    Window().SetLeft(200);
    CloseBox();
    EXPECT_FALSE(Window().Visible());
    // Checked straight after the close, before the event loop runs again: one save is still
    // pending, so the close handed it over and returned.
    EXPECT_EQ(win::TRegistryKey::WaitingSaves(), 1) << "the close waited for the lock";

    QElapsedTimer clock;
    clock.start();
    // The pending save needs the event loop to go on, which qWait keeps running; a plain sleep
    // would not. The time limit only stops the test from hanging if the save is never given up.
    while (win::TRegistryKey::WaitingSaves() > 0 && clock.elapsed() < 4 * win::TRegistryKey::LockWaitMs)
        QTest::qWait(10);
    EXPECT_EQ(win::TRegistryKey::WaitingSaves(), 0) << "the save is given up in time";
    EXPECT_EQ(ReadKeyFile(), before);
    QDir(lock).removeRecursively();
}

TEST_F(TraceWindow, ShowLogOpensASnapshotOfTheSelectedRowsLog)
{
    Open(3);
    // A fixed clock makes the log lines predictable: each of them starts with 08:00:01.
    tracer.Clock = [] { return win::TSystemTime { 2024, 1, 1, 8, 0, 1, 0 }; };
    // Four values into a log that holds three: the first is pushed out, and 2, 3 and 4 remain,
    // oldest first.
    for (int i = 1; i <= 4; ++i)
        Send(IntegerData(i));
    SelectRow(0);
    ClickButton(TDebugWindow::BtnShowLog);

    ASSERT_EQ(DebugWindow().LogWindowCount(), 1);
    // Held as a reference because LogWindow and LogList give the newest log window. After the
    // second click this still names the first one.
    kol::TForm& log = *DebugWindow().LogWindow();
    EXPECT_EQ(log.Caption(), "Log");
    EXPECT_TRUE(log.Visible());
    EXPECT_EQ(log.Width(), Window().Width());
    EXPECT_EQ(log.Height(), Window().Height());
    kol::TListBox& lines = *DebugWindow().LogList();
    std::vector<std::string> shown;
    for (int i = 0; i < lines.Count(); ++i)
        shown.push_back(lines.Items(i));
    EXPECT_EQ(shown,
        (std::vector<std::string> { "08:00:01 Type = 1 : 2", "08:00:01 Type = 1 : 3", "08:00:01 Type = 1 : 4" }));

    Send(IntegerData(5));
    EXPECT_EQ(lines.Count(), 3) << "a log window does not follow later traces";
    ClickButton(TDebugWindow::BtnShowLog);
    EXPECT_EQ(DebugWindow().LogWindowCount(), 2) << "each click opens another";
    EXPECT_TRUE(log.Visible()) << "earlier log windows stay open";
    // Value 5 has pushed out 2, so the new snapshot holds 3, 4 and 5, with 5 at index 2.
    EXPECT_EQ(DebugWindow().LogList()->Items(2), "08:00:01 Type = 1 : 5");
}

TEST_F(TraceWindow, ShowLogNeedsASelectedRowThatHasALog)
{
    struct Case {
        const char* name;
        std::int32_t logSize;
        bool select;
    };
    // Each case lacks just one of the two conditions: the first has a selected row but no log, the
    // second a log but no selection.
    for (const Case& c : { Case { "no log", 0, true }, Case { "no selection", 3, false } }) {
        // Each round needs a new window: a row or a selection left from the one before would
        // change what the click finds.
        DebugWindow().ResetForTests();
        TKSDebug probe;
        InitTracer(probe, "P", "", "", c.logSize);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window().Widget()));
        if (c.select)
            SelectRow(0);
        ClickButton(TDebugWindow::BtnShowLog);
        EXPECT_EQ(DebugWindow().LogWindowCount(), 0) << c.name;
    }
}

TEST_F(TraceWindow, CopyPutsTheValueCellOnTheClipboard)
{
    Open();
    // Known text beforehand, so that a copy of nothing would show up as a change.
    win::SetClipboardText("before");
    ClickButton(TDebugWindow::BtnCopy);
    EXPECT_EQ(win::ClipboardText(), "before") << "without a selected row nothing is copied";

    Send(TextData("abc"));
    SelectRow(0);
    ClickButton(TDebugWindow::BtnCopy);
    // What is copied is the text of the cell as displayed, with the quotes put around string
    // values, and not the raw data.
    EXPECT_EQ(win::ClipboardText(), "\"abc\"");
}

TEST_F(TraceWindow, PopupWindowSwitchesStayingOnTop)
{
    Open();
    ClickButton(TDebugWindow::BtnPopup);
    EXPECT_FALSE(Window().StayOnTop());
    EXPECT_FALSE(Window().Widget()->windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a window when its flags change, so it has to be shown again after the switch. The
    // second click needs it back on screen, hence the wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window().Widget()));
    EXPECT_TRUE(Window().Visible());
    ClickButton(TDebugWindow::BtnPopup);
    EXPECT_TRUE(Window().StayOnTop());
    EXPECT_TRUE(Window().Widget()->windowFlags() & Qt::WindowStaysOnTopHint);
    // The place must survive two changes of flags, each of which takes the window off the screen
    // and brings it back.
    EXPECT_EQ(GeometryOf(Window()), (TGeometry { 20, 105, 400, 80 }));
}

TEST_F(TraceWindow, RightClicksOnTheButtonsDoNothing)
{
    // Sets up everything a left click would need: a log, a value and a selected row. If nothing
    // happens, it is because of the mouse button and not for want of something to act on. The
    // three checks at the end match the three buttons.
    Open(3);
    Send(TextData("abc"));
    SelectRow(0);
    win::SetClipboardText("before");
    for (int button = 0; button < 3; ++button)
        ClickButton(button, Qt::RightButton);
    EXPECT_TRUE(Window().StayOnTop());
    EXPECT_EQ(DebugWindow().LogWindowCount(), 0);
    EXPECT_EQ(win::ClipboardText(), "before");
}

TEST_F(TraceWindow, RemovingARowAfterTheListHasGoneDoesNothing)
{
    Open();
    // Zero is also the number of the first row, yet both rows must stay: the value alone is not
    // enough to remove one.
    std::int32_t unknown = 0;
    DebugWindow().RemoveRow(unknown);
    EXPECT_EQ(List().Count(), 2) << "a row field that was never registered removes nothing";
    // The fixture's tracer is still alive at this point and is destroyed only after the test body,
    // when there is no list left.
    DebugWindow().ResetForTests();
    EXPECT_EQ(DebugWindow().ListView(), nullptr);
}

} // namespace
} // namespace kesto::debugtest

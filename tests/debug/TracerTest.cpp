// The tracer on a link: what its row shows, what its log keeps, what it hands on, and how a
// pause lets waiting input in.

#include "tests/debug/DebugFixture.h"
#include "tests/logic/LogicProbes.h"
#include "tests/support/DataMakers.h"

#include "platform/vcl/Button.h"
#include "platform/vcl/Form.h"
#include "platform/kol/StrList.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace kesto::debugtest {
namespace {

using probes::Recorder;
using testsupport::IntegerData;
using testsupport::TextData;

// Values travel from a source link through doTrace and out of onTrace into a Recorder, and the
// tests compare what arrives there with the cells and log lines left on the way. Traced wires this
// chain and replaces Clock and Sleep, so times are fixed and no test really waits. The on-screen
// and pause fixtures call its SetUp first, then add a painted window or a form with a clickable
// button. Tracers share one window and take rows in the order they are initialised, so a row
// number depends on which tracers came before and are still alive.
constexpr int Value = TDebugWindow::ColValue;
constexpr int Type = TDebugWindow::ColType;
constexpr int Count = TDebugWindow::ColCount;

// Sets the time of day only, which is all that the log format and the time pictures used here
// read.
win::TSystemTime At(std::uint16_t hour, std::uint16_t minute, std::uint16_t second)
{
    win::TSystemTime time;
    time.Hour = hour;
    time.Minute = minute;
    time.Second = second;
    return time;
}

// A value with a kind and no payload, for kinds whose text comes from the kind alone.
TData KindData(std::uint8_t kind)
{
    TData data;
    data.Kind = kind;
    return data;
}

std::vector<std::string> LogLines(const kol::TStrList* log)
{
    std::vector<std::string> lines;
    // A null log gives an empty list, so a missing log shows up as a failed comparison and not as
    // a crash.
    for (int i = 0; log && i < log->Count(); ++i)
        lines.push_back(log->Items(i));
    return lines;
}

// A tracer between an event point and a recorder, as the schema places it.
class Traced : public TFreshProgram {
protected:
    // The links must exist before the first Send. The fixed clock makes each log line start with a
    // known 09:05:07, and the replaced Sleep notes the requested milliseconds in waits and returns
    // at once.
    void SetUp() override
    {
        TFreshProgram::SetUp();
        MakeLink<&TKSDebug::doTrace>(0, source, &tracer);
        MakeLink<&Recorder::doRecord>(0, tracer.onTrace, &target);
        tracer.Clock = [] { return At(9, 5, 7); };
        tracer.Sleep = [this](std::uint32_t ms) { waits.push_back(ms); };
    }

    // Takes the value by copy, so a test can pass a temporary. Items chained through NextData stay
    // with the caller and must live until the call returns.
    void Send(TData value) { FireData(source, value); }

    TPointLink source;
    TKSDebug tracer;
    Recorder target;
    std::vector<std::uint32_t> waits;
};

TEST_F(Traced, AFreshTracerShowsTheStringAndHandsItOnUnchanged)
{
    InitTracer(tracer, "DebugWEPoint", "DebugVDPoint");
    Send(TextData("abc"));

    // The quotes belong to the cell text only: the recorder below gets abc without them.
    EXPECT_EQ(Cell(0, Value), "\"abc\"");
    EXPECT_EQ(Cell(0, Type), "String");
    EXPECT_EQ(Cell(0, Count), "1");
    ASSERT_EQ(target.got.size(), 1u);
    EXPECT_EQ(target.got[0].kind, dkString);
    EXPECT_EQ(target.got[0].text, "abc");
    // The second point is never fed: its row keeps empty cells.
    EXPECT_EQ(Cell(1, Value), "");
    EXPECT_EQ(Cell(1, Count), "");
}

TEST_F(Traced, TheCountGrowsWithEveryValue)
{
    InitTracer(tracer, "DebugWEPoint");
    for (int i = 1; i <= 3; ++i)
        Send(IntegerData(i));
    // The cell holds just the latest value, while the count adds up: after 1, 2 and 3 it shows
    // value 3 and count 3.
    EXPECT_EQ(Cell(0, Value), "3");
    EXPECT_EQ(Cell(0, Count), "3");
    EXPECT_EQ(tracer.Count(TKSDebug::WEPoint), 3);
    EXPECT_EQ(target.texts(), (std::vector<std::string> { "1", "2", "3" }));
}

struct TextCase {
    const char* name;
    std::vector<TData> items; // chained in this order through NextData
    const char* value;
    const char* type;
};

// Test lists and failures name the case.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Each case runs as its own test with a fresh fixture, so row 0 always belongs to the tracer named
// P.
class ValueTexts : public Traced, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ValueTexts, ShowTheValueAndTypeCells)
{
    InitTracer(tracer, "P");
    // A local copy, because the parameter is const and the chain needs items that can be changed.
    // The vector must not grow after linking, or the NextData pointers would dangle.
    std::vector<TData> items = GetParam().items;
    // Comparing i + 1 with the size leaves the last item unlinked and avoids wrapping below zero.
    // A single item gets no link at all, and a case must hold at least one item for front().
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
        items[i].NextData = &items[i + 1];
    Send(items.front());
    EXPECT_EQ(Cell(0, Value), GetParam().value);
    EXPECT_EQ(Cell(0, Type), GetParam().type);
    // A chain is one value on the link: two items still arrive as a single call.
    ASSERT_EQ(target.got.size(), 1u);
    EXPECT_EQ(target.got[0].kind, items.front().Kind) << "the value is handed on unchanged";
}

// A lone value without a payload text leaves the value cell empty and puts its name in the type
// cell, but inside a chain that name stands in the brackets. A chain reads as MultiThread with
// each item in its own brackets. Null ends the walk after being shown, so 1, NULL, 3 gives "[ 1 ][
// NULL ]", and a chain that starts with Null counts as a plain Null.
INSTANTIATE_TEST_SUITE_P(Tracer, ValueTexts,
    ::testing::Values(TextCase { "Integer", { IntegerData(-5) }, "-5", "Integer" },
        TextCase { "Null", { KindData(dkNull) }, "NULL", "NULL" },
        TextCase { "Real", { testsupport::RealData(2) }, "2.0", "Real" },
        TextCase { "EmptyString", { TextData("") }, "\"\"", "String" },
        TextCase { "Break", { KindData(dkBreak) }, "BREAK", "Break" },
        TextCase { "NamedOnly", { KindData(dkColor) }, "", "Color" },
        TextCase { "Code40", { KindData(40) }, "", "Unknown: 40" },
        TextCase { "TwoIntegers", { IntegerData(1), IntegerData(2) }, "[ 1 ][ 2 ]", "MultiThread" },
        TextCase { "SecondOfCode8", { IntegerData(1), KindData(dkColor) }, "[ 1 ][ Color ]", "MultiThread" },
        TextCase { "SecondOfCode40", { TextData("a"), KindData(40) }, "[ \"a\" ][ Unknown: 40 ]", "MultiThread" },
        TextCase { "WalkEndsAfterNull", { IntegerData(1), KindData(dkNull), IntegerData(3) }, "[ 1 ][ NULL ]",
            "MultiThread" },
        TextCase { "NullIsNeverMultiItem", { KindData(dkNull), IntegerData(2) }, "NULL", "NULL" }));

TEST_F(Traced, ALogLineHasTheTimeThenTheTypeCodeThenTheValue)
{
    // The last argument is the log size. An integer has type code 1, so the value 5 gives "Type =
    // 1 : 5".
    InitTracer(tracer, "P", "", "", 5);
    Send(IntegerData(5));
    EXPECT_EQ(LogLines(tracer.Log(TKSDebug::WEPoint)), (std::vector<std::string> { "09:05:07 Type = 1 : 5" }));
}

TEST_F(Traced, PlaceholdersInsideTheValueStayAsTheyAre)
{
    InitTracer(tracer, "P", "", "", 5);
    // Text that was filled in must not be searched again. If it were, the %type inside this string
    // would turn into 2 and its %time into the clock's time.
    Send(TextData("%time %type %data"));
    EXPECT_EQ(LogLines(tracer.Log(TKSDebug::WEPoint)),
        (std::vector<std::string> { "09:05:07 Type = 2 : \"%time %type %data\"" }));
}

TEST_F(Traced, EveryOccurrenceOfAPlaceholderIsFilled)
{
    // The type code 1 filled in twice gives "11", then comes the time. The format has no %data, so
    // the value 0 does not appear in the line.
    tracer.Format = "%type%type %time";
    tracer.Delay = 1;
    tracer.WEName = "P";
    tracer.LogSize = 1;
    tracer.Init(true);
    // Replaced after Init on purpose or not, the clock counts as it stands when the value passes:
    // the line shows 23:00:59 and not the fixture's 09:05:07.
    tracer.Clock = [] { return At(23, 0, 59); };
    Send(IntegerData(0));
    EXPECT_EQ(LogLines(tracer.Log(TKSDebug::WEPoint)), (std::vector<std::string> { "11 23:00:59" }));
}

TEST_F(Traced, TheLogKeepsTheNewestLogSizeLines)
{
    // With room for two lines, the third value pushes out the oldest, so 2 and 3 remain in the
    // order they came.
    InitTracer(tracer, "P", "Q", "", 2);
    for (int i = 1; i <= 3; ++i)
        Send(IntegerData(i));
    EXPECT_EQ(LogLines(tracer.Log(TKSDebug::WEPoint)),
        (std::vector<std::string> { "09:05:07 Type = 1 : 2", "09:05:07 Type = 1 : 3" }));
    ASSERT_NE(tracer.Log(TKSDebug::VDPoint), nullptr) << "every named point gets a log";
    EXPECT_EQ(tracer.Log(TKSDebug::VDPoint)->Count(), 0);
    EXPECT_EQ(tracer.Log(TKSDebug::ExtraPoint), nullptr) << "an unnamed point has no row and no log";
}

TEST_F(Traced, ALogSizeOfZeroOrLessKeepsNoLog)
{
    for (std::int32_t size : { 0, -1 }) {
        // A new tracer for each size, so no log from the round before can be mistaken for this
        // one's.
        TKSDebug other;
        InitTracer(other, "P", "", "", size);
        EXPECT_EQ(other.Log(TKSDebug::WEPoint), nullptr) << size;
    }
}

TEST_F(Traced, ADelayOfZeroTracesNothingButStillHandsOn)
{
    InitTracer(tracer, "P", "", "", 3);
    // Traced normally first, so the checks below can tell "left as it was" from "never written".
    Send(IntegerData(1));
    tracer.Delay = 0;
    // Pause is on to show that a zero delay wins over it: no wait is recorded. A negative delay
    // behaves differently and does trace.
    tracer.Pause = true;
    Send(IntegerData(2));

    EXPECT_EQ(Cell(0, Value), "1");
    EXPECT_EQ(Cell(0, Count), "1");
    EXPECT_EQ(tracer.Log(TKSDebug::WEPoint)->Count(), 1);
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(target.texts(), (std::vector<std::string> { "1", "2" }));
}

TEST_F(Traced, WithoutARowTheTracerOnlyHandsOn)
{
    struct Case {
        const char* name;
        bool enabled;
        const char* weName;
    };
    for (const Case& c : { Case { "disabled", false, "P" }, Case { "unnamed", true, "" } }) {
        // Each round starts without a window, which the disabled case needs for its null check.
        DebugWindow().ResetForTests();
        TKSDebug probe;
        // A delay other than zero, so that the missing row is the only reason for not tracing.
        probe.Delay = 100;
        probe.WEName = c.weName;
        // In the unnamed case this point takes row 0. A tracer that treated a missing row as the
        // first one would write into it, and the last check would catch that.
        probe.VDName = "Q";
        probe.Init(c.enabled);
        Recorder out;
        TPointLink in;
        MakeLink<&TKSDebug::doTrace>(0, in, &probe);
        MakeLink<&Recorder::doRecord>(0, probe.onTrace, &out);

        TData value = TextData("x");
        FireData(in, value);
        EXPECT_EQ(out.texts(), (std::vector<std::string> { "x" })) << c.name;
        EXPECT_EQ(probe.Row(TKSDebug::WEPoint), TKSDebug::NoRow) << c.name;
        EXPECT_EQ(probe.Count(TKSDebug::WEPoint), 0) << c.name;
        if (!c.enabled) {
            EXPECT_EQ(DebugWindow().Window(), nullptr) << "a disabled tracer opens no window";
            // With no window there are no rows to read, so the remaining checks apply to the
            // unnamed case only.
            continue;
        }
        EXPECT_EQ(Names(), (std::vector<std::string> { "Q" }));
        EXPECT_EQ(Cell(0, Value), "") << "the second point's row is not written";
    }
}

TEST_F(Traced, TracersShareOneWindowWithRowsInInitOrder)
{
    TKSDebug second;
    InitTracer(tracer, "A1", "A2");
    kol::TForm* window = DebugWindow().Window();
    // The empty middle name leaves no gap: B1 takes row 2 and B3 takes row 3 directly after it.
    InitTracer(second, "B1", "", "B3");

    EXPECT_EQ(DebugWindow().Window(), window);
    EXPECT_EQ(Names(), (std::vector<std::string> { "A1", "A2", "B1", "B3" }));
    EXPECT_EQ(second.Row(TKSDebug::WEPoint), 2);
    EXPECT_EQ(second.Row(TKSDebug::VDPoint), TKSDebug::NoRow);
    EXPECT_EQ(second.Row(TKSDebug::ExtraPoint), 3);
}

TEST_F(Traced, RemovingARowMovesTheRowsBelowAndTheirTracersFollow)
{
    struct Case {
        const char* name;
        int removed; // which of the three tracers goes
        std::vector<std::string> left;
    };
    for (const Case& c : { Case { "first", 0, { "B", "C" } }, Case { "middle", 1, { "A", "C" } },
             Case { "last", 2, { "A", "B" } } }) {
        DebugWindow().ResetForTests();
        // Held by pointer, so a tracer keeps its address while the vector grows and can be
        // destroyed alone, leaving an empty slot.
        std::vector<std::unique_ptr<TKSDebug>> tracers;
        for (const char* name : { "A", "B", "C" }) {
            tracers.push_back(std::make_unique<TKSDebug>());
            InitTracer(*tracers.back(), name);
        }
        // Destroying the tracer is what removes its row. With A gone, B moves from row 1 to 0 and
        // C from 2 to 1.
        tracers[static_cast<std::size_t>(c.removed)].reset();
        EXPECT_EQ(Names(), c.left) << c.name;

        // Counts survivors only, so it matches the row each one should have now.
        int row = 0;
        for (auto& survivor : tracers) {
            if (!survivor)
                continue;
            EXPECT_EQ(survivor->Row(TKSDebug::WEPoint), row) << c.name;
            TPointLink in;
            MakeLink<&TKSDebug::doTrace>(0, in, survivor.get());
            // Each survivor is sent the name of the row it should own. A tracer still using its
            // old number would write to another row or to none, and the quoted name would be
            // missing here.
            TData value = TextData(Cell(row, TDebugWindow::ColName));
            FireData(in, value);
            EXPECT_EQ(Cell(row, Value), "\"" + Cell(row, TDebugWindow::ColName) + "\"") << c.name;
            ++row;
        }
    }
}

TEST_F(Traced, TwoPointsOfOneTracerGoTogether)
{
    auto first = std::make_unique<TKSDebug>();
    InitTracer(*first, "A", "B");
    InitTracer(tracer, "C", "D");
    // Both rows leave in one step, so C drops from 2 to 0 and D from 3 to 1. Adjusting by a single
    // row would leave them wrong.
    first.reset();
    EXPECT_EQ(Names(), (std::vector<std::string> { "C", "D" }));
    EXPECT_EQ(tracer.Row(TKSDebug::WEPoint), 0);
    EXPECT_EQ(tracer.Row(TKSDebug::VDPoint), 1);
}

TEST_F(Traced, ATracerOutlivingTheListRemovesNothing)
{
    auto early = std::make_unique<TKSDebug>();
    InitTracer(*early, "A");
    // The list is emptied while early still remembers row 0. That row then goes to B, and
    // destroying early must not take it away.
    DebugWindow().ResetForTests();
    InitTracer(tracer, "B");
    early.reset();
    EXPECT_EQ(Names(), (std::vector<std::string> { "B" }));
    EXPECT_EQ(tracer.Row(TKSDebug::WEPoint), 0);
}

// What reaches the list's widget, seen from the widget's side: reading through the list
// would have the changed rows written first.
class WidgetCells {
public:
    // The list's widget has to be a QTreeWidget, since the cast is unchecked, and it must outlive
    // this object.
    explicit WidgetCells(kol::TListView& list)
        : m_tree(static_cast<QTreeWidget*>(list.Widget()))
    {
        m_connection = QObject::connect(m_tree->model(), &QAbstractItemModel::dataChanged,
            [this](const QModelIndex& from, const QModelIndex& to) { writes += to.column() - from.column() + 1; });
        // The rows are painted on the tree's viewport, so a filter on the tree itself would not
        // see those paints.
        m_tree->viewport()->installEventFilter(&m_paints);
    }
    ~WidgetCells()
    {
        // The connected lambda writes to this object, so it must be cut off before the object
        // goes.
        QObject::disconnect(m_connection);
        m_tree->viewport()->removeEventFilter(&m_paints);
    }

    // The row must exist in the widget, as topLevelItem gives null for one that does not.
    std::string Shown(int row, int column) const
    {
        return m_tree->topLevelItem(row)->text(column).toStdString();
    }

    // Cells written to the widget so far.
    int writes = 0;
    // Paints of the rows' area so far.
    int Paints() const { return m_paints.count; }

private:
    struct TPaintCounter : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++count;
            // False lets the event continue, so counting a paint does not stop it.
            return false;
        }
    };

    QTreeWidget* m_tree;
    QMetaObject::Connection m_connection;
    TPaintCounter m_paints;
};

// A shown trace window that has had its first paint.
class TracedOnScreen : public Traced {
protected:
    void SetUp() override
    {
        Traced::SetUp();
        InitTracer(tracer, "P");
        // Waiting for exposure and then emptying the event queue gets the first writes and paints
        // out of the way, so that a WidgetCells made in a test starts from a quiet window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window().Widget()));
        QCoreApplication::processEvents();
    }
};

TEST_F(TracedOnScreen, ABurstOfValuesWritesTheRowOnceWhenTheEventLoopTurns)
{
    WidgetCells cells(List());
    for (int i = 1; i <= 1000; ++i)
        Send(IntegerData(i));
    // Tracing only marks the row as changed. The cells are filled in when events are processed, so
    // a fast sender costs three writes here and not 3000, while the count still reaches 1000.
    EXPECT_EQ(cells.writes, 0) << "the burst itself writes nothing";
    EXPECT_EQ(target.got.size(), 1000u) << "every value went on";

    QCoreApplication::processEvents();
    EXPECT_EQ(cells.writes, 3) << "Value, Type and Count, once each";
    EXPECT_EQ(cells.Shown(0, Value), "1000");
    EXPECT_EQ(cells.Shown(0, Type), "Integer");
    EXPECT_EQ(cells.Shown(0, Count), "1000");

    QCoreApplication::processEvents();
    EXPECT_EQ(cells.writes, 3) << "a row that did not change is not written again";
}

TEST_F(TracedOnScreen, AHiddenWindowIsWrittenOnlyWhenShownAgain)
{
    // Hidden before the counter is attached, so only writes caused by the two values below or by
    // showing the window are counted.
    Window().Hide();
    WidgetCells cells(List());
    Send(IntegerData(5));
    Send(TextData("six"));
    QCoreApplication::processEvents();
    EXPECT_EQ(cells.writes, 0);

    Window().Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window().Widget()));
    QCoreApplication::processEvents();
    // Both values together cost one write of each cell, and the cells show the second value with a
    // count of 2.
    EXPECT_EQ(cells.writes, 3);
    EXPECT_EQ(cells.Shown(0, Value), "\"six\"");
    EXPECT_EQ(cells.Shown(0, Count), "2");
}

TEST_F(TracedOnScreen, AChangedRowFollowsItsTracerWhenARowAboveGoes)
{
    auto above = std::make_unique<TKSDebug>();
    // P already has row 0, so A gets row 1 and B gets row 2.
    InitTracer(*above, "A");
    TKSDebug below;
    InitTracer(below, "B");
    TPointLink toAbove, toBelow;
    MakeLink<&TKSDebug::doTrace>(0, toAbove, above.get());
    MakeLink<&TKSDebug::doTrace>(0, toBelow, &below);
    FireInteger(toAbove, 3);
    FireInteger(toBelow, 4);
    // B's change is still waiting to be written when its row moves from 2 to 1. The pending write
    // has to move along, or the 4 would be lost or land on the wrong row.
    above.reset();

    WidgetCells cells(List());
    QCoreApplication::processEvents();
    ASSERT_EQ(below.Row(TKSDebug::WEPoint), 1);
    EXPECT_EQ(cells.Shown(1, TDebugWindow::ColName), "B");
    EXPECT_EQ(cells.Shown(1, Value), "4");
    EXPECT_EQ(cells.Shown(0, Value), "") << "the first row was never traced";
}

// A value whose text comes from an object, or from items the sender keeps, may change or
// go once it has passed: the row shows it as it was when it passed.
TEST_F(TracedOnScreen, TheRowShowsValuesAsTheyWereWhenTheyPassed)
{
    struct Stream : TStreamObject {
        std::int32_t size = 3;
        std::int32_t Size() const override { return size; }
        std::int32_t Position() const override { return 0; }
    } stream;
    TData streamValue;
    MakeObjectValue(streamValue, dkStream, &stream);
    Send(streamValue);
    // Changed after the trace but before the row is written. If the text were made only at writing
    // time, it would say stSize=9.
    stream.size = 9;
    QCoreApplication::processEvents();
    EXPECT_EQ(Cell(0, Value), "stSize=3, stPosition=0");

    {
        TData second = IntegerData(2);
        TData first = IntegerData(1);
        first.NextData = &second;
        // Both items go out of scope before events are processed, so the chain has to be turned
        // into text during the trace, while NextData still points to a living item.
        Send(first);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(Cell(0, Value), "[ 1 ][ 2 ]");
    EXPECT_EQ(Cell(0, Type), "MultiThread");
}

// A shown form with a button whose click goes through a second tracer.
class Paused : public Traced {
protected:
    // Clicks run along their own chain, from the button through clickTracer to clicks. Sleep is
    // replaced once more, so here the waits go into log and the base fixture's waits stays empty.
    void SetUp() override
    {
        Traced::SetUp();
        form = std::make_unique<vcl::TForm>(nullptr);
        form->SetBounds(0, 0, 200, 100);
        button = new vcl::TButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(10, 10, 80, 25);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));

        MakeLink<&TKSDebug::doTrace>(0, clickLink, &clickTracer);
        MakeLink<&Recorder::doRecord>(0, clickTracer.onTrace, &clicks);
        button->OnClick = [this](vcl::TObject*) { FireText(clickLink, "click"); };
        InitTracer(tracer, "Value");
        InitTracer(clickTracer, "Click");
        tracer.Pause = true;
        tracer.Delay = 50;
        tracer.Sleep = [this](std::uint32_t ms) { log.push_back("wait " + std::to_string(ms)); };
    }

    void TearDown() override
    {
        // The form and its button go first, while the link and the tracer that the click handler
        // uses still exist.
        form.reset();
        Traced::TearDown();
    }

    // A click that waits in the queue until the message loop or a pause handles it.
    void PostClick()
    {
        QWidget* widget = button->Widget();
        const QPointF local(5, 5);
        const QPointF global = widget->mapToGlobal(local);
        for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
            // The button counts as held during the press and no longer at the release.
            Qt::MouseButtons const held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QCoreApplication::postEvent(
                widget, new QMouseEvent(type, local, global, Qt::LeftButton, held, Qt::NoModifier));
        }
    }

    std::unique_ptr<vcl::TForm> form;
    vcl::TButton* button = nullptr;
    TPointLink clickLink;
    TKSDebug clickTracer;
    // Shared by the waits and both recorders, so one list shows the order across them. It stands
    // before the recorders because they are given its address.
    std::vector<std::string> log;
    Recorder clicks { "clicks", &log };
    Recorder values { "value", &log };
};

TEST_F(Paused, AWaitingClickIsHandledInsideTheTraceBeforeTheValueGoesOn)
{
    MakeLink<&Recorder::doRecord>(0, tracer.onTrace, &values);
    PostClick();
    Send(TextData("v"));

    // The pause lets waiting input in first, then waits, and only then is the value handed on. The
    // click is therefore traced while the outer trace is still running, so doTrace must cope with
    // being entered again through another tracer.
    EXPECT_EQ(log, (std::vector<std::string> { "clicks:click", "wait 50", "value:v" }));
    EXPECT_EQ(Cell(clickTracer.Row(TKSDebug::WEPoint), Value), "\"click\"") << "the click was traced, nested";
}

TEST_F(Paused, InputArrivingDuringTheWaitIsHandledAfterTheTrace)
{
    MakeLink<&Recorder::doRecord>(0, tracer.onTrace, &values);
    tracer.Sleep = [this](std::uint32_t ms) {
        log.push_back("wait " + std::to_string(ms));
        // Posted from inside the wait, after the pause has already let input in. The queue is not
        // emptied a second time, so the click stays there until processEvents below.
        PostClick();
    };
    Send(TextData("v"));
    EXPECT_EQ(log, (std::vector<std::string> { "wait 50", "value:v" }));
    QCoreApplication::processEvents();
    EXPECT_EQ(log.back(), "clicks:click");
}

TEST_F(Paused, TheRowIsOnTheScreenWhileThePauseHoldsTheProgram)
{
    WidgetCells cells(List());
    int paintsBefore = 0;
    // Runs inside Send, at the moment the program is held, and so sees what a user would see
    // during the pause.
    tracer.Sleep = [&](std::uint32_t) {
        std::string const painted = cells.Paints() > paintsBefore ? "painted" : "not painted";
        log.push_back(painted + ", showing " + cells.Shown(0, Value) + " #" + cells.Shown(0, Count));
    };
    for (int value : { 7, 8 }) {
        // Clears paints left over from before, so that a higher count inside Sleep can only come
        // from this Send. The second round shows that the repaint also happens for a row that was
        // already on the screen.
        QCoreApplication::processEvents();
        paintsBefore = cells.Paints();
        Send(IntegerData(value));
    }
    EXPECT_EQ(log, (std::vector<std::string> { "painted, showing 7 #1", "painted, showing 8 #2" }));
}

TEST_F(Paused, ANegativeDelayTracesAndWaitsNothing)
{
    // Only zero switches tracing off. A negative delay still traces and pauses, but the wait is
    // held at 0, where a plain conversion of -1 to unsigned would ask for about 49 days.
    tracer.Delay = -1;
    Send(IntegerData(7));
    EXPECT_EQ(Cell(0, Value), "7");
    EXPECT_EQ(log, (std::vector<std::string> { "wait 0" }));
}

TEST_F(Paused, WithoutPauseWaitingInputStaysWaiting)
{
    // Without a pause the trace does not process events, so the posted click is still unhandled
    // after Send, and no wait is logged.
    tracer.Pause = false;
    PostClick();
    Send(IntegerData(7));
    EXPECT_TRUE(log.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string> { "clicks:click" }));
}

TEST(FormatTime, WritesTheTimePicture)
{
    struct Case {
        win::TSystemTime time;
        const char* picture;
        const char* text;
    };
    // A doubled letter pads to two digits and a single one does not: 9:05:07 gives "09:05:07" with
    // HH:mm:ss but "9.5.7" with H.m.s. Characters such as dots and brackets are copied as they
    // are.
    for (const Case& c : { Case { At(9, 5, 7), "HH:mm:ss", "09:05:07" }, Case { At(0, 0, 0), "HH:mm:ss", "00:00:00" },
             Case { At(23, 59, 59), "HH:mm:ss", "23:59:59" }, Case { At(9, 5, 7), "H.m.s", "9.5.7" },
             Case { At(12, 30, 0), "[HH]", "[12]" } })
        EXPECT_EQ(win::FormatTime(c.time, c.picture), c.text) << c.picture;
}

} // namespace
} // namespace kesto::debugtest

// The memo driven through its real QPlainTextEdit and through its points.

#include "components/visual/ksMemoVCL.h"
#include "platform/vcl/Memo.h"

#include "tests/support/VisualTestSupport.h"

#include <QPaintEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kesto::visualtest {
namespace {

// Builds memo components on the test form and checks one content from three sides: the Text point,
// the Lines list and the QPlainTextEdit that draws it. Data goes in through InitialText, the doAdd
// and doClear points, direct Lines calls or simulated keys, and a TValueLog linked to a point
// records what comes out. Properties are set before Init, since the memo is built from them there.
// Tests that measure scrolling or painting show the form first, wait for the editor to be exposed
// and process events after each added line, because positions mean nothing before that.
class MemoTest : public VisualTest {
protected:
    // The default readOnly of 1 gives an editable memo, as a stored 0 is what makes it read-only.
    // The default scrollBars of 3 shows both bars and turns wrapping off, so a long line stays one
    // line and scrolls sideways.
    std::unique_ptr<TKSMemoVCL> MakeMemo(const char* text, std::uint8_t readOnly = 1, std::uint8_t scrollBars = 3)
    {
        return Make<TKSMemoVCL>(0, 0, MemoWidth, MemoHeight, [&](TKSMemoVCL& memo) {
            memo.Color = vcl::clWindow;
            memo.ScrollBars = scrollBars;
            memo.ReadOnly = readOnly;
            memo.InitialText = text;
        });
    }

    // Goes through the component's Text point, so line breaks arrive as CR LF and a trailing break
    // is visible, which LinesOf does not show.
    static std::string ReadText(TKSMemoVCL& memo) { return ToText(ReadVarPoint<&TKSMemoVCL::Text>(memo)).str(); }

    static std::vector<std::string> LinesOf(const TKSMemoVCL& memo) { return StringsOf(memo.Memo()->Lines()); }

    // The cast is unchecked and holds only while the memo's widget is a QPlainTextEdit. The
    // control must already exist, so call this after Init.
    static QPlainTextEdit* EditorOf(const TKSMemoVCL& memo)
    {
        return static_cast<QPlainTextEdit*>(memo.GetControl()->Widget());
    }

    // Narrow and low on purpose of the scrolling tests: their long sentence must be wider than
    // this and their 30 to 40 lines taller than MemoHeight, or the bars have no range.
    static constexpr int MemoWidth = 170;
    static constexpr int MemoHeight = 200;
};

using Lines = std::vector<std::string>;

TEST_F(MemoTest, InitialTextInEveryLineBreakStyle)
{
    // The text read back and the lines are separate expectations because a trailing break ends the
    // last line without starting another: "a\r\nb\r\n" keeps its final break in the text but
    // counts two lines.
    struct Case {
        const char* text;
        const char* readBack;
        Lines lines;
    };
    // A lone CR, a lone LF and the pair each make one break, and all are read back as CR LF. In
    // "a\r\rb\n" the two CRs are two breaks, giving "a", an empty line and "b". The last case
    // holds a no-break space, which QPlainTextEdit's own toPlainText would turn into a plain
    // space.
    const Case cases[] = {
        { "Test\r\nMultiline", "Test\r\nMultiline", { "Test", "Multiline" } },
        { "a\rb", "a\r\nb", { "a", "b" } },
        { "a\nb", "a\r\nb", { "a", "b" } },
        { "a\r\nb\r\n", "a\r\nb\r\n", { "a", "b" } },
        { "a\r\rb\n", "a\r\n\r\nb\r\n", { "a", "", "b" } },
        { "\r\n", "\r\n", { "" } },
        { "", "", {} },
        { "caf\xC3\xA9\xC2\xA0ok", "caf\xC3\xA9\xC2\xA0ok", { "caf\xC3\xA9\xC2\xA0ok" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto memo = MakeMemo(c.text);
        EXPECT_EQ(ReadText(*memo), c.readBack);
        EXPECT_EQ(LinesOf(*memo), c.lines);
    }
}

TEST_F(MemoTest, ControlsAreNamedByTheirOwnCounterWhateverTheirName)
{
    // Built by hand instead of with MakeMemo, so that Name can be set before Init and shown to
    // have no effect on the control's name.
    auto first = std::make_unique<TKSMemoVCL>(root.get());
    first->Name = "Notes";
    first->Init();
    // The counter is shared by all memos of the process, so the test takes its value here, between
    // the two memos, and compares relative to it instead of expecting fixed numbers.
    const int n = TKSMemoVCL::CreatedCount();
    auto second = MakeMemo("");
    EXPECT_EQ(first->GetControl()->Name(), "Memo" + std::to_string(n));
    EXPECT_EQ(second->GetControl()->Name(), "Memo" + std::to_string(n + 1));
    EXPECT_EQ(TKSMemoVCL::CreatedCount(), n + 1);
    // The memo's own content is not its name.
    EXPECT_EQ(ReadText(*first), "");
}

TEST_F(MemoTest, PlaceholderKeepsTheParentControlAndNoHandleIsTaken)
{
    // The form's font differs from the record below in both family and size, so a size of 14 on
    // the editor can only have come from the parent.
    form->Font().SetName("DejaVu Serif");
    form->Font().SetSize(14);
    auto memo = std::make_unique<TKSMemoVCL>(root.get());
    GiveCommonValues(*memo, 0, 0, MemoWidth, MemoHeight);
    memo->Font = MakeFontRec("MS Sans Serif", 8, 1, 0, 1);
    memo->ParentFont = true;
    memo->Init();

    // The tag stays on the form instead of moving to the memo's own control, and the handle stays
    // 0 although the control exists.
    EXPECT_EQ(memo->GetPlaceholder()->Tag(), form.get());
    EXPECT_EQ(memo->GetHandle(), 0u);
    EXPECT_EQ(memo->GetControl()->Parent(), form.get());
    // The font record has no say: the memo shows its parent's font.
    EXPECT_EQ(memo->GetControl()->Font(), form->Font());
    EXPECT_EQ(EditorOf(*memo)->font().pointSize(), 14);
    EXPECT_FALSE(EditorOf(*memo)->font().bold());
}

TEST_F(MemoTest, DoAddAppendsTheValueTextAsANewLastLine)
{
    // Declared before chained, which holds only its address, so that it is still alive whenever
    // the chain is followed.
    TData second;
    MakeText(second, "never shown");
    struct Case {
        const char* name;
        TData value;
        const char* line;
    };
    // The variable null is left as constructed and stands for a value without content; it must
    // still add a line, an empty one.
    TData five, text, null, real, chained;
    MakeInteger(five, 5);
    MakeText(text, "Add str demo");
    MakeReal(real, 2.5);
    MakeText(chained, "first");
    chained.NextData = &second;
    const Case cases[] = {
        { "integer", five, "5" },
        { "string", text, "Add str demo" },
        { "null", null, "" },
        { "real", real, "2.5" },
        { "only the first item", chained, "first" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto memo = MakeMemo("Test\r\nMultiline");
        // A copy, so that the comparisons with c.value further down would notice if doAdd changed
        // its argument.
        TData data = c.value;
        // The index 7 must make no difference; the other tests pass 0 and get the same result.
        memo->doAdd(data, 7);
        EXPECT_EQ(LinesOf(*memo), (Lines { "Test", "Multiline", c.line }));
        // An empty line keeps the break without which it would be no line.
        EXPECT_EQ(ReadText(*memo), std::string("Test\r\nMultiline\r\n") + c.line + (*c.line ? "" : "\r\n"));
        // Left as it came, with nothing forwarded.
        EXPECT_EQ(data.Kind, c.value.Kind);
        EXPECT_EQ(data.StrValue, c.value.StrValue);
        EXPECT_EQ(data.NextLink, nullptr);
    }
}

// What Lines.Add makes of each ending of the content, in the document of a memo with a
// window and in the text of one that has none yet: no break after the new line unless
// the line is empty, and every line kept.
TEST_F(MemoTest, AddedLinesKeepNoBreakAfterThemButEveryLineCounts)
{
    struct Case {
        const char* text;
        std::vector<const char*> added;
        const char* readBack;
        Lines lines;
    };
    // Traced for "" with "", "b", "" added: the first empty line gives "\r\n", "b" follows that
    // break to give "\r\nb", and the last empty line needs one break to end "b" and one of its
    // own, giving "\r\nb\r\n\r\n". Content that already ends in a break gets no second one, so
    // "Test\r\n" plus "x" is "Test\r\nx".
    const Case cases[] = {
        { "Test\r\nMultiline", { "x", "y" }, "Test\r\nMultiline\r\nx\r\ny", { "Test", "Multiline", "x", "y" } },
        { "Test\r\n", { "x" }, "Test\r\nx", { "Test", "x" } },
        { "", { "x" }, "x", { "x" } },
        { "", { "" }, "\r\n", { "" } },
        { "", { "", "b", "" }, "\r\nb\r\n\r\n", { "", "b", "" } },
        { "a", { "", "b" }, "a\r\n\r\nb", { "a", "", "b" } },
        { "a\r\n\r\n", { "x" }, "a\r\n\r\nx", { "a", "", "x" } },
        { "a", { "b\r\nc" }, "a\r\nb\r\nc", { "a", "b", "c" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto memo = MakeMemo(c.text);
        // Has no parent and so no window. It gets the same calls as the memo on the form, and both
        // must agree after them.
        vcl::TMemo bare(nullptr);
        bare.SetText(c.text);
        for (const char* line : c.added) {
            memo->Memo()->Lines().Add(line);
            bare.Lines().Add(line);
        }
        EXPECT_EQ(ReadText(*memo), c.readBack);
        EXPECT_EQ(LinesOf(*memo), c.lines);
        EXPECT_EQ(bare.Text(), c.readBack);
        EXPECT_EQ(StringsOf(bare.Lines()), c.lines);
    }
}

// A memo that logs lines keeps the newest in view, as a log on the desktop does: the caret
// goes to the end of each added line wherever the user left it, and the view scrolls.
TEST_F(MemoTest, AnAddedLineIsScrolledIntoViewWithTheCaretAtItsEnd)
{
    ShowForm();
    auto memo = MakeMemo("Test\r\nMultiline");
    QPlainTextEdit* editor = EditorOf(*memo);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    constexpr int Added = 40;
    for (int i = 1; i <= Added; ++i) {
        if (i == Added / 2)
            editor->moveCursor(QTextCursor::Start);
        TData line;
        MakeText(line, "Add str demo " + std::to_string(i));
        memo->doAdd(line, 0);
        // Lets pending layout, scrolling and painting happen between additions, as they would in a
        // running program.
        QCoreApplication::processEvents();
    }
    const QTextCursor caret = editor->textCursor();
    // A QTextDocument counts the closing paragraph separator as a character, so the last place the
    // caret can be is one less than the count; an empty document has count 1 and position 0.
    EXPECT_EQ(caret.position(), editor->document()->characterCount() - 1);
    EXPECT_EQ(caret.block().text().toStdString(), "Add str demo 40");
    EXPECT_FALSE(caret.hasSelection());
    // The view had to move, the lines no longer fitting, and shows the last line whole.
    EXPECT_GT(editor->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(editor->viewport()->rect().contains(editor->cursorRect()));
    // A point one pixel row above the viewport's last one. If an older line were found there, the
    // view would have stopped short of the newest.
    const QPoint bottom = editor->viewport()->rect().bottomLeft() - QPoint(0, 1);
    EXPECT_EQ(editor->cursorForPosition(bottom).block().text().toStdString(), "Add str demo 40");
}

// With a line wider than the view, the view has room to scroll sideways: a view the user
// scrolled to the far end of the wide line comes back to the end of a short added line,
// at the bottom as before and sideways too.
TEST_F(MemoTest, AnAddedLineIsScrolledIntoViewSidewaysPastAWideLine)
{
    ShowForm();
    auto memo = MakeMemo("");
    QPlainTextEdit* editor = EditorOf(*memo);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    const auto add = [&](const std::string& text) {
        TData line;
        MakeText(line, text);
        memo->doAdd(line, 0);
        QCoreApplication::processEvents();
    };
    // Must stay longer than the memo is wide, otherwise the horizontal bar has no range and the
    // assertion on its maximum fails.
    add("A line far wider than the memo shows, so that the view can scroll sideways to read it");
    for (int i = 1; i <= 30; ++i)
        add("Add str demo " + std::to_string(i));
    QScrollBar* sideways = editor->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0) << "the wide line gave the view nothing to scroll";
    ASSERT_EQ(editor->verticalScrollBar()->value(), editor->verticalScrollBar()->maximum());
    // Moves the view to the far right, which pushes the caret, at the end of a short line, out on
    // the left. The assertion after it confirms this, since otherwise the final checks would pass
    // without any scrolling back.
    sideways->setValue(sideways->maximum());
    QCoreApplication::processEvents();
    ASSERT_FALSE(editor->viewport()->rect().contains(editor->cursorRect())) << "the caret was never out of view";

    add("Add str demo 31");
    EXPECT_EQ(editor->textCursor().block().text().toStdString(), "Add str demo 31");
    // Only asks that the view left the far end; how far back it goes is left to the caret check
    // that follows.
    EXPECT_LT(sideways->value(), sideways->maximum());
    EXPECT_TRUE(editor->viewport()->rect().contains(editor->cursorRect()));
}

// Counts the paint events of a widget whose region covers all of it.
class TFullPaintCounter : public QObject {
public:
    // Watches the widget without owning it. The counter must be created when the earlier paints
    // are done, as it counts from the moment it is installed.
    explicit TFullPaintCounter(QWidget* widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }

    int Paints = 0;
    int FullPaints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint) {
            ++Paints;
            // Takes the painted region away from the widget's rectangle; if nothing is left, the
            // event covered all of it. On a 100 by 50 widget a painted strip of 100 by 16 leaves
            // 100 by 34, so it is not counted.
            if ((QRegion(m_widget->rect()) - static_cast<QPaintEvent*>(event)->region()).isEmpty())
                ++FullPaints;
        }
        // Returning false passes the event on, so the widget still paints itself while being
        // counted.
        return false;
    }

private:
    QWidget* m_widget;
};

// Once the view is full, a line appended at the bottom repaints that line and what the
// scroll uncovers, never the whole view.
TEST_F(MemoTest, AppendingToAFullViewNeverRepaintsAllOfIt)
{
    ShowForm();
    auto memo = MakeMemo("Test\r\nMultiline");
    QPlainTextEdit* editor = EditorOf(*memo);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    const auto add = [&](int i) {
        TData line;
        MakeText(line, "Add str demo " + std::to_string(i));
        memo->doAdd(line, 0);
        QCoreApplication::processEvents();
    };
    int i = 0;
    // Adds lines until the vertical bar gets a range, which means the view is full. The limit of
    // 1000 turns a bar that never grows into a failed assertion instead of an endless loop.
    while (editor->verticalScrollBar()->maximum() == 0 && i < 1000)
        add(++i);
    ASSERT_GT(editor->verticalScrollBar()->maximum(), 0) << "the view never filled";
    // One more line before counting starts, so that the step from an unscrolled to a scrolled view
    // is not part of the measurement.
    add(++i);

    // Installed on the viewport, because a scroll area's content is painted there and not on the
    // editor widget itself.
    TFullPaintCounter counter(editor->viewport());
    constexpr int Appends = 100;
    for (int n = 0; n < Appends; ++n)
        add(++i);
    // Paint events may be merged, so half the number of appends is enough. Without this check a
    // view that painted nothing would pass with zero full paints.
    EXPECT_GE(counter.Paints, Appends / 2) << "the appended lines were never painted";
    EXPECT_EQ(counter.FullPaints, 0);
}

TEST_F(MemoTest, DoClearEmptiesAndLeavesTheDataAlone)
{
    auto memo = MakeMemo("Test\r\nMultiline");
    TData data;
    MakeText(data, "Add str demo");
    memo->doClear(data, 1);
    EXPECT_EQ(ReadText(*memo), "");
    // A cleared memo has no lines at all, unlike one holding a single empty line, whose text is
    // "\r\n". That is why the line added next appears with no break before it.
    EXPECT_EQ(memo->Memo()->Lines().Count(), 0);
    EXPECT_EQ(data.StrValue, "Add str demo");
    EXPECT_EQ(KindOf(data), dkString);

    TData line;
    MakeText(line, "again");
    memo->doAdd(line, 0);
    EXPECT_EQ(ReadText(*memo), "again");
}

TEST_F(MemoTest, OnChangeCarriesTheEmptyTextForEveryChangeAfterInit)
{
    // Linked and dispatching before Init: the initial text still reaches nobody.
    auto memo = std::make_unique<TKSMemoVCL>(root.get());
    GiveCommonValues(*memo, 0, 0, MemoWidth, MemoHeight);
    memo->ReadOnly = 1;
    memo->InitialText = "Test\r\nMultiline";
    TValueLog log;
    // The link is made before Init so that a change reported while the initial text is being set
    // would land in the log.
    MakeLink<&TValueLog::doRecord>(0, memo->onChange, &log);
    memo->Init();
    EXPECT_TRUE(log.Values.empty());

    TData line;
    MakeText(line, "line");
    memo->doAdd(line, 0);
    memo->doClear(line, 0);
    // One entry for the addition and one for the clearing. Each is an empty string, never the
    // memo's content, so a receiver has to read the Text point to learn what changed.
    ASSERT_EQ(log.Values, (std::vector<std::string> { "\"\"", "\"\"" }));

    ShowForm();
    EditorOf(*memo)->setFocus();
    QTest::keyClicks(EditorOf(*memo), "ab");
    EXPECT_EQ(ReadText(*memo), "ab");
    // The two entries from before plus one for each of the two typed keys.
    EXPECT_EQ(log.Values, (std::vector<std::string>(4, "\"\"")));
}

TEST_F(MemoTest, TypedLineBreaksAreLinesOfTheirOwn)
{
    ShowForm();
    auto memo = MakeMemo("");
    EditorOf(*memo)->setFocus();
    QTest::keyClicks(EditorOf(*memo), "a");
    QTest::keyClick(EditorOf(*memo), Qt::Key_Return);
    QTest::keyClicks(EditorOf(*memo), "b");
    // In Qt, Shift+Return puts a line separator inside the current block instead of starting a new
    // block, so counting blocks alone would report "b" and "c" as one line.
    QTest::keyClick(EditorOf(*memo), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(EditorOf(*memo), "c");
    EXPECT_EQ(ReadText(*memo), "a\r\nb\r\nc");
    EXPECT_EQ(LinesOf(*memo), (Lines { "a", "b", "c" }));
}

TEST_F(MemoTest, ReadOnlyStopsTypingButNotTheWorkPoints)
{
    // The stored value works the opposite way to its name: 0 makes the memo read-only, and 1 and 2
    // both leave it editable.
    struct Case {
        std::uint8_t stored;
        bool readOnly;
    };
    ShowForm();
    for (const Case& c : { Case { 0, true }, Case { 1, false }, Case { 2, false } }) {
        SCOPED_TRACE(int(c.stored));
        auto memo = MakeMemo("Test", c.stored);
        TValueLog keys;
        MakeLink<&TValueLog::doRecord>(0, memo->onKeyPress, &keys);
        EXPECT_EQ(memo->Memo()->ReadOnly(), c.readOnly);
        EXPECT_EQ(EditorOf(*memo)->isReadOnly(), c.readOnly);

        EditorOf(*memo)->setFocus();
        // Puts the caret behind "Test", so that accepted keys give "Testxy" and not "xyTest".
        EditorOf(*memo)->moveCursor(QTextCursor::End);
        QTest::keyClicks(EditorOf(*memo), "xy");
        // The keys go through the hook either way; only the editor refuses them.
        EXPECT_EQ(keys.Values, (std::vector<std::string> { "\"x\"", "\"y\"" }));
        EXPECT_EQ(ReadText(*memo), c.readOnly ? "Test" : "Testxy");

        TData line;
        MakeInteger(line, 5);
        // doAdd and doClear change the content in all three cases, the read-only one included.
        memo->doAdd(line, 0);
        EXPECT_EQ(LinesOf(*memo).back(), "5");
        memo->doClear(line, 0);
        EXPECT_EQ(ReadText(*memo), "");
    }
}

TEST_F(MemoTest, ScrollBarsChooseTheBarsAndTheWrapping)
{
    struct Case {
        std::uint8_t value;
        Qt::ScrollBarPolicy horizontal;
        Qt::ScrollBarPolicy vertical;
        QPlainTextEdit::LineWrapMode wrap;
    };
    // 1 asks for the horizontal bar, 2 for the vertical and 3 for both. Wrapping is on exactly
    // where the horizontal bar is off, since wrapped lines need no sideways scrolling. The
    // out-of-range 9 is treated like 0.
    const Case cases[] = {
        { 0, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff, QPlainTextEdit::WidgetWidth },
        { 1, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOff, QPlainTextEdit::NoWrap },
        { 2, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn, QPlainTextEdit::WidgetWidth },
        { 3, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOn, QPlainTextEdit::NoWrap },
        { 9, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff, QPlainTextEdit::WidgetWidth },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.value));
        auto memo = MakeMemo("", 1, c.value);
        EXPECT_EQ(EditorOf(*memo)->horizontalScrollBarPolicy(), c.horizontal);
        EXPECT_EQ(EditorOf(*memo)->verticalScrollBarPolicy(), c.vertical);
        EXPECT_EQ(EditorOf(*memo)->lineWrapMode(), c.wrap);
    }
}

TEST_F(MemoTest, ColorPaintsTheTextArea)
{
    // Three different channel values, so that red and blue being swapped between the two colour
    // types would show.
    auto memo = Make<TKSMemoVCL>(0, 0, MemoWidth, MemoHeight, [](TKSMemoVCL& m) { m.Color = vcl::RGB(0x20, 0x40, 0x60); });
    EXPECT_EQ(EditorOf(*memo)->palette().color(QPalette::Base), QColor(0x20, 0x40, 0x60));
}

TEST_F(MemoTest, RecreatingTheWindowKeepsContentAndFiresNothing)
{
    // The 0 makes this memo read-only, a state that must survive the new window as the text does.
    auto memo = MakeMemo("Test\r\nMultiline", 0);
    TData line;
    MakeText(line, "added");
    memo->doAdd(line, 0);
    TValueLog log;
    // Linked after the first addition, so the log is still empty when the window is recreated and
    // an entry could come only from the recreation.
    MakeLink<&TValueLog::doRecord>(0, memo->onChange, &log);
    memo->Memo()->RecreateWnd();
    EXPECT_EQ(ReadText(*memo), "Test\r\nMultiline\r\nadded");
    EXPECT_TRUE(EditorOf(*memo)->isReadOnly());
    EXPECT_TRUE(log.Values.empty());
    memo->doAdd(line, 0);
    // Exactly one entry, from the addition just made: the link still works with the new window and
    // nothing was reported late.
    EXPECT_EQ(log.Values, std::vector<std::string> { "\"\"" });
}

TEST(MemoWithoutParent, KeepsItsLinesUntilItHasAWindow)
{
    vcl::TMemo memo(nullptr);
    // With no window, the lines are kept in the control's own text, by the same rules: "a", then
    // "a\r\n\r\n" after the empty line, then "a\r\n\r\nb". Adding must not create a window.
    memo.Lines().Add("a");
    memo.Lines().Add("");
    memo.Lines().Add("b");
    EXPECT_FALSE(memo.WidgetAllocated());
    EXPECT_EQ(memo.Text(), "a\r\n\r\nb");
    EXPECT_EQ(memo.Lines().Count(), 3);
    EXPECT_EQ(memo.Lines().Strings(2), "b");
    // The valid indexes are 0 to 2; one past the end gives an empty string and no exception.
    EXPECT_EQ(memo.Lines().Strings(3), "");
    memo.Clear();
    EXPECT_EQ(memo.Lines().Count(), 0);
}

} // namespace
} // namespace kesto::visualtest

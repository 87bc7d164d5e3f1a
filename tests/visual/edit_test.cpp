// The edit box: which changes it reports, Enter, doText, the length limit and
// the alignment, driven through the real QLineEdit.

#include "components/visual/ksEditVCL.h"
#include "platform/vcl/Edit.h"
#include "tests/support/VisualTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

namespace kesto::visualtest {
namespace {

// The widget is looked up on each call because a change of alignment replaces the QLineEdit, so a
// pointer kept from before that goes stale. The result is null if the control's widget is not a
// QLineEdit.
QLineEdit* LineEditOf(const TKSEditVCL& edit)
{
    return qobject_cast<QLineEdit*>(edit.GetControl()->Widget());
}

// Each test makes its edit box as a local and links it to the logs below. The logs are fixture
// members, so they outlive the edit and its links stay valid until it is gone.
class EditTest : public ShownFormTest {
protected:
    // An edit box as the test form has it: its own reader, cleared after Enter.
    std::unique_ptr<TKSEditVCL> MakeEdit(const std::function<void(TKSEditVCL&)>& assign = {})
    {
        return Make<TKSEditVCL>(180, 210, 115, 20, [&](TKSEditVCL& e) {
            e.Text = "Edit";
            // The reader holds the plain address of the component. That works because the
            // component lives behind a unique_ptr: moving the pointer out of here does not move
            // the object.
            e.ValueReader = std::bind_front(&TKSEditVCL::ReadText, &e);
            e.ClearAfterEnter = 1;
            // This runs last so that a test can override any of the values above, as the tests
            // with a null ValueReader or ClearAfterEnter set to 0 do.
            if (assign)
                assign(e);
        });
    }

    // Sends a press and a release for each character to the current widget, so every character
    // passes through key handling as real typing would. Text set by the program goes through
    // doText instead.
    void Type(TKSEditVCL& edit, const char* text)
    {
        QLineEdit* line = LineEditOf(edit);
        line->setFocus();
        QTest::keyClicks(line, QString::fromUtf8(text));
    }

    TValueLog changes;
    TValueLog enters;
};

// The first change after creation is never reported. With the kind word as its text the field
// keeps its generated name and Init changes nothing, so that one silent change is still unspent
// and swallows the "x". The "y" is then reported with the whole text: a field named Edit5 would
// log "Edit5xy" in quotes.
TEST_F(EditTest, KindWordLeavesTheNameAndTheFirstKeystrokeGoesUnreported)
{
    auto edit = MakeEdit();
    MakeLink<&TValueLog::doRecord>(0, edit->onChange, &changes);
    const std::string name = edit->GetControl()->Name();
    // The number after the word depends on how many edits the process has made before, so only the
    // prefix is checked here and the name itself serves as the expected text.
    ASSERT_TRUE(name.starts_with("Edit"));
    EXPECT_EQ(LineEditOf(*edit)->text().toStdString(), name);

    Type(*edit, "x");
    EXPECT_TRUE(changes.Values.empty());
    Type(*edit, "y");

    EXPECT_EQ(changes.Values, (std::vector<std::string> { "\"" + name + "xy\"" }));
}

TEST_F(EditTest, AnInitialTextOfItsOwnIsTheUnreportedChange)
{
    struct TCase {
        const char* Text;
        const char* Shown;
    };
    // The last case differs from the kind word only in its first letter's case. It counts as a
    // text of its own, so the match with "Edit" is case-sensitive.
    for (const TCase& c : { TCase { "Hello", "Hello" }, TCase { "", "" }, TCase { "edit", "edit" } }) {
        SCOPED_TRACE(c.Text);
        // A fresh log for each round keeps the reports of one case out of the next. It is declared
        // before the edit so that it is destroyed after it.
        TValueLog log;
        auto edit = MakeEdit([&](TKSEditVCL& e) { e.Text = c.Text; });
        MakeLink<&TValueLog::doRecord>(0, edit->onChange, &log);
        // Init's text was the first change, even the empty one that replaced the name.
        EXPECT_EQ(LineEditOf(*edit)->text().toStdString(), c.Shown);

        Type(*edit, "x");

        EXPECT_EQ(log.Values, (std::vector<std::string> { "\"" + std::string(c.Shown) + "x\"" }));
    }
}

// Built by hand because MakeEdit returns an edit that is already set up, while here onChange has
// to be linked before Init runs.
TEST_F(EditTest, InitFiresNothing)
{
    auto edit = std::make_unique<TKSEditVCL>(root.get());
    MakeLink<&TValueLog::doRecord>(0, edit->onChange, &changes);
    edit->Text = "Start";
    edit->Alignment = eaCenter;
    edit->MaxLength = 3;
    edit->Visible = edit->Enabled = true;
    // Without a reader no change is ever reported, so the empty log below would prove nothing
    // about Init.
    edit->ValueReader = std::bind_front(&TKSEditVCL::ReadText, edit.get());
    edit->Init();

    EXPECT_TRUE(changes.Values.empty());
}

// The order matters: onEnterKey gets "abc" first, then the field is emptied. That emptying is the
// component's own change and is kept out of onChange.
TEST_F(EditTest, EnterFiresTheTextClearsTheFieldAndTheKeyStopsThere)
{
    auto edit = MakeEdit([](TKSEditVCL& e) { e.Text = "abc"; });
    MakeLink<&TValueLog::doRecord>(0, edit->onChange, &changes);
    MakeLink<&TValueLog::doRecord>(0, edit->onEnterKey, &enters);
    // QLineEdit emits returnPressed when it handles the key itself, so a count of zero shows that
    // the key was taken before it got there.
    QSignalSpy returns(LineEditOf(*edit), &QLineEdit::returnPressed);

    LineEditOf(*edit)->setFocus();
    QTest::keyClick(LineEditOf(*edit), Qt::Key_Return);

    EXPECT_EQ(enters.Values, (std::vector<std::string> { "\"abc\"" }));
    EXPECT_EQ(LineEditOf(*edit)->text().toStdString(), "");
    EXPECT_TRUE(changes.Values.empty());
    EXPECT_EQ(returns.count(), 0);

    // The emptying took the flag back: the next keystroke is reported again.
    Type(*edit, "d");
    EXPECT_EQ(changes.Values, (std::vector<std::string> { "\"d\"" }));
}

TEST_F(EditTest, EnterWithoutClearingKeepsTheTextButStillStopsTheKey)
{
    // MakeEdit turns ClearAfterEnter on, so it has to be switched off here for the text to survive
    // both keys.
    auto edit = MakeEdit([](TKSEditVCL& e) {
        e.Text = "abc";
        e.ClearAfterEnter = 0;
    });
    MakeLink<&TValueLog::doRecord>(0, edit->onChange, &changes);
    MakeLink<&TValueLog::doRecord>(0, edit->onEnterKey, &enters);
    QSignalSpy returns(LineEditOf(*edit), &QLineEdit::returnPressed);

    LineEditOf(*edit)->setFocus();
    QTest::keyClick(LineEditOf(*edit), Qt::Key_Return);
    // Key_Enter is the keypad key. It takes the same path as Key_Return, which is why "abc" is
    // logged twice.
    QTest::keyClick(LineEditOf(*edit), Qt::Key_Enter);

    EXPECT_EQ(enters.Values, (std::vector<std::string> { "\"abc\"", "\"abc\"" }));
    EXPECT_EQ(LineEditOf(*edit)->text().toStdString(), "abc");
    EXPECT_EQ(returns.count(), 0);
    EXPECT_TRUE(changes.Values.empty());
}

// Taking the key and clearing the field both hang on onEnterKey being linked. ClearAfterEnter is
// still 1 here, yet the text stays and the key goes on to the QLineEdit.
TEST_F(EditTest, EnterWithOnEnterKeyUnsetReachesTheEdit)
{
    auto edit = MakeEdit([](TKSEditVCL& e) { e.Text = "abc"; });
    MakeLink<&TValueLog::doRecord>(0, edit->onChange, &changes);
    QSignalSpy returns(LineEditOf(*edit), &QLineEdit::returnPressed);

    LineEditOf(*edit)->setFocus();
    QTest::keyClick(LineEditOf(*edit), Qt::Key_Return);

    EXPECT_EQ(returns.count(), 1);
    EXPECT_EQ(LineEditOf(*edit)->text().toStdString(), "abc");
    EXPECT_TRUE(changes.Values.empty());
}

// Clearing has to silence just its own change. Emptying an empty field causes no change, so a
// silence left waiting after the second Enter would swallow the "z" that follows.
TEST_F(EditTest, EnterOnAnEmptyFieldDoesNotSilenceTheNextEdit)
{
    auto edit = MakeEdit([](TKSEditVCL& e) { e.Text = "abc"; });
    MakeLink<&TValueLog::doRecord>(0, edit->onChange, &changes);
    MakeLink<&TValueLog::doRecord>(0, edit->onEnterKey, &enters);
    QLineEdit* line = LineEditOf(*edit);
    line->setFocus();

    QTest::keyClick(line, Qt::Key_Return); // empties "abc"
    QTest::keyClick(line, Qt::Key_Return); // nothing left to empty
    Type(*edit, "z");

    EXPECT_EQ(enters.Values, (std::vector<std::string> { "\"abc\"", "\"\"" }));
    EXPECT_EQ(changes.Values, (std::vector<std::string> { "\"z\"" }));
}

// With onEnterKey linked the key is stopped even though there is no value to send. Clearing is
// skipped as well: ClearAfterEnter is 1, but "abcd" is still there after Enter.
TEST_F(EditTest, WithoutAReaderNothingFiresButEnterIsStillTaken)
{
    auto edit = MakeEdit([](TKSEditVCL& e) {
        e.Text = "abc";
        e.ValueReader = nullptr;
    });
    MakeLink<&TValueLog::doRecord>(0, edit->onChange, &changes);
    MakeLink<&TValueLog::doRecord>(0, edit->onEnterKey, &enters);
    QSignalSpy returns(LineEditOf(*edit), &QLineEdit::returnPressed);

    Type(*edit, "d");
    QTest::keyClick(LineEditOf(*edit), Qt::Key_Return);

    EXPECT_TRUE(changes.Values.empty());
    EXPECT_TRUE(enters.Values.empty());
    EXPECT_EQ(returns.count(), 0);
    EXPECT_EQ(LineEditOf(*edit)->text().toStdString(), "abcd");
}

// The caret is put back after the text is replaced, limited to the new length: 3 stays 3 in a
// ten-character text and becomes 2 in "ab". Init has already spent the silent change on "abcdef",
// so the first doText is reported.
TEST_F(EditTest, DoTextKeepsTheCaretAndReportsTheChange)
{
    auto edit = MakeEdit([](TKSEditVCL& e) { e.Text = "abcdef"; });
    MakeLink<&TValueLog::doRecord>(0, edit->onChange, &changes);
    QLineEdit* line = LineEditOf(*edit);
    line->setCursorPosition(3);

    TData incoming = TextData("0123456789");
    edit->doText(incoming, 0);

    EXPECT_EQ(line->text().toStdString(), "0123456789");
    EXPECT_EQ(line->cursorPosition(), 3);
    EXPECT_EQ(changes.Values, (std::vector<std::string> { "\"0123456789\"" }));

    // A shorter text leaves the caret at its end, not beyond it.
    TData shorter = TextData("ab");
    edit->doText(shorter, 0);
    EXPECT_EQ(line->cursorPosition(), 2);
}

// With "bc" selected forwards from position 1, Qt puts the caret at 3 while SelStart gives 1. The
// caret is restored from SelStart, so it lands on 1 and the selection is gone.
TEST_F(EditTest, DoTextPutsTheCaretAtTheStartOfASelection)
{
    auto edit = MakeEdit([](TKSEditVCL& e) { e.Text = "abcdef"; });
    QLineEdit* line = LineEditOf(*edit);
    line->setFocus();
    line->setCursorPosition(1);
    // Selected forwards, the caret stands at the selection's end.
    QTest::keyClick(line, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(line, Qt::Key_Right, Qt::ShiftModifier);
    // Without a real selection the caret check at the end would not tell the two positions apart.
    ASSERT_EQ(line->selectedText().toStdString(), "bc");
    EXPECT_EQ(edit->Edit()->SelStart(), 1);

    TData incoming = TextData("0123456789");
    edit->doText(incoming, 0);

    EXPECT_EQ(line->cursorPosition(), 1);
    EXPECT_FALSE(line->hasSelectedText());
}

// The kind word leaves the silent change unspent, and a change made by doText uses it up just as a
// keystroke does. The 1 goes unreported and the 2 is logged as the text "2", not as a number,
// because the value is read back from the field.
TEST_F(EditTest, DoTextAsTheFirstChangeIsNotReported)
{
    auto edit = MakeEdit();
    MakeLink<&TValueLog::doRecord>(0, edit->onChange, &changes);

    TData one = IntegerData(1);
    edit->doText(one, 0);
    TData two = IntegerData(2);
    edit->doText(two, 0);

    EXPECT_EQ(changes.Values, (std::vector<std::string> { "\"2\"" }));
}

struct TDoTextCase {
    const char* Name;
    // Empty means that Str stays unlinked. A value means that Str is linked to a source giving
    // that value.
    std::optional<TData> StrYields;
    TData Incoming;
    const char* Shown;
};

// GoogleTest finds this through the namespace of the type, so it has to stay beside the struct.
// Failures then show the case name instead of raw bytes.
void PrintTo(const TDoTextCase& c, std::ostream* os) { *os << c.Name; }

class EditDoTextTest : public EditTest, public ::testing::WithParamInterface<TDoTextCase> { };

TEST_P(EditDoTextTest, ShowsWhatTheReadGives)
{
    const TDoTextCase& c = GetParam();
    // Declared outside the branch below because the link keeps its address and reads it during
    // doText. Being declared before the edit, it also outlives it.
    TValueSource source;
    // None of the expected texts is "before", so a doText that changed nothing would fail in every
    // case.
    auto edit = MakeEdit([](TKSEditVCL& e) { e.Text = "before"; });
    if (c.StrYields) {
        source.Value = *c.StrYields;
        MakeLink<&TValueSource::Read>(0, edit->Str, &source);
    }
    TData incoming = c.Incoming;
    edit->doText(incoming, 7);
    EXPECT_EQ(LineEditOf(*edit)->text().toStdString(), c.Shown);
}

// A linked Str wins over the incoming value unless it yields a break, and a null incoming value
// empties the field. The lambda makes each Name part of the test name, so names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Reads, EditDoTextTest,
    ::testing::Values(TDoTextCase { "UnsetStrAndNullEmpties", std::nullopt, TData {}, "" },
        TDoTextCase { "UnsetStrTakesTheIncomingText", std::nullopt, TextData("in"), "in" },
        TDoTextCase { "UnsetStrTakesTheIncomingNumberAsText", std::nullopt, IntegerData(-12), "-12" },
        TDoTextCase { "LinkedStrBeatsTheIncomingValue", TextData("linked"), TextData("in"), "linked" },
        TDoTextCase { "LinkedStrYieldingBreakFallsBackToTheIncoming", BreakData(), TextData("in"), "in" }),
    [](const ::testing::TestParamInfo<TDoTextCase>& info) { return std::string(info.param.Name); });

TEST_F(EditTest, MaxLengthLimitsTypingThroughTheWindowProcedure)
{
    auto edit = MakeEdit([](TKSEditVCL& e) {
        e.Text = "";
        e.MaxLength = 5;
    });
    QLineEdit* line = LineEditOf(*edit);
    EXPECT_EQ(line->maxLength(), 5);
    EXPECT_EQ(static_cast<vcl::TEdit*>(edit->GetControl())->MaxLength(), 5);

    Type(*edit, "abcdefg");
    EXPECT_EQ(line->text().toStdString(), "abcde");

    // Sent later, the message goes through the hook to the edit all the same.
    std::vector<std::uint32_t> seen;
    // WindowProc is copied so that the hook can pass each message on. If it did not, the limit
    // would never reach the edit.
    auto saved = edit->GetControl()->WindowProc;
    edit->GetControl()->WindowProc = [&](vcl::TMessage& m) {
        seen.push_back(m.Msg);
        saved(m);
    };
    // A limit of 0 does not mean that no text is allowed: it puts the default limit back, which
    // the last check confirms.
    edit->GetControl()->Perform(vcl::EM_LIMITTEXT, 0, 0);
    // The hook refers to locals that are destroyed before the edit is, so it has to be removed
    // before the test ends.
    edit->GetControl()->WindowProc = saved;
    EXPECT_EQ(seen, (std::vector<std::uint32_t> { vcl::EM_LIMITTEXT }));
    EXPECT_EQ(line->maxLength(), vcl::TEdit::DefaultMaxLength);
}

// What a paste of 40,000 characters leaves in an empty field: no more than its limit,
// the default one when MaxLength is 0 or less, and the change reports what was kept.
struct TPasteLimitCase {
    const char* Name;
    std::int32_t MaxLength;
    int Kept;
};

class EditPasteLimitTest : public EditTest, public ::testing::WithParamInterface<TPasteLimitCase> { };

TEST_P(EditPasteLimitTest, APasteIsCutToTheLimit)
{
    const TPasteLimitCase& c = GetParam();
    constexpr int pasted = 40000;
    auto edit = MakeEdit([&](TKSEditVCL& e) {
        // The empty text does two jobs: it replaces the generated name, so the whole limit is free
        // for the paste, and it spends the silent change, so the paste is reported.
        e.Text = "";
        e.MaxLength = c.MaxLength;
    });
    MakeLink<&TValueLog::doRecord>(0, edit->onChange, &changes);
    QGuiApplication::clipboard()->setText(QString(pasted, QLatin1Char('p')));
    QLineEdit* line = LineEditOf(*edit);
    line->setFocus();

    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(line->text(), QString(c.Kept, QLatin1Char('p')));
    // The paste counts as one change, and its report carries the text after the cut, not what was
    // on the clipboard.
    EXPECT_EQ(changes.Values, (std::vector<std::string> { "\"" + std::string(c.Kept, 'p') + "\"" }));
    // Full, the field takes nothing more.
    if (c.Kept < pasted) {
        // With a limit of 50000 all 40000 characters fit and there is still room, so that case
        // does not come here.
        Type(*edit, "x");
        EXPECT_EQ(line->text().size(), c.Kept);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, EditPasteLimitTest,
    ::testing::Values(TPasteLimitCase { "ZeroIsTheDefaultLimit", 0, vcl::TEdit::DefaultMaxLength },
        TPasteLimitCase { "NegativeIsTheDefaultLimit", -1, vcl::TEdit::DefaultMaxLength },
        TPasteLimitCase { "ASmallLimit", 5, 5 },
        TPasteLimitCase { "ALimitAboveTheDefaultKeepsItAll", 50000, 40000 }),
    [](const ::testing::TestParamInfo<TPasteLimitCase>& info) { return std::string(info.param.Name); });

struct TAlignCase {
    std::uint8_t Alignment;
    Qt::Alignment Horizontal;
    std::uint32_t StyleBits;
};

void PrintTo(const TAlignCase& c, std::ostream* os) { *os << int(c.Alignment); }

class EditAlignmentTest : public EditTest, public ::testing::WithParamInterface<TAlignCase> { };

// The alignment is part of the window style the field is created with, so setting it means making
// a new field. Text, bounds and visibility have to be carried over, and the new widget needs the
// same event wiring.
TEST_P(EditAlignmentTest, AlignmentRebuildsTheFieldWithTheNewStyle)
{
    const TAlignCase& c = GetParam();
    auto edit = MakeEdit([&](TKSEditVCL& e) {
        e.Text = "abc";
        e.Alignment = c.Alignment;
    });
    MakeLink<&TValueLog::doRecord>(0, edit->onChange, &changes);
    QLineEdit* line = LineEditOf(*edit);

    // QLineEdit also keeps a vertical flag in its alignment, so just the horizontal part is
    // compared.
    EXPECT_EQ(line->alignment() & Qt::AlignHorizontal_Mask, c.Horizontal);
    const auto style = static_cast<std::uint32_t>(static_cast<vcl::TWinControl*>(edit->GetControl())->GetWindowLong(vcl::GWL_STYLE));
    // Left alignment has no bit of its own: it is the absence of both ES_RIGHT and ES_CENTER,
    // hence 0 in the left cases.
    EXPECT_EQ(style & (vcl::ES_RIGHT | vcl::ES_CENTER), c.StyleBits);
    EXPECT_EQ(line->text().toStdString(), "abc");
    EXPECT_EQ(line->geometry(), QRect(180, 210, 115, 20));
    EXPECT_TRUE(line->isVisible());

    // The rebuilt field still takes the real path: hook, then the change handler.
    TValueLog keys;
    MakeLink<&TValueLog::doRecord>(0, edit->onKeyDown, &keys);
    Type(*edit, "d");
    // onKeyDown reports the key and not the character: the D key is 68, while the letter "d" would
    // be 100.
    EXPECT_EQ(keys.Values, (std::vector<std::string> { "68" }));
    EXPECT_EQ(changes.Values, (std::vector<std::string> { "\"abcd\"" }));
}

// Here 1 is right and 2 is centre. A value outside the range, such as 7, falls back to left.
INSTANTIATE_TEST_SUITE_P(Alignments, EditAlignmentTest,
    ::testing::Values(TAlignCase { 0, Qt::AlignLeft, 0 }, TAlignCase { 1, Qt::AlignRight, vcl::ES_RIGHT },
        TAlignCase { 2, Qt::AlignHCenter, vcl::ES_CENTER }, TAlignCase { 7, Qt::AlignLeft, 0 }));

TEST_F(EditTest, ChangingTheAlignmentLaterKeepsHandleAndTextAndReportsNothing)
{
    auto edit = MakeEdit([](TKSEditVCL& e) { e.Text = "abc"; });
    MakeLink<&TValueLog::doRecord>(0, edit->onChange, &changes);
    // A plain pointer would not do: once the old widget is freed, a new one could be given the
    // same address and look unchanged. The QPointer turns null when its widget is deleted.
    QPointer<QLineEdit> before = LineEditOf(*edit);
    const vcl::THandle handle = edit->GetHandle();

    edit->Edit()->SetAlignment(eaRight);
    // Lets queued events run first, so that a change reported late would still show up in the log.
    QCoreApplication::processEvents();

    QLineEdit* after = LineEditOf(*edit);
    EXPECT_NE(after, before.data());
    EXPECT_EQ(after->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(after->text().toStdString(), "abc");
    // The handle belongs to the control and not to the Qt widget, so whoever stored it can go on
    // using it after the rebuild.
    EXPECT_EQ(static_cast<vcl::TWinControl*>(edit->GetControl())->Handle(), handle);
    EXPECT_TRUE(changes.Values.empty());
}

// Without a parent the control has nothing to rebuild, so it just remembers the style. The later
// choice replaces the earlier one, and the field made by SetParent is centred.
TEST_F(EditTest, AlignmentChangedBeforeTheFieldExistsStylesTheFieldMadeLater)
{
    auto edit = std::make_unique<TAlignEdit>(nullptr);
    edit->SetAlignment(eaRight);
    EXPECT_EQ(static_cast<std::uint32_t>(edit->GetWindowLong(vcl::GWL_STYLE)) & vcl::ES_RIGHT, vcl::ES_RIGHT);
    edit->SetAlignment(eaCenter);
    edit->SetParent(form.get());

    auto* line = qobject_cast<QLineEdit*>(edit->Widget());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// The limit governs typing and pasting, not text set through Text or doText. The field may
// therefore hold more than its limit, and lowering the limit never shortens it.
TEST_F(EditTest, TheLimitNeverCutsTextThatIsAlreadyThereOrSetByTheProgram)
{
    auto edit = MakeEdit([](TKSEditVCL& e) {
        e.Text = "abcdef";
        e.MaxLength = 3;
    });
    MakeLink<&TValueLog::doRecord>(0, edit->onChange, &changes);
    QLineEdit* line = LineEditOf(*edit);
    EXPECT_EQ(line->text().toStdString(), "abcdef");

    // Over the limit, typing adds nothing.
    Type(*edit, "x");
    EXPECT_EQ(line->text().toStdString(), "abcdef");
    EXPECT_TRUE(changes.Values.empty());

    TData longer = TextData("abcdefgh");
    edit->doText(longer, 0);
    EXPECT_EQ(line->text().toStdString(), "abcdefgh");

    // A tighter limit later leaves the text as it is and reports nothing.
    edit->GetControl()->Perform(vcl::EM_LIMITTEXT, 2, 0);
    EXPECT_EQ(line->text().toStdString(), "abcdefgh");
    EXPECT_EQ(changes.Values, (std::vector<std::string> { "\"abcdefgh\"" }));

    // A short text brings the limit back into force for typing.
    TData shorter = TextData("a");
    edit->doText(shorter, 0);
    Type(*edit, "yz");
    // The limit is 2 by now and doText left the caret at the end of "a", so "y" fits behind it and
    // "z" is refused.
    EXPECT_EQ(line->text().toStdString(), "ay");
}

TEST_F(EditTest, RebuildingTheFieldKeepsATextLongerThanQtsDefaultLimit)
{
    // A new QLineEdit takes at most 32767 characters and cuts longer text, so a rebuild that put
    // the text back before raising that limit would lose the end of this one.
    const std::string huge(40000, 'w');
    auto edit = MakeEdit([&](TKSEditVCL& e) { e.Text = huge; });
    // Checked before the rebuild, so that a text already cut by Init is not blamed on the change
    // of alignment.
    ASSERT_EQ(LineEditOf(*edit)->text().size(), 40000);

    edit->Edit()->SetAlignment(eaCenter);

    EXPECT_EQ(LineEditOf(*edit)->text().size(), 40000);
    EXPECT_EQ(edit->Edit()->Text(), huge);
}

} // namespace
} // namespace kesto::visualtest

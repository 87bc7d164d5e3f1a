// The message hook: real Qt input reaches the control's window procedure,
// the hook fires the common event points, then the control handles it.

#include "tests/bridge/BridgeTestSupport.h"
#include "tests/support/DoubleClick.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace kesto;
using namespace kesto::testing;

namespace {

class MessageHookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last hovered handle is kept for TWinVCL as a whole, not per probe, so without this
        // it would carry over from one test to the next and upset the hover tests.
        TWinVCL::ForgetLastHovered();
        fixture.Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fixture.Form->Widget()));
    }

    // The probes are locals of each test body, so they are gone before these members are
    // destroyed, and the links they hold never outlive the recorder.
    TFormFixture fixture;
    TRecorder recorder;
};

// Delivers one wheel step synchronously at the widget's centre. The amount goes in the vertical
// angle delta and the pixel delta stays empty.
void SendWheel(QWidget* widget, int delta, Qt::KeyboardModifiers modifiers)
{
    QPointF const at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

} // namespace

TEST_F(MessageHookTest, TypedLetterFiresKeyEventsBeforeTheEditSeesIt)
{
    auto edit = fixture.MakeProbe<TProbeEdit>(10, 10, 120, 24);
    auto* lineEdit = qobject_cast<QLineEdit*>(edit->Widget());
    ASSERT_NE(lineEdit, nullptr);
    recorder.LinkAll(*edit);
    std::vector<std::string> textSeen;
    std::vector<std::string> journal;
    // The recorder and the control's own WndProc write to one journal, which shows how they
    // interleave. The text is sampled at the same moment, so textSeen[i] belongs to
    // recorder.Log[i].
    recorder.OnRecord = [&] {
        textSeen.push_back(lineEdit->text().toStdString());
        journal.push_back(recorder.Log.back());
    };

    edit->Control()->SetFocus();
    // Taking the focus may already have been recorded. All three lists are cleared together, or
    // textSeen and Log would no longer match index by index.
    recorder.Log.clear();
    textSeen.clear();
    journal.clear();
    edit->Control()->Journal = &journal;
    QTest::keyClick(lineEdit, Qt::Key_A);

    // 256, 257 and 258 are WM_KEYDOWN, WM_KEYUP and WM_CHAR, and 65 is the key code of A. Each
    // event point comes just before the message it belongs to. Every record enters the journal, so
    // the exact match also shows that no other linked point fired.
    EXPECT_EQ(journal,
        (std::vector<std::string> { "onKeyDown 65", "WndProc 256", "onKeyPress \"a\"", "WndProc 258", "onKeyUp 65",
            "WndProc 257" }));

    EXPECT_EQ(recorder.Only({ "onKeyDown", "onKeyPress", "onKeyUp" }),
        (std::vector<std::string> { "onKeyDown 65", "onKeyPress \"a\"", "onKeyUp 65" }));
    // The edit shows the letter only after onKeyPress has run.
    ASSERT_EQ(textSeen.size(), recorder.Log.size());
    for (std::size_t i = 0; i < recorder.Log.size(); ++i) {
        if (recorder.Log[i].starts_with("onKeyPress")) {
            EXPECT_EQ(textSeen[i], "");
        }
    }
    EXPECT_EQ(lineEdit->text().toStdString(), "a");
}

TEST_F(MessageHookTest, SystemKeysReachTheControlButFireNoKeyEvents)
{
    auto edit = fixture.MakeProbe<TProbeEdit>(10, 10, 120, 24);
    auto* lineEdit = qobject_cast<QLineEdit*>(edit->Widget());
    ASSERT_NE(lineEdit, nullptr);
    recorder.LinkAll(*edit);
    edit->Control()->SetFocus();
    std::vector<std::uint32_t> reached;
    vcl::TWndMethod hooked = edit->Control()->WindowProc;
    // The wrapper sits outside the hook and notes a message before passing it on. Its range runs
    // to WM_SYSCHAR, wider than that of TProbeEdit's journal, which stops at WM_CHAR and would
    // miss the system keys.
    edit->Control()->WindowProc = [&reached, hooked](vcl::TMessage& message) {
        if (message.Msg >= vcl::WM_KEYDOWN && message.Msg <= vcl::WM_SYSCHAR)
            reached.push_back(message.Msg);
        hooked(message);
    };
    recorder.Log.clear();

    // Alt down, x down and up with Alt held, Alt up.
    QTest::keyClick(lineEdit, Qt::Key_X, Qt::AltModifier);

    // In order: Alt down, x down, the character of x, x up, Alt up. The first four are system
    // messages because Alt is held; at the last it has just been let go, so it arrives as a plain
    // WM_KEYUP with key code 18.
    EXPECT_EQ(reached,
        (std::vector<std::uint32_t> { vcl::WM_SYSKEYDOWN, vcl::WM_SYSKEYDOWN, vcl::WM_SYSCHAR, vcl::WM_SYSKEYUP,
            vcl::WM_KEYUP }));
    // Only the release of Alt, no longer held, is a key message of the control's own.
    EXPECT_EQ(recorder.Only({ "onKeyDown", "onKeyPress", "onKeyUp" }), (std::vector<std::string> { "onKeyUp 18" }));
    EXPECT_EQ(lineEdit->text().toStdString(), "");
}

TEST_F(MessageHookTest, KeyPressCarriesTheWholeCharacter)
{
    auto edit = fixture.MakeProbe<TProbeEdit>(10, 10, 120, 24);
    recorder.LinkAll(*edit);
    QString const cyrillic = QString::fromUtf8("Д");
    // The key code is unknown, so only the event's text can supply the character. It takes two
    // bytes in UTF-8, and the test expects one onKeyPress with both, not one for each byte.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, cyrillic);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, cyrillic);
    QApplication::sendEvent(edit->Widget(), &press);
    QApplication::sendEvent(edit->Widget(), &release);

    EXPECT_EQ(recorder.Only({ "onKeyPress" }), (std::vector<std::string> { "onKeyPress \"Д\"" }));
}

TEST_F(MessageHookTest, MouseButtonsCarryTheFlagsHeldAfterTheEvent)
{
    auto probe = fixture.MakeProbe(10, 10, 100, 60);
    recorder.LinkAll(*probe);

    QTest::mouseClick(probe->Widget(), Qt::LeftButton);
    QTest::mouseClick(probe->Widget(), Qt::RightButton, Qt::ShiftModifier);
    // The value adds up the flags left, 1, right, 2, and Shift, 4. A left click gives 1 on the
    // press and 0 on the release, when the button is no longer down. A right click with Shift
    // gives 2 + 4 = 6, then 4 because Shift is still held.
    EXPECT_EQ(recorder.Only({ "onMouseDown", "onMouseUp", "onDblClick" }),
        (std::vector<std::string> { "onMouseDown 1", "onMouseUp 0", "onMouseDown 6", "onMouseUp 4" }));

    recorder.Log.clear();
    testsupport::DoubleClick(probe->Widget(), Qt::RightButton, Qt::ControlModifier);
    auto const clicks = recorder.Only({ "onDblClick" });
    // The right button, 2, plus Ctrl, 8.
    EXPECT_EQ(clicks, (std::vector<std::string> { "onDblClick 10" }));
}

TEST_F(MessageHookTest, WheelCarriesTheSignedDelta)
{
    auto probe = fixture.MakeProbe(10, 10, 100, 60);
    recorder.LinkAll(*probe);

    // Each step uses a different modifier, which shows that the key flags do not leak into the
    // value. The second shows that the sign survives, and the third that a double step stays one
    // event.
    SendWheel(probe->Widget(), 120, Qt::NoModifier);
    SendWheel(probe->Widget(), -120, Qt::ControlModifier);
    SendWheel(probe->Widget(), 240, Qt::ShiftModifier);

    EXPECT_EQ(recorder.Only({ "onMouseWheel" }),
        (std::vector<std::string> { "onMouseWheel 120", "onMouseWheel -120", "onMouseWheel 240" }));
}

TEST_F(MessageHookTest, HoverAlternatesEnterAndLeaveOnEachArrival)
{
    auto a = fixture.MakeProbe(10, 10, 100, 60);
    auto b = fixture.MakeProbe(110, 10, 100, 60);
    TRecorder recorderB;
    recorder.Prefix = "A.";
    recorderB.Prefix = "B.";
    recorder.LinkAll(*a);
    recorderB.LinkAll(*b);
    // Each recorder has its own log, so the order across the two probes can only be seen in a
    // shared list.
    std::vector<std::string> sequence;
    recorder.OnRecord = [&] { sequence.push_back(recorder.Log.back()); };
    recorderB.OnRecord = [&] { sequence.push_back(recorderB.Log.back()); };

    QTest::mouseMove(a->Widget(), QPoint(20, 20));
    QTest::mouseMove(a->Widget(), QPoint(30, 25)); // moving inside A: nothing
    QTest::mouseMove(b->Widget(), QPoint(20, 20));
    QTest::mouseMove(a->Widget(), QPoint(40, 30));
    QTest::mouseMove(b->Widget(), QPoint(50, 30));

    std::vector<std::string> hover;
    for (auto const& line : sequence) {
        if (line.find("onMouseEnter") != std::string::npos || line.find("onMouseLeave") != std::string::npos)
            hover.push_back(line);
    }
    // The pointer arrives at A, B, A and B. Each probe flips its own toggle when the pointer
    // arrives, so the first visit gives enter and the second gives leave. Moving away fires
    // nothing by itself: A's leave comes only when the pointer returns to A.
    EXPECT_EQ(hover,
        (std::vector<std::string> { "A.onMouseEnter", "B.onMouseEnter", "A.onMouseLeave", "B.onMouseLeave" }));
    // The handle follows the latest arrival, even though that arrival was reported as a leave.
    EXPECT_EQ(TWinVCL::LastHoveredHandle(), b->GetHandle());
}

TEST_F(MessageHookTest, SizeFiresTheResizeHandlerThenOnResize)
{
    std::vector<std::string> log;
    auto probe = fixture.MakeProbe(10, 10, 100, 60);
    // Attached after MakeProbe, so any sizing done during Init is not in the log.
    probe->ResizeLog = &log;
    recorder.LinkAll(*probe);
    recorder.OnRecord = [&] { log.push_back(recorder.Log.back()); };

    probe->Control()->SetWidth(150);

    // Searching for the first handler entry keeps the test independent of other events logged
    // before it. The assertions make sure that both it and its successor exist before they are
    // read.
    auto const first = std::find(log.begin(), log.end(), "ResizeHandler(self)");
    ASSERT_NE(first, log.end());
    ASSERT_NE(first + 1, log.end());
    EXPECT_EQ(*(first + 1), "onResize");
}

TEST_F(MessageHookTest, FocusMessagesFireSetAndKillFocus)
{
    auto one = fixture.MakeProbe<TProbeEdit>(10, 10, 100, 24);
    auto two = fixture.MakeProbe<TProbeEdit>(10, 40, 100, 24);
    // Only the first edit is linked, so its onKillFocus comes from the second edit taking the
    // focus, and the second edit's own onSetFocus is not recorded.
    recorder.LinkAll(*one);

    one->Control()->SetFocus();
    two->Control()->SetFocus();

    EXPECT_EQ(recorder.Only({ "onSetFocus", "onKillFocus" }),
        (std::vector<std::string> { "onSetFocus", "onKillFocus" }));
}

TEST_F(MessageHookTest, OwnHookFlagLeavesEveryEventPointSilent)
{
    // The flag has to be set in the assign callback, because Init copies it to m_ownHook and a
    // later change to UseOwnHook would have no effect.
    auto probe = fixture.MakeProbe<TProbeEdit>(10, 10, 120, 24, [](auto& p) { p.UseOwnHook = true; });
    // The second control gives the pointer somewhere to arrive from and the focus somewhere to go,
    // so the hover and focus-loss paths are tried too.
    auto other = fixture.MakeProbe(200, 10, 100, 60);
    recorder.LinkAll(*probe);
    auto* widget = probe->Widget();

    probe->Control()->SetFocus();
    QTest::keyClick(widget, Qt::Key_B);
    QTest::mouseClick(widget, Qt::LeftButton);
    testsupport::DoubleClick(widget, Qt::RightButton);
    SendWheel(widget, 120, Qt::NoModifier);
    QTest::mouseMove(other->Widget(), QPoint(5, 5));
    QTest::mouseMove(widget, QPoint(5, 5));
    probe->Control()->SetWidth(160);
    widget->repaint();
    other->Control()->SetFocus();

    // The message is evaluated only when the check fails, and then the log has a first entry.
    EXPECT_TRUE(recorder.Log.empty()) << recorder.Log.front();
    // The control itself still handled the key.
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget)->text().toStdString(), "b");
}

TEST_F(MessageHookTest, MessagesReachTheSavedProcedureUnchanged)
{
    auto probe = fixture.MakeProbe(10, 10, 100, 60);
    recorder.LinkAll(*probe);
    // Something installed after the hook sees what the hook passed on.
    std::vector<vcl::TMessage> seen;
    auto hooked = probe->Control()->WindowProc;
    probe->Control()->WindowProc = [&, hooked](vcl::TMessage& message) {
        // The hook runs first, so the stored copy is the message as it stands after handling, with
        // its Result filled in.
        hooked(message);
        seen.push_back(message);
    };
    // The low word holds the key flag and the high word the signed delta. The hook has to take out
    // -120 for its event point and still leave WParam as it was.
    auto const wheel = vcl::MakeWParam(vcl::MK_CONTROL, -120);
    auto const result = probe->Control()->Perform(vcl::WM_MOUSEWHEEL, wheel, 77);

    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].Msg, vcl::WM_MOUSEWHEEL);
    EXPECT_EQ(seen[0].WParam, wheel);
    EXPECT_EQ(seen[0].LParam, 77);
    EXPECT_EQ(seen[0].Result, result);
    EXPECT_EQ(recorder.Only({ "onMouseWheel" }), (std::vector<std::string> { "onMouseWheel -120" }));
}

TEST_F(MessageHookTest, HoverAndLeaveMessagesLeaveTheToggleAlone)
{
    auto probe = fixture.MakeProbe(10, 10, 100, 60);
    recorder.LinkAll(*probe);

    probe->Control()->Perform(vcl::WM_MOUSEHOVER);
    probe->Control()->Perform(vcl::WM_MOUSELEAVE);
    probe->Control()->Perform(vcl::WM_SETCURSOR, probe->GetHandle());

    // The hover and leave messages fire their events directly. The toggle has not moved by then,
    // so WM_SETCURSOR counts as a first arrival and gives enter.
    EXPECT_EQ(recorder.Only({ "onMouseEnter", "onMouseLeave" }),
        (std::vector<std::string> { "onMouseEnter", "onMouseLeave", "onMouseEnter" }));
    EXPECT_TRUE(probe->IsHovered());
}

TEST_F(MessageHookTest, NothingFiresWhileDispatchIsOff)
{
    auto probe = fixture.MakeProbe(10, 10, 100, 60);
    recorder.LinkAll(*probe);
    DispatchOff();
    QTest::mouseClick(probe->Widget(), Qt::LeftButton);
    SendWheel(probe->Widget(), 120, Qt::NoModifier);
    // Returns to the state the fixture's constructor set up, which its destructor then ends.
    DispatchOn();
    EXPECT_TRUE(recorder.Log.empty());
}

TEST_F(MessageHookTest, HookOfADestroyedComponentPassesMessagesOn)
{
    auto probe = fixture.MakeProbe<TProbeEdit>(10, 10, 120, 24);
    recorder.LinkAll(*probe);
    auto* control = probe->Control();
    auto* widget = probe->Widget();
    // The control and its widget outlive the component, and the hook stays installed. From here on
    // it must forward messages without using the component.
    probe.reset();

    control->SetFocus();
    QTest::keyClick(widget, Qt::Key_C);
    QTest::mouseClick(widget, Qt::LeftButton);

    EXPECT_TRUE(recorder.Log.empty());
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget)->text().toStdString(), "c");
}

TEST_F(MessageHookTest, AComponentDestroyedByItsOwnEventStillLetsTheControlHandleIt)
{
    auto probe = fixture.MakeProbe<TProbeEdit>(10, 10, 120, 24);
    auto* control = probe->Control();
    auto* lineEdit = qobject_cast<QLineEdit*>(probe->Widget());
    ASSERT_NE(lineEdit, nullptr);
    std::vector<std::string> journal;
    control->Journal = &journal;
    recorder.LinkAll(*probe);
    // Destroys the component while its hook is still handling the key-down message, so the hook
    // has to finish that call without it.
    recorder.OnRecord = [&] {
        if (recorder.Log.back().starts_with("onKeyDown"))
            probe.reset();
    };

    control->SetFocus();
    QTest::keyClick(lineEdit, Qt::Key_D);

    EXPECT_EQ(probe, nullptr);
    // Only the key-down, 68 for D, found a living component. The character and key-up messages
    // that follow still reach the control, as the journal shows.
    EXPECT_EQ(recorder.Only({ "onKeyDown", "onKeyPress", "onKeyUp" }), (std::vector<std::string> { "onKeyDown 68" }));
    EXPECT_EQ(journal, (std::vector<std::string> { "WndProc 256", "WndProc 258", "WndProc 257" }));
    EXPECT_EQ(lineEdit->text().toStdString(), "d");
}

TEST(Utf8FromCodePoint, EncodesEveryLengthAndReplacesNonCharacters)
{
    // The first five rows cover sequences of one, two, two, three and four bytes. For example,
    // 0x414 splits into 0x10 and 0x14, which become 0xC0 + 0x10 = 0xD0 and 0x80 + 0x14 = 0x94. The
    // surrogate 0xD800 and 0x110000, one past the last code point, both give the replacement
    // character U+FFFD.
    struct Case {
        std::uint32_t CodePoint;
        const char* Utf8;
    } const cases[] = {
        { 'a', "a" },
        { 0xE9, "\xC3\xA9" },
        { 0x414, "\xD0\x94" },
        { 0x20AC, "\xE2\x82\xAC" },
        { 0x1F600, "\xF0\x9F\x98\x80" },
        { 0xD800, "\xEF\xBF\xBD" },
        { 0x110000, "\xEF\xBF\xBD" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.CodePoint);
        EXPECT_EQ(Utf8FromCodePoint(c.CodePoint), c.Utf8);
    }
}

// Real Qt input reaching controls as window messages, under the offscreen platform.
#define QTEST_QPA_MOUSE_HANDLING
#include "PlatformFixture.h"

#include "platform/qt/EventRouter.h"
#include "platform/win/Win32.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace kesto::test {
namespace {

using namespace kesto::vcl;

// Records what the controls of the form receive. A test drives input through the Qt widgets,
// usually after clearing the log, then compares the control names, message numbers and parameters
// that were written down.
class MessageTranslation : public TFormFixture {
protected:
    // The base must run first, since it makes the form and controls hooked here. If the window is
    // not exposed in time, the fatal assertion leaves this method and googletest skips the test
    // body.
    void SetUp() override
    {
        TFormFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        // The casts give the braced list one element type; pointers to different control classes
        // would not deduce.
        for (TControl* control : { static_cast<TControl*>(form), static_cast<TControl*>(a), static_cast<TControl*>(b),
                 static_cast<TControl*>(g), static_cast<TControl*>(edit), static_cast<TControl*>(memo) })
            log.Hook(control);
        // Park the cursor outside every control.
        QTest::mouseMove(form->Widget(), QPoint(390, 290));
        // Drops what showing the form and parking the cursor produced, so a test starts with an
        // empty log.
        log.Entries.clear();
    }

    void MoveTo(TControl* control, QPoint at = QPoint(5, 5)) { QTest::mouseMove(control->Widget(), at); }

    // The messages the log is set up with. Cursor, hover and focus messages turn up between the
    // others, so several tests filter the entries before comparing them.
    TMessageLog log { { WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
        WM_RBUTTONUP, WM_MOUSEWHEEL, WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR,
        CM_MOUSEENTER, CM_MOUSELEAVE, WM_SETFOCUS, WM_KILLFOCUS, WM_SIZE } };
};

// The flags describe the state after the event: a press includes its own button, a release no
// longer does, and a held modifier is in both. A right click with Shift gives MK_RBUTTON |
// MK_SHIFT going down and MK_SHIFT alone coming up.
TEST_F(MessageTranslation, ClicksCarryTheButtonsHeldAfterTheEvent)
{
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        std::uint32_t down;
        std::uintptr_t downFlags;
        std::uint32_t up;
        std::uintptr_t upFlags;
    };
    const Case cases[] = {
        { Qt::LeftButton, Qt::NoModifier, WM_LBUTTONDOWN, MK_LBUTTON, WM_LBUTTONUP, 0 },
        { Qt::RightButton, Qt::ShiftModifier, WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, WM_RBUTTONUP, MK_SHIFT },
        { Qt::LeftButton, Qt::ControlModifier, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, WM_LBUTTONUP, MK_CONTROL },
    };
    for (const Case& c : cases) {
        log.Entries.clear();
        QTest::mouseClick(a->Widget(), c.button, c.modifiers, QPoint(7, 9));
        const std::vector<TLogged> expected = {
            { "A", c.down, c.downFlags, MakeLParam(7, 9) },
            { "A", c.up, c.upFlags, MakeLParam(7, 9) },
        };
        std::vector<TLogged> buttons;
        // Leaves out known side effects instead of picking out the clicks, so that an unexpected
        // message of another kind, or a repeat to the form, still breaks the comparison.
        for (const TLogged& m : log.Entries) {
            if (m.msg != WM_SETCURSOR && m.msg != WM_MOUSEMOVE && m.msg != CM_MOUSEENTER && m.msg != CM_MOUSELEAVE
                && m.msg != WM_SETFOCUS && m.msg != WM_KILLFOCUS)
                buttons.push_back(m);
        }
        EXPECT_EQ(buttons, expected) << "button " << c.button;
    }
}

// The second press arrives as WM_LBUTTONDBLCLK in place of another WM_LBUTTONDOWN, so one double
// click makes four messages with a single plain press among them.
TEST_F(MessageTranslation, DoubleClickFollowsPressAndRelease)
{
    QTest::mouseDClick(b->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
    std::vector<std::uint32_t> order;
    for (const TLogged& m : log.Entries) {
        // The range covers the down, up and double-click messages of the left and right buttons.
        // WM_MOUSEMOVE lies just below it and stays out.
        if (m.msg >= WM_LBUTTONDOWN && m.msg <= WM_RBUTTONDBLCLK) {
            EXPECT_EQ(m.control, "B");
            order.push_back(m.msg);
        }
    }
    const std::vector<std::uint32_t> expected = { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP };
    EXPECT_EQ(order, expected);
}

TEST_F(MessageTranslation, AnIgnoredClickIsNotRepeatedToTheParent)
{
    // A plain widget ignores presses, so Qt hands them on to the form's widget.
    QTest::mouseClick(a->Widget(), Qt::LeftButton);
    for (const TLogged& m : log.Of(WM_LBUTTONDOWN))
        EXPECT_EQ(m.control, "A");
    // The count matters beside the loop, which would also pass on an empty log.
    EXPECT_EQ(log.Of(WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(MessageTranslation, ADisabledControlGetsNoInput)
{
    edit->SetEnabled(false);
    QTest::mouseClick(edit->Widget(), Qt::LeftButton);
    QTest::keyClick(edit->Widget(), Qt::Key_A);
    // The click and the key are both checked here: no entry but the loss of focus may bear the
    // name Edit.
    for (const TLogged& m : log.Entries) {
        if (m.msg != WM_KILLFOCUS) { // disabling it took the focus away
            EXPECT_NE(m.control, "Edit") << m;
        }
    }
    // Counter-check: the same key does arrive once the control is enabled, so the silence above is
    // not the work of a hook that records nothing. Focus has to be set again, because disabling
    // the control took it away.
    edit->SetEnabled(true);
    edit->SetFocus();
    log.Entries.clear();
    QTest::keyClick(edit->Widget(), Qt::Key_A);
    ASSERT_EQ(log.Of(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(log.Of(WM_KEYDOWN)[0].control, "Edit");
}

// The delta sits in the upper 16 bits of wParam and the modifier flags in the lower 16, so each
// half has to be read by itself.
TEST_F(MessageTranslation, WheelDeltaIsTheSignedHighWordAndFlagsTheLowWord)
{
    struct Case {
        int angle;
        Qt::KeyboardModifiers modifiers;
        std::int16_t delta;
        std::uint16_t flags;
    };
    const Case cases[] = {
        { 120, Qt::NoModifier, 120, 0 },
        { -120, Qt::ControlModifier, -120, MK_CONTROL },
        { 240, Qt::ShiftModifier, 240, MK_SHIFT },
    };
    QWidget* target = a->Widget();
    const QPointF at(5, 5);
    // The angle delta is 120 in x and 0 in y, a purely horizontal scroll.
    QWheelEvent sideways(at, target->mapToGlobal(at), QPoint(), QPoint(120, 0), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &sideways);
    EXPECT_TRUE(log.Of(WM_MOUSEWHEEL).empty()) << "sideways scrolling is not the wheel";
    for (const Case& c : cases) {
        log.Entries.clear();
        const QPointF local(5, 5);
        QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, c.angle), Qt::NoButton, c.modifiers,
            Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns, so the log can be read on the next line.
        QApplication::sendEvent(target, &wheel);
        const auto wheels = log.Of(WM_MOUSEWHEEL);
        ASSERT_EQ(wheels.size(), 1u) << "ignored wheel events must not reach the parent again";
        EXPECT_EQ(wheels[0].control, "A");
        // HiWord alone would show a backward turn as a large positive number: -120 is stored as
        // 65416, and the cast to 16 signed bits brings -120 back.
        EXPECT_EQ(static_cast<std::int16_t>(HiWord(wheels[0].wParam)), c.delta);
        EXPECT_EQ(LoWord(wheels[0].wParam), c.flags);
    }
}

TEST_F(MessageTranslation, TypingGivesKeyDownThenCharsThenKeyUp)
{
    edit->SetFocus();
    QTest::keyClick(edit->Widget(), Qt::Key_A);
    std::vector<TLogged> keys;
    for (const TLogged& m : log.Entries) {
        if (m.msg == WM_KEYDOWN || m.msg == WM_CHAR || m.msg == WM_KEYUP)
            keys.push_back({ m.control, m.msg, m.wParam, 0 });
    }
    // The key messages carry the code of the key, 65 for A in either case, while WM_CHAR carries
    // the character typed, here the small letter, 97.
    const std::vector<TLogged> expected = {
        { "Edit", WM_KEYDOWN, 65, 0 },
        { "Edit", WM_CHAR, 'a', 0 },
        { "Edit", WM_KEYUP, 65, 0 },
    };
    EXPECT_EQ(keys, expected);
    // The text shows that the key also went on to the widget after the messages.
    EXPECT_EQ(edit->Text(), "a");
}

// Several Qt keys may share one code: Return and the keypad's Enter both give 13. Others need the
// modifier to be told apart, as the 7 of the keypad does. A shifted sign gives the code of its
// key, so the exclamation mark reports '1'.
TEST_F(MessageTranslation, VirtualKeyCodes)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::uintptr_t vk;
    };
    const Case cases[] = {
        { Qt::Key_Z, Qt::NoModifier, 90 },
        { Qt::Key_5, Qt::NoModifier, 53 },
        { Qt::Key_Return, Qt::NoModifier, 13 },
        { Qt::Key_Enter, Qt::KeypadModifier, 13 },
        { Qt::Key_Escape, Qt::NoModifier, 27 },
        { Qt::Key_Backspace, Qt::NoModifier, 8 },
        { Qt::Key_Space, Qt::NoModifier, 32 },
        { Qt::Key_Left, Qt::NoModifier, 37 },
        { Qt::Key_Down, Qt::NoModifier, 40 },
        { Qt::Key_F1, Qt::NoModifier, 112 },
        { Qt::Key_F12, Qt::NoModifier, 123 },
        { Qt::Key_Delete, Qt::NoModifier, 46 },
        { Qt::Key_Home, Qt::NoModifier, 36 },
        { Qt::Key_Exclam, Qt::ShiftModifier, '1' },
        { Qt::Key_7, Qt::KeypadModifier, VK_NUMPAD7 },
        { Qt::Key_Comma, Qt::NoModifier, VK_OEM_COMMA },
    };
    edit->SetFocus();
    for (const Case& c : cases) {
        log.Entries.clear();
        QTest::keyClick(edit->Widget(), c.key, c.modifiers);
        // A held modifier arrives as a key of its own first and leaves last.
        const auto downs = log.Of(WM_KEYDOWN);
        ASSERT_FALSE(downs.empty()) << c.key;
        // With Shift held, the key-downs are Shift's 16 and then '1', so the key under test is the
        // last. On release it leaves before Shift, hence front() for the key-ups.
        EXPECT_EQ(downs.back().wParam, c.vk) << c.key;
        const auto ups = log.Of(WM_KEYUP);
        ASSERT_FALSE(ups.empty()) << c.key;
        EXPECT_EQ(ups.front().wParam, c.vk) << c.key;
        // Each press must have its release, including those of the modifier.
        EXPECT_EQ(downs.size(), ups.size()) << c.key;
    }
}

// Pressing and releasing Alt uses two message families: WM_SYSKEYDOWN going down and WM_KEYUP
// coming up. Shift and Control use the plain pair, which is why the table names just the message
// for the press.
TEST_F(MessageTranslation, ModifierKeysHaveTheirOwnCodes)
{
    edit->SetFocus();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifier modifier;
        std::uintptr_t vk;
        std::uint32_t down; // Alt is itself a system key
    };
    const Case cases[] = { { Qt::Key_Shift, Qt::ShiftModifier, 16, WM_KEYDOWN },
        { Qt::Key_Control, Qt::ControlModifier, 17, WM_KEYDOWN }, { Qt::Key_Alt, Qt::AltModifier, 18, WM_SYSKEYDOWN } };
    for (const Case& c : cases) {
        log.Entries.clear();
        // As X reports them: the state before the event, the key's own modifier held only
        // when it is released.
        QTest::keyPress(edit->Widget(), c.key);
        // Passing the key's own modifier here must not make the release count as one with the
        // modifier still held; for Alt that would give a system key-up.
        QTest::keyRelease(edit->Widget(), c.key, c.modifier);
        ASSERT_FALSE(log.Of(c.down).empty()) << c.vk;
        EXPECT_EQ(log.Of(c.down).front().wParam, c.vk);
        // Released, Alt is no longer held: a plain key-up.
        ASSERT_FALSE(log.Of(WM_KEYUP).empty()) << c.vk;
        EXPECT_EQ(log.Of(WM_KEYUP).front().wParam, c.vk);
    }
}

// One WM_CHAR stands for one code point, not for a byte or a UTF-16 unit. U+1F600 takes two units
// in a QString but arrives as a single 0x1F600, while the text "ab" from one key event arrives as
// two messages.
TEST_F(MessageTranslation, CharCarriesTheWholeCodePoint)
{
    struct Case {
        Qt::Key key;
        QString text;
        std::vector<std::uintptr_t> chars;
    };
    const Case cases[] = {
        { static_cast<Qt::Key>(0x416), QStringLiteral("ж"), { 0x436 } },
        { Qt::Key_unknown, QString::fromUcs4(U"\U0001F600"), { 0x1F600 } },
        { Qt::Key_E, QStringLiteral("é"), { 0xE9 } },
        { Qt::Key_unknown, QStringLiteral("ab"), { 'a', 'b' } },
    };
    edit->SetFocus();
    for (const Case& c : cases) {
        log.Entries.clear();
        // The widget's text is compared whole at the end of each case, so the letters of the
        // previous case have to go first.
        edit->Edit()->clear();
        QTest::sendKeyEvent(QTest::Press, edit->Widget(), c.key, c.text, Qt::NoModifier);
        // The release carries the same text as the press, yet no further characters are expected
        // from it.
        QTest::sendKeyEvent(QTest::Release, edit->Widget(), c.key, c.text, Qt::NoModifier);
        std::vector<std::uintptr_t> chars;
        for (const TLogged& m : log.Of(WM_CHAR))
            chars.push_back(m.wParam);
        EXPECT_EQ(chars, c.chars) << c.text.toStdString();
        EXPECT_EQ(edit->Edit()->text(), c.text);
    }
}

// The Qt key 0x424 names a Cyrillic letter and gives no Latin code, so the code must come from the
// native key code in the event. X11 codes are evdev codes plus 8, hence 38 for 30.
TEST_F(MessageTranslation, LettersOfOtherLayoutsGetTheCodeOfTheirKey)
{
    // Cyrillic ef sits on the key of Latin A: X11 key code 38 (evdev 30).
    constexpr quint32 kKeyCodeOfA = 38;
    edit->SetFocus();
    QKeyEvent press(QEvent::KeyPress, 0x424, Qt::NoModifier, kKeyCodeOfA, 0, 0, QStringLiteral("ф"));
    QApplication::sendEvent(edit->Widget(), &press);
    QKeyEvent release(QEvent::KeyRelease, 0x424, Qt::NoModifier, kKeyCodeOfA, 0, 0, QStringLiteral("ф"));
    QApplication::sendEvent(edit->Widget(), &release);
    ASSERT_EQ(log.Of(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(log.Of(WM_KEYDOWN)[0].wParam, 65u);
    ASSERT_EQ(log.Of(WM_CHAR).size(), 1u);
    // The character stays the letter typed, U+0444; only the key messages use the position of the
    // key.
    EXPECT_EQ(log.Of(WM_CHAR)[0].wParam, 0x444u);
    ASSERT_EQ(log.Of(WM_KEYUP).size(), 1u);
    // The release must resolve to the same code as the press, or a handler would see a key go down
    // and another come up.
    EXPECT_EQ(log.Of(WM_KEYUP)[0].wParam, 65u);
    EXPECT_EQ(edit->Text(), "ф");
}

// WM_SETCURSOR starts at the control under the cursor, or at its parent if that control has no
// window, and climbs to the form. Its wParam stays the handle of the first window in the chain all
// the way up.
TEST_F(MessageTranslation, SetCursorClimbsThroughNestedContainers)
{
    auto* panel = MakeChild<TWinControl>("Panel", 10, 230, 200, 60);
    auto* inner = new TWinControl(form);
    inner->SetName("Inner");
    inner->SetParent(panel);
    inner->SetBounds(10, 10, 50, 30);
    auto* label = new TGraphicControl(form);
    label->SetName("Label");
    label->SetParent(panel);
    label->SetBounds(100, 10, 50, 30);
    for (TControl* control : { static_cast<TControl*>(panel), static_cast<TControl*>(inner), static_cast<TControl*>(label) })
        log.Hook(control);
    // Gives the newly made widgets a turn of the event loop before the cursor moves over them.
    QCoreApplication::processEvents();

    struct Case {
        TControl* target;
        // The control whose handle is expected in wParam. For the label that is the panel, since a
        // graphic control has no handle of its own.
        TWinControl* windowed;
        std::vector<std::string> chain;
    };
    const Case cases[] = {
        { inner, inner, { "Inner", "Panel", "Form" } },
        { label, panel, { "Panel", "Form" } },
        { panel, panel, { "Panel", "Form" } },
    };
    for (const Case& c : cases) {
        log.Entries.clear();
        QTest::mouseMove(c.target->Widget(), QPoint(3, 3));
        std::vector<std::string> chain;
        for (const TLogged& m : log.Of(WM_SETCURSOR)) {
            EXPECT_EQ(m.wParam, c.windowed->Handle()) << c.target->Name();
            // A move onto a control can send the chain more than once, so only the first climb is
            // kept for comparison. The handle check above still covers each entry.
            if (chain.size() < c.chain.size())
                chain.push_back(m.control);
        }
        EXPECT_EQ(chain, c.chain) << c.target->Name();
        ASSERT_FALSE(log.Of(WM_MOUSEMOVE).empty());
        // The move itself goes to the control under the cursor, so the label gets WM_MOUSEMOVE
        // although WM_SETCURSOR passed it by.
        EXPECT_EQ(log.Of(WM_MOUSEMOVE).back().control, c.target->Name());
    }
}

TEST_F(MessageTranslation, HoverSendsSetCursorUpTheChainThenMouseMove)
{
    MoveTo(a);
    const std::uintptr_t handleA = a->Handle();
    std::vector<TLogged> hover;
    for (const TLogged& m : log.Entries) {
        if (m.msg == WM_SETCURSOR || m.msg == WM_MOUSEMOVE)
            hover.push_back({ m.control, m.msg, m.wParam, 0 });
    }
    // Guards the indexing below; two cursor messages and one move are the least a hover can give.
    ASSERT_GE(hover.size(), 3u);
    // The arrival (Enter) and the move each send the chain; the move ends in WM_MOUSEMOVE.
    EXPECT_EQ(hover[0], (TLogged { "A", WM_SETCURSOR, handleA, 0 }));
    // The form receives the handle of A and not its own, which is how a handler on the form can
    // tell which child the cursor is over.
    EXPECT_EQ(hover[1], (TLogged { "Form", WM_SETCURSOR, handleA, 0 }));
    EXPECT_EQ(hover.back().control, "A");
    EXPECT_EQ(hover.back().msg, WM_MOUSEMOVE);
    for (const TLogged& m : hover) {
        if (m.msg == WM_SETCURSOR) {
            EXPECT_EQ(m.wParam, handleA);
        }
    }
    // The low word holds the hit-test result, the client area, and the high word the mouse message
    // that caused the query.
    const auto lParam = log.Of(WM_SETCURSOR).front().lParam;
    EXPECT_EQ(LoWord(static_cast<std::uintptr_t>(lParam)), HTCLIENT);
    EXPECT_EQ(HiWord(static_cast<std::uintptr_t>(lParam)), WM_MOUSEMOVE);
}

TEST_F(MessageTranslation, AdjacentControlsEachSeeTheirOwnHandle)
{
    const std::uintptr_t handleA = a->Handle();
    const std::uintptr_t handleB = b->Handle();
    std::vector<std::pair<std::string, std::uintptr_t>> arrivals;
    // Going back and forth visits each control twice. A handle remembered from the previous
    // control would show up as a wrong pair in the list of arrivals.
    for (TControl* target : { static_cast<TControl*>(a), static_cast<TControl*>(b), static_cast<TControl*>(a),
             static_cast<TControl*>(b) }) {
        log.Entries.clear();
        MoveTo(target, QPoint(50, 25));
        const auto cursor = log.Of(WM_SETCURSOR);
        ASSERT_FALSE(cursor.empty());
        // Only the first message after each move counts as the arrival, because that is where a
        // stale handle would appear.
        arrivals.emplace_back(cursor.front().control, cursor.front().wParam);
        for (const TLogged& m : cursor)
            EXPECT_NE(m.control, target == a ? "B" : "A") << "the control left behind gets no WM_SETCURSOR";
    }
    const std::vector<std::pair<std::string, std::uintptr_t>> expected
        = { { "A", handleA }, { "B", handleB }, { "A", handleA }, { "B", handleB } };
    EXPECT_EQ(arrivals, expected);
}

// A graphic control is addressed in two ways: hover and move messages name it directly, while
// WM_SETCURSOR goes to the form with the form's handle.
TEST_F(MessageTranslation, GraphicControlGetsEnterLeaveAndItsParentsHandle)
{
    MoveTo(g);
    const auto enters = log.Of(CM_MOUSEENTER);
    ASSERT_FALSE(enters.empty());
    EXPECT_EQ(enters.back().control, "G");
    const auto cursor = log.Of(WM_SETCURSOR);
    ASSERT_FALSE(cursor.empty());
    for (const TLogged& m : cursor) {
        EXPECT_EQ(m.control, "Form");
        EXPECT_EQ(m.wParam, form->Handle());
    }
    ASSERT_FALSE(log.Of(WM_MOUSEMOVE).empty());
    EXPECT_EQ(log.Of(WM_MOUSEMOVE).back().control, "G");

    log.Entries.clear();
    MoveTo(g, QPoint(40, 10)); // moving inside: no second arrival
    for (const TLogged& m : log.Of(CM_MOUSEENTER))
        EXPECT_NE(m.control, "G");

    MoveTo(a);
    const auto leaves = log.Of(CM_MOUSELEAVE);
    // The log was last cleared before the move inside G, so this count also shows that moving
    // within the control sent no leave.
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].control, "G");
}

// The memo's text area is a child widget of the memo's own widget. Input that lands on it has to
// be reported under the control's name and handle, with the position converted.
TEST_F(MessageTranslation, InnerWidgetsCountAsTheirControl)
{
    QWidget* viewport = memo->Memo()->viewport();
    QTest::mouseMove(viewport, QPoint(4, 6));
    ASSERT_FALSE(log.Of(WM_SETCURSOR).empty());
    EXPECT_EQ(log.Of(WM_SETCURSOR).front().wParam, memo->Handle());
    EXPECT_EQ(log.Of(WM_SETCURSOR).front().control, "Memo");
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(4, 6));
    const auto downs = log.Of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].control, "Memo");
    // The message counts from the corner of the memo's widget, not from that of the viewport. If
    // the viewport sat 1 pixel in on both axes, (4, 6) would be reported as (5, 7).
    const QPoint inMemo = viewport->mapTo(memo->Widget(), QPoint(4, 6));
    EXPECT_EQ(downs[0].lParam, MakeLParam(inMemo.x(), inMemo.y()));

    log.Entries.clear();
    QTest::keyClick(viewport, Qt::Key_Q);
    // The key must be counted once even though it entered through the inner widget.
    ASSERT_EQ(log.Of(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(log.Of(WM_KEYDOWN)[0].control, "Memo");
    EXPECT_EQ(memo->Memo()->toPlainText(), "q");
}

TEST_F(MessageTranslation, FocusMovesReportOncePerControl)
{
    memo->SetFocus();
    // The first focus change is carried through and then cleared, so the log holds just the two
    // moves that follow.
    QCoreApplication::processEvents();
    log.Entries.clear();
    edit->SetFocus();
    QCoreApplication::processEvents();
    memo->SetFocus();
    QCoreApplication::processEvents();
    std::vector<TLogged> focus;
    for (const TLogged& m : log.Entries) {
        if (m.msg == WM_SETFOCUS || m.msg == WM_KILLFOCUS)
            focus.push_back({ m.control, m.msg, 0, 0 });
    }
    const std::vector<TLogged> expected = {
        { "Memo", WM_KILLFOCUS, 0, 0 },
        { "Edit", WM_SETFOCUS, 0, 0 },
        { "Edit", WM_KILLFOCUS, 0, 0 },
        { "Memo", WM_SETFOCUS, 0, 0 },
    };
    EXPECT_EQ(focus, expected);
    EXPECT_TRUE(memo->Focused());
    EXPECT_FALSE(edit->Focused());
}

TEST_F(MessageTranslation, ResizeSendsSizeWithTheNewExtent)
{
    a->SetBounds(10, 10, 123, 45);
    QCoreApplication::processEvents();
    const auto sizes = log.Of(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    // The last entry is the one checked, as a resize may report more than once. Its lParam packs
    // the new width and height together.
    EXPECT_EQ(sizes.back().control, "A");
    EXPECT_EQ(sizes.back().lParam, MakeLParam(123, 45));
}

// ---- the window procedure chain ----

TEST_F(MessageTranslation, AHookThatSwallowsAKeyKeepsItFromTheWidget)
{
    vcl::TWndMethod saved = edit->WindowProc;
    // The previous procedure is captured by value because the hook stays on the control after this
    // test's locals are gone. Calling it passes the message on; returning without the call ends
    // the message here.
    edit->WindowProc = [saved](TMessage& message) {
        // Both forms are needed: WM_KEYDOWN carries the key code, equal to capital 'X', and
        // WM_CHAR carries the small letter that was typed.
        if ((message.Msg == WM_KEYDOWN || message.Msg == WM_CHAR) && (message.WParam == 'X' || message.WParam == 'x'))
            return;
        saved(message);
    };
    edit->SetFocus();
    QTest::keyClicks(edit->Widget(), "axb");
    EXPECT_EQ(edit->Text(), "ab");
}

TEST_F(MessageTranslation, AHookThatPassesLetsTheWidgetSeeTheKeyAfterIt)
{
    std::vector<std::string> seenTextAtKeyDown;
    vcl::TWndMethod saved = edit->WindowProc;
    edit->WindowProc = [&, saved](TMessage& message) {
        if (message.Msg == WM_KEYDOWN)
            seenTextAtKeyDown.push_back(edit->Text());
        // Recording comes before this call, so the text read for 'o' is still empty and for 'k' it
        // is "o".
        saved(message);
    };
    edit->SetFocus();
    QTest::keyClicks(edit->Widget(), "ok");
    EXPECT_EQ(edit->Text(), "ok");
    // Each key reached the hook before the widget had handled it.
    EXPECT_EQ(seenTextAtKeyDown, (std::vector<std::string> { "", "o" }));
}

// The handlers get the key by reference and refuse it by setting it to 0. The two stages are
// separate: 'b' is stopped at key-down and 'c' passes key-down but is stopped as a character, so
// "ad" is left.
TEST_F(MessageTranslation, KeyHandlersSeeTheKeyFirstAndZeroSwallowsIt)
{
    std::vector<std::string> calls;
    edit->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState shift) {
        calls.push_back("down " + std::to_string(key) + ((shift & ssShift) ? " shift" : ""));
        if (key == 'B')
            key = 0;
    };
    edit->OnKeyPress = [&](TObject*, char32_t& key) {
        calls.push_back("press " + std::to_string(static_cast<unsigned>(key)));
        if (key == U'c')
            key = 0;
    };
    edit->OnKeyUp = [&](TObject*, std::uint16_t& key, TShiftState) { calls.push_back("up " + std::to_string(key)); };
    edit->SetFocus();
    // QTest gives Key_A the text "a" even with Shift held, so the character expected is 97 and the
    // text begins with a small letter.
    QTest::keyClick(edit->Widget(), Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClicks(edit->Widget(), "bcd");
    EXPECT_EQ(edit->Text(), "ad"); // b refused at key-down, c refused as a character
    // Stops the test before calls[0] is read from a list that is too short.
    ASSERT_GE(calls.size(), 3u);
    // Shift itself comes first as its own key.
    EXPECT_EQ(calls[0], "down 16 shift");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "down 65 shift"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "press 97"), calls.end());
    // 'b' was refused at key-down, yet its character still arrives, as on the desktop.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "press 98"), calls.end());
}

// The inner key runs its whole course while the outer one is still on its way to its handlers. If
// the shift state of the inner key stayed in place afterwards, the handler for Shift+A would
// record "none".
TEST_F(MessageTranslation, AKeyTranslatedInsideAnotherLeavesTheOuterShiftState)
{
    // A hook that has another control take a plain key before it passes Shift+A on:
    // the handlers of Shift+A must still see Shift.
    std::vector<std::string> shifts;
    edit->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState shift) {
        if (key == 'A')
            shifts.push_back((shift & ssShift) ? "shift" : "none");
    };
    // Limits the inner key to one run and later proves that the hook fired at all.
    bool nested = false;
    const TWndMethod saved = edit->WindowProc;
    edit->WindowProc = [&, saved](TMessage& message) {
        if (message.Msg == WM_KEYDOWN && message.WParam == 'A' && !nested) {
            nested = true;
            // The other key goes through here without modifiers, before the outer message is
            // passed on below.
            QTest::keyClick(memo->Widget(), Qt::Key_X);
        }
        saved(message);
    };
    edit->SetFocus();
    QTest::keyClick(edit->Widget(), Qt::Key_A, Qt::ShiftModifier);

    ASSERT_TRUE(nested);
    // Exactly one entry: the handler looks at 'A' alone, and the X went to the memo.
    EXPECT_EQ(shifts, (std::vector<std::string> { "shift" }));
}

// A push-button kind whose OnClick comes from the widget's own signal.
class TTestButton : public TWinControl {
public:
    using TWinControl::TWinControl;

protected:
    QWidget* CreateWidget(QWidget* parent) override { return new QPushButton(parent); }
    // The signal can only be connected once the widget exists. The cast holds because CreateWidget
    // above returns a QPushButton.
    void WidgetCreated() override
    {
        TWinControl::WidgetCreated();
        QObject::connect(static_cast<QPushButton*>(Widget()), &QPushButton::clicked, [this] { Click(); });
    }
};

// OnClick depends on the widget handling both press and release. Since the hook comes before the
// widget, the order is down, up, click: the signal is raised when the widget handles the release.
TEST_F(MessageTranslation, ASignalRaisedEventComesAfterTheHookAndNotWithoutIt)
{
    auto* button = MakeChild<TTestButton>("Button", 250, 10, 80, 25);
    std::vector<std::string> order;
    button->OnClick = [&](TObject*) { order.push_back("click"); };
    bool swallowPress = false;
    TWndMethod saved = button->WindowProc;
    button->WindowProc = [&, saved](TMessage& m) {
        if (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONUP)
            order.push_back(m.Msg == WM_LBUTTONDOWN ? "down" : "up");
        // Only the press is held back and the release still passes. A button that was not pressed
        // emits no clicked signal, so OnClick stays silent.
        if (swallowPress && m.Msg == WM_LBUTTONDOWN)
            return;
        saved(m);
    };
    QCoreApplication::processEvents();
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    EXPECT_EQ(order, (std::vector<std::string> { "down", "up", "click" }));

    order.clear();
    swallowPress = true;
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    EXPECT_EQ(order, (std::vector<std::string> { "down", "up" })) << "the widget never saw the press";
}

// Perform and SendMessageA must both enter through WindowProc, so a hook sees messages from code
// just as it sees input. The result is set before the call to the earlier procedure and still
// comes back as 42 for these two messages.
TEST_F(MessageTranslation, MessagesSentByCodeGoThroughTheHook)
{
    std::vector<std::uint32_t> seen;
    vcl::TWndMethod saved = a->WindowProc;
    a->WindowProc = [&, saved](TMessage& message) {
        seen.push_back(message.Msg);
        message.Result = 42;
        saved(message);
    };
    EXPECT_EQ(a->Perform(EM_LIMITTEXT, 5, 0), 42);
    EXPECT_EQ(win::SendMessageA(a->Handle(), WM_PAINT, 0, 0), 42);
    // Neither 0 nor 0xDEAD belongs to a control here: the call returns 0 and no procedure runs,
    // which is why the list below has two entries and not four.
    EXPECT_EQ(win::SendMessageA(0, WM_PAINT, 0, 0), 0);
    EXPECT_EQ(win::SendMessageA(0xDEAD, WM_PAINT, 0, 0), 0);
    EXPECT_EQ(seen, (std::vector<std::uint32_t> { EM_LIMITTEXT, WM_PAINT }));
}

} // namespace
} // namespace kesto::test

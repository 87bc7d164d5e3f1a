// Input as the desktop we stand in for delivers it, under the offscreen platform: which
// control a click focuses, one message per user action, the order of messages, the
// non-client area, system and dialog keys, pop-ups and paints.
#define QTEST_QPA_MOUSE_HANDLING
#include "PlatformFixture.h"

#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/CustomLabel.h"
#include "platform/vcl/Edit.h"
#include "platform/qt/EventRouter.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/ProgressBar.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/TabControl.h"
#include "platform/vcl/TrackBar.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace kesto::test {
namespace {

using namespace kesto::vcl;

// Writes down the events a widget gets after the router had its say.
class TEventSpy : public QObject {
public:
    explicit TEventSpy(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QEvent::Type> Types;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::ContextMenu)
            Types.push_back(type);
        // The plain test widget would hand an unanswered menu request on to the form.
        if (type == QEvent::ContextMenu)
            event->accept();
        return type == QEvent::ContextMenu;
    }
};

class DesktopInput : public TFormFixture {
protected:
    void SetUp() override
    {
        TFormFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
        form->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
        for (TControl* control : { static_cast<TControl*>(form), static_cast<TControl*>(a), static_cast<TControl*>(b),
                 static_cast<TControl*>(edit), static_cast<TControl*>(memo) })
            log.Hook(control);
        edit->SetFocus();
        QCoreApplication::processEvents();
        log.Entries.clear();
    }

    // The log without the hover messages every move of the test's cursor makes.
    std::vector<std::string> Sequence() const
    {
        std::vector<std::string> names;
        for (const TLogged& m : log.Entries) {
            if (m.msg != WM_SETCURSOR && m.msg != WM_MOUSEMOVE && m.msg != CM_MOUSEENTER && m.msg != CM_MOUSELEAVE)
                names.push_back(m.control + " " + Name(m.msg));
        }
        return names;
    }

    static std::string Name(std::uint32_t msg)
    {
        switch (msg) {
        case WM_SETFOCUS: return "setfocus";
        case WM_KILLFOCUS: return "killfocus";
        case WM_LBUTTONDOWN: return "ldown";
        case WM_LBUTTONUP: return "lup";
        case WM_RBUTTONDOWN: return "rdown";
        case WM_RBUTTONUP: return "rup";
        case WM_MOUSEWHEEL: return "wheel";
        case WM_KEYDOWN: return "keydown";
        case WM_KEYUP: return "keyup";
        case WM_CHAR: return "char";
        case WM_SYSKEYDOWN: return "syskeydown";
        case WM_SYSKEYUP: return "syskeyup";
        case WM_SYSCHAR: return "syschar";
        case WM_SIZE: return "size";
        case WM_PAINT: return "paint";
        default: return std::to_string(msg);
        }
    }

    TMessageLog log { { WM_SETCURSOR, WM_MOUSEMOVE, CM_MOUSEENTER, CM_MOUSELEAVE, WM_SETFOCUS, WM_KILLFOCUS,
        WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEWHEEL, WM_KEYDOWN, WM_KEYUP, WM_CHAR,
        WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_SIZE } };
};

TEST_F(DesktopInput, AClickOnTheFormOrATabStopContainerKeepsTheFocus)
{
    form->SetTabStop(true);
    a->SetTabStop(true);
    b->SetEnabled(false);
    log.Entries.clear();
    QTest::mouseClick(form->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(390, 290));
    QTest::mouseClick(a->Widget(), Qt::LeftButton);
    QTest::mouseClick(b->Widget(), Qt::LeftButton);
    EXPECT_TRUE(edit->Focused());
    EXPECT_TRUE(log.Of(WM_SETFOCUS).empty());
    EXPECT_TRUE(log.Of(WM_KILLFOCUS).empty());
    // Tab still reaches the container.
    EXPECT_TRUE(a->Widget()->focusPolicy() & Qt::TabFocus);
}

// Which kinds a click focuses: those whose desktop control takes the focus on a press,
// and no container, whatever its tab stop.
struct TClickFocusCase {
    const char* Kind;
    std::function<TControl*(TForm& form)> Make;
    bool TakesFocus;
};

void PrintTo(const TClickFocusCase& c, std::ostream* out)
{
    *out << c.Kind;
}

template <class TKind>
std::function<TControl*(TForm& form)> Placed(bool tabStop = false)
{
    return [tabStop](TForm& form) -> TControl* {
        auto* control = PlacedOn<TKind>(form);
        if constexpr (std::is_base_of_v<TWinControl, TKind>) {
            if (tabStop)
                control->SetTabStop(true);
        }
        return control;
    };
}

class ClickFocus : public DesktopInput, public ::testing::WithParamInterface<TClickFocusCase> {};

TEST_P(ClickFocus, AClickFocusesOnlyTheKindsThatTakeClicks)
{
    TControl* control = GetParam().Make(*form);
    control->SetName("Clicked");
    control->SetBounds(10, 200, 170, 60);
    control->SetEnabled(true);
    log.Hook(control);
    QCoreApplication::processEvents();
    ASSERT_TRUE(edit->Focused());
    log.Entries.clear();
    // To the widget under the pointer, as the window system's hit test delivers it: in a
    // scroll area that is its viewport, not its frame.
    QWidget* outer = control->Widget();
    const QPoint at(20, 30);
    QWidget* hit = outer->childAt(at);
    QWidget* target = hit ? hit : outer;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(outer, at));
    QCoreApplication::processEvents();
    const bool moved = !edit->Focused();
    EXPECT_EQ(moved, GetParam().TakesFocus);
    // The focus messages follow the focus, one each, after the press.
    if (GetParam().TakesFocus) {
        EXPECT_TRUE(static_cast<TWinControl*>(control)->Focused());
        const std::vector<std::string> order = Sequence();
        ASSERT_GE(order.size(), 3u);
        EXPECT_EQ(order[0], "Clicked ldown");
        EXPECT_EQ(std::count(order.begin(), order.end(), "Clicked setfocus"), 1);
        EXPECT_EQ(std::count(order.begin(), order.end(), "Edit killfocus"), 1);
    } else {
        EXPECT_TRUE(log.Of(WM_SETFOCUS).empty());
        EXPECT_TRUE(log.Of(WM_KILLFOCUS).empty());
    }
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClickFocus,
    ::testing::Values(TClickFocusCase { "Edit", Placed<TEdit>(), true },
        TClickFocusCase { "Memo", Placed<TMemo>(), true },
        TClickFocusCase { "ListBox", Placed<TListBox>(), true },
        TClickFocusCase { "Button", Placed<TButton>(), true },
        TClickFocusCase { "CheckBox", Placed<TCheckBox>(), true },
        TClickFocusCase { "RadioButton", Placed<TRadioButton>(), true },
        TClickFocusCase { "TrackBar", Placed<TTrackBar>(), true },
        TClickFocusCase { "ListView", Placed<TListView>(), true },
        TClickFocusCase { "ComboBox", Placed<TComboBox>(), true },
        // The desktop's tab control takes the focus from a press anywhere on it.
        TClickFocusCase { "TabControl", Placed<TTabControl>(true), true },
        TClickFocusCase { "TabStopContainer", Placed<TWinControl>(true), false },
        TClickFocusCase { "Panel", Placed<TPanel>(true), false },
        TClickFocusCase { "GroupBox", Placed<TGroupBox>(true), false },
        TClickFocusCase { "ProgressBar", Placed<TProgressBar>(true), false },
        TClickFocusCase { "Label", Placed<TCustomLabel>(), false }),
    [](const ::testing::TestParamInfo<TClickFocusCase>& info) { return std::string(info.param.Kind); });

TEST_F(DesktopInput, AClickFiresTheButtonDownBeforeTheFocusMoves)
{
    QTest::mouseClick(memo->Memo()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Sequence(),
        (std::vector<std::string> { "Memo ldown", "Edit killfocus", "Memo setfocus", "Memo lup" }));
    EXPECT_TRUE(memo->Focused());
}

TEST_F(DesktopInput, AClickInAnInactiveWindowFocusesTheControlFromItsButtonDownOn)
{
    // Another window takes the keyboard; the toolkit here never brings a window up on a
    // click, so the test does it once the click is over.
    QWidget other;
    other.setGeometry(500, 400, 50, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(Sequence(), (std::vector<std::string> { "Edit killfocus" }));
    log.Entries.clear();

    QTest::mouseClick(memo->Memo()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(Sequence(), (std::vector<std::string> { "Memo ldown", "Memo setfocus", "Memo lup" }));
    form->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    EXPECT_TRUE(memo->Focused());
    EXPECT_EQ(log.Of(WM_SETFOCUS).size(), 1u) << "the window coming up reported the focus again";

    // The window comes up with the focus somewhere else than the press put it.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::mouseClick(edit->Widget(), Qt::LeftButton);
    memo->Memo()->setFocus(Qt::OtherFocusReason);
    log.Entries.clear();
    form->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    EXPECT_EQ(Sequence(), (std::vector<std::string> { "Edit killfocus", "Memo setfocus" }));
}

// One notch over a kind, at the inner widget the toolkit hands it to first: a scroll area
// hands it on to its scroll bar, a combo box's line edit to the box.
struct TWheelCase {
    const char* Kind;
    std::function<TControl*(TForm& form)> Make;
    std::function<QWidget*(QWidget* widget)> Receiver;
};

void PrintTo(const TWheelCase& c, std::ostream* out)
{
    *out << c.Kind;
}

QWidget* Itself(QWidget* widget)
{
    return widget;
}

QWidget* ViewportOf(QWidget* widget)
{
    return static_cast<QAbstractScrollArea*>(widget)->viewport();
}

QWidget* LineEditOf(QWidget* widget)
{
    return widget->findChild<QLineEdit*>();
}

class WheelNotch : public DesktopInput, public ::testing::WithParamInterface<TWheelCase> {};

TEST_P(WheelNotch, OneNotchIsOneWheelMessageOfTheControl)
{
    TControl* control = GetParam().Make(*form);
    control->SetName("Wheeled");
    control->SetBounds(10, 200, 170, 60);
    log.Hook(control);
    QCoreApplication::processEvents();
    QWidget* receiver = GetParam().Receiver(control->Widget());
    ASSERT_NE(receiver, nullptr);
    log.Entries.clear();
    for (const int delta : { WHEEL_DELTA, -WHEEL_DELTA }) {
        const QPoint at(receiver->width() / 2, receiver->height() / 2);
        QWheelEvent wheel(at, receiver->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(receiver, &wheel);
    }
    const std::vector<TLogged> wheels = log.Of(WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].control, "Wheeled");
    EXPECT_EQ(wheels[1].control, "Wheeled");
    EXPECT_EQ(static_cast<std::int16_t>(wheels[0].wParam >> 16), WHEEL_DELTA);
    EXPECT_EQ(static_cast<std::int16_t>(wheels[1].wParam >> 16), -WHEEL_DELTA);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WheelNotch,
    ::testing::Values(TWheelCase { "Edit", Placed<TEdit>(), Itself }, TWheelCase { "Memo", Placed<TMemo>(), ViewportOf },
        TWheelCase { "ListBox", Placed<TListBox>(), ViewportOf },
        TWheelCase { "ListView", Placed<TListView>(), ViewportOf },
        TWheelCase { "ComboBox", Placed<TComboBox>(), LineEditOf },
        TWheelCase { "TrackBar", Placed<TTrackBar>(), Itself },
        TWheelCase { "TabControl", Placed<TTabControl>(), Itself },
        TWheelCase { "Panel", Placed<TPanel>(), Itself }),
    [](const ::testing::TestParamInfo<TWheelCase>& info) { return std::string(info.param.Kind); });

TEST_F(DesktopInput, AClickOnAScrollBarIsNoButtonMessage)
{
    memo->Memo()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QCoreApplication::processEvents();
    QScrollBar* bar = memo->Memo()->verticalScrollBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() / 2));
    EXPECT_TRUE(log.Of(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(log.Of(WM_LBUTTONUP).empty());
}

TEST_F(DesktopInput, AltWithALetterIsASystemKeyAndTypesNothing)
{
    const QString before = edit->Edit()->text();
    // Alt down, x down and up, Alt up.
    QTest::keyClick(edit->Widget(), Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(Sequence(), (std::vector<std::string> { "Edit syskeydown", "Edit syskeydown", "Edit syschar",
                              "Edit syskeyup", "Edit keyup" }));
    ASSERT_EQ(log.Of(WM_SYSKEYDOWN).size(), 2u);
    EXPECT_EQ(log.Of(WM_SYSKEYDOWN)[0].wParam, VK_MENU);
    EXPECT_EQ(log.Of(WM_SYSKEYDOWN)[1].wParam, static_cast<std::uintptr_t>('X'));
    EXPECT_EQ(log.Of(WM_SYSCHAR).front().wParam, static_cast<std::uintptr_t>('x'));
    EXPECT_EQ(edit->Edit()->text(), before);
    // Ctrl+Alt is the desktop's AltGr: it types.
    log.Entries.clear();
    QTest::keyClick(edit->Widget(), Qt::Key_X, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_TRUE(log.Of(WM_SYSKEYDOWN).empty());
}

TEST_F(DesktopInput, TabMovesTheFocusAsADialogKey)
{
    // The form has the press before the control: the control being left sees nothing of
    // it, and the release goes where the focus went.
    struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::vector<std::string> Expected;
        std::vector<std::uintptr_t> Released;
    } const cases[] = {
        { Qt::Key_Tab, Qt::NoModifier, { "Edit killfocus", "Memo setfocus", "Memo keyup" }, { VK_TAB } },
        // The Shift key is pressed in the memo and released in the edit.
        { Qt::Key_Backtab, Qt::ShiftModifier, { "Memo keydown", "Memo killfocus", "Edit setfocus", "Edit keyup", "Edit keyup" },
            { VK_TAB, VK_SHIFT } },
    };
    for (const auto& c : cases) {
        log.Entries.clear();
        QTest::keyPress(QApplication::focusWidget(), c.Key, c.Modifiers);
        QTest::keyRelease(QApplication::focusWidget(), c.Key, c.Modifiers);
        EXPECT_EQ(Sequence(), c.Expected);
        std::vector<std::uintptr_t> released;
        for (const TLogged& m : log.Of(WM_KEYUP))
            released.push_back(m.wParam);
        EXPECT_EQ(released, c.Released);
    }
    EXPECT_TRUE(edit->Focused());
    // With Ctrl held the key is the control's.
    log.Entries.clear();
    QTest::keyClick(edit->Widget(), Qt::Key_Tab, Qt::ControlModifier);
    const std::vector<TLogged> downs = log.Of(WM_KEYDOWN);
    EXPECT_TRUE(std::any_of(downs.begin(), downs.end(), [](const TLogged& m) { return m.wParam == VK_TAB; }));
}

TEST_F(DesktopInput, ARightClickKeepsPressReleaseAndFocusAndTheMenuComesAfterTheRelease)
{
    TEventSpy spy(a->Widget());
    // The events as the toolkit's window hands them out on this desktop: the press, the
    // request for a menu right after it, the release.
    QWidget* target = a->Widget();
    const QPointF at(5, 5);
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at.toPoint(), global.toPoint());
    QApplication::sendEvent(target, &request);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    // The menu is asked for again once the loop turns after the release.
    EXPECT_TRUE(QTest::qWaitFor([&] { return spy.Types.size() >= 3; }, 1000));
    EXPECT_EQ(Sequence(), (std::vector<std::string> { "A rdown", "A rup" }));
    EXPECT_EQ(spy.Types,
        (std::vector<QEvent::Type> { QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::ContextMenu }));
    // A pop-up taking the keyboard leaves the control its focus.
    QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(edit->Widget(), &out);
    QFocusEvent in(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(edit->Widget(), &in);
    EXPECT_TRUE(log.Of(WM_KILLFOCUS).empty());
    EXPECT_TRUE(log.Of(WM_SETFOCUS).empty());
}

TEST_F(DesktopInput, TheFormGetsItsSizeBeforeItsChildren)
{
    a->SetAnchors(akLeft | akTop | akRight | akBottom);
    log.Entries.clear();
    // As the desktop resizes a window: the widget first, the control after.
    form->Widget()->resize(500, 360);
    QCoreApplication::processEvents();
    const std::vector<std::string> sizes = Sequence();
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes.front(), "Form size");
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), "A size"), sizes.end());
    EXPECT_EQ(a->Width(), 200);
}

TEST_F(DesktopInput, OneRepaintIsOnePaintOfTheControlAndNoneOfItsParent)
{
    TMessageLog paints({ WM_PAINT });
    for (TControl* control : { static_cast<TControl*>(form), static_cast<TControl*>(a), static_cast<TControl*>(memo) })
        paints.Hook(control);
    QCoreApplication::processEvents();
    paints.Entries.clear();
    a->Invalidate();
    memo->Memo()->update();
    memo->Memo()->viewport()->update();
    memo->Memo()->verticalScrollBar()->update();
    QTest::qWait(50);
    std::vector<std::string> painted;
    for (const TLogged& m : paints.Entries)
        painted.push_back(m.control);
    std::sort(painted.begin(), painted.end());
    EXPECT_EQ(painted, (std::vector<std::string> { "A", "Memo" }));
}

TEST(CentralDisconnection, AWidgetGoingAwayNoLongerReachesItsControl)
{
    // A kind that connects its widget's signals and never disconnects them.
    struct TForgetful : TWinControl {
        using TWinControl::TWinControl;
        int* Calls = nullptr;
        QWidget* CreateWidget(QWidget* parent) override
        {
            auto* list = new QListWidget(parent);
            list->addItems({ "one", "two" });
            return list;
        }
        void WidgetCreated() override
        {
            TWinControl::WidgetCreated();
            auto* list = static_cast<QListWidget*>(Widget());
            QObject::connect(list, &QListWidget::itemSelectionChanged, list, [calls = Calls] { ++*calls; });
            QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, list, [calls = Calls] { ++*calls; });
        }
    };
    int calls = 0;
    auto* control = new TForgetful(nullptr);
    control->Calls = &calls;
    auto select = [&] { static_cast<QListWidget*>(control->Widget())->setCurrentRow(1); };
    select();
    ASSERT_EQ(calls, 2);
    // The list drops its selection as it is destroyed: neither RecreateWnd nor the
    // control's end lets that reach the control.
    control->RecreateWnd();
    EXPECT_EQ(calls, 2);
    select();
    ASSERT_EQ(calls, 4);
    delete control;
    EXPECT_EQ(calls, 4);
}

} // namespace
} // namespace kesto::test

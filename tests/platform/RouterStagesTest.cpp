// The event router's stages on their own, fed synthesised events: the repeat filter, the
// paint pass, the held context menu, the focus deferral and the pop-up follow. The
// controls are only keys here, except where a stage asks whether one is still there.

#include "platform/qt/FocusDeferral.h"
#include "platform/qt/HeldMenu.h"
#include "platform/qt/PaintPass.h"
#include "platform/qt/PopupFollow.h"
#include "platform/qt/RepeatFilter.h"
#include "platform/vcl/WinControl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kesto::vcl {
namespace {

const auto* const ControlA = reinterpret_cast<const TControl*>(std::uintptr_t { 0x10 });
const auto* const ControlB = reinterpret_cast<const TControl*>(std::uintptr_t { 0x20 });

std::unique_ptr<QMouseEvent> Press(QPointF global, quint64 timestamp)
{
    auto event = std::make_unique<QMouseEvent>(
        QEvent::MouseButtonPress, QPointF(1, 1), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    event->setTimestamp(timestamp);
    return event;
}

// A widget with an inner one, as a control's own widget holds a viewport.
struct TNested {
    QWidget Outer;
    QWidget* Inner = new QWidget(&Outer);
};

TEST(RepeatFilter, AMouseEventCopiedToTheParentIsARepeat)
{
    TNested widgets;
    TRepeatFilter filter;
    const auto first = Press({ 5, 5 }, 100);
    const auto copy = Press({ 5, 5 }, 100);
    EXPECT_FALSE(filter.IsRepeat(widgets.Inner, ControlA, first.get()));
    EXPECT_TRUE(filter.IsRepeat(&widgets.Outer, ControlB, copy.get()));
}

TEST(RepeatFilter, WhatDiffersFromTheLastEventIsNew)
{
    struct TCase {
        const char* Name;
        QPointF Global;
        quint64 Timestamp;
        bool ToParent;
    };
    const TCase cases[] = {
        { "a later press", { 5, 5 }, 101, true },
        { "a press elsewhere", { 6, 5 }, 100, true },
        // A child never gets a copy of its parent's event.
        { "the same press at a child", { 5, 5 }, 100, false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNested widgets;
        TRepeatFilter filter;
        const auto first = Press({ 5, 5 }, 100);
        ASSERT_FALSE(filter.IsRepeat(c.ToParent ? widgets.Inner : &widgets.Outer, ControlA, first.get()));
        const auto next = Press(c.Global, c.Timestamp);
        EXPECT_FALSE(filter.IsRepeat(c.ToParent ? &widgets.Outer : widgets.Inner, ControlA, next.get()));
    }
}

TEST(RepeatFilter, AKeyEventIsARepeatOnlyAsTheVeryEvent)
{
    TNested widgets;
    TRepeatFilter filter;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent twin(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    ASSERT_FALSE(filter.IsRepeat(widgets.Inner, ControlA, &key));
    // A new key event with the same look is the key pressed again.
    EXPECT_FALSE(filter.IsRepeat(&widgets.Outer, ControlA, &twin));
    ASSERT_FALSE(filter.IsRepeat(widgets.Inner, ControlA, &key));
    EXPECT_TRUE(filter.IsRepeat(&widgets.Outer, ControlA, &key));
}

TEST(RepeatFilter, TheVeryEventHandedOnWithinTheControlIsARepeat)
{
    QWidget area;
    auto* viewport = new QWidget(&area);
    auto* scrollBar = new QWidget(&area);
    TRepeatFilter filter;
    QWheelEvent wheel({ 1, 1 }, { 5, 5 }, {}, { 0, 120 }, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    ASSERT_FALSE(filter.IsRepeat(viewport, ControlA, &wheel));
    EXPECT_TRUE(filter.IsRepeat(scrollBar, ControlA, &wheel));
    // Handed to a widget of another control, it is that control's event.
    QWheelEvent other({ 1, 1 }, { 5, 5 }, {}, { 0, 120 }, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    ASSERT_FALSE(filter.IsRepeat(viewport, ControlA, &other));
    EXPECT_FALSE(filter.IsRepeat(scrollBar, ControlB, &other));
}

TEST(PaintPass, OnePaintPerControlUntilTheLoopTurns)
{
    TPaintPass pass;
    EXPECT_TRUE(pass.First(ControlA));
    EXPECT_FALSE(pass.First(ControlA));
    EXPECT_TRUE(pass.First(ControlB));
    pass.Forget(ControlB);
    EXPECT_TRUE(pass.First(ControlB));
    QCoreApplication::processEvents();
    EXPECT_TRUE(pass.First(ControlA));
}

// Counts the context menu requests that reach a widget.
class TMenuWidget : public QWidget {
public:
    std::vector<QPoint> Requests;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override { Requests.push_back(event->pos()); }
};

TEST(HeldMenu, AMouseMenuWaitsForTheReleaseAndIsAskedForOnceAfterIt)
{
    TMenuWidget widget;
    THeldMenu held;
    held.Pressed(ControlA);
    QContextMenuEvent request(QContextMenuEvent::Mouse, { 7, 8 }, { 107, 108 });
    EXPECT_TRUE(held.Hold(ControlA, &widget, &request));
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.Requests.empty());

    held.Released(ControlA);
    // The replay goes through when the widget's filter sees it again.
    QCoreApplication::sendPostedEvents(&widget, QEvent::ContextMenu);
    ASSERT_EQ(widget.Requests.size(), 1u);
    EXPECT_EQ(widget.Requests[0], QPoint(7, 8));
    held.Released(ControlA);
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.Requests.size(), 1u);
}

TEST(HeldMenu, WhatIsNotAMouseMenuOfThePressedControlGoesStraightOn)
{
    TMenuWidget widget;
    struct TCase {
        const char* Name;
        QContextMenuEvent::Reason Reason;
        const TControl* Pressed;
    };
    const TCase cases[] = {
        { "from the keyboard", QContextMenuEvent::Keyboard, ControlA },
        { "for another control", QContextMenuEvent::Mouse, ControlB },
        { "without a press", QContextMenuEvent::Mouse, nullptr },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THeldMenu held;
        if (c.Pressed)
            held.Pressed(c.Pressed);
        QContextMenuEvent request(c.Reason, { 1, 1 }, { 101, 101 });
        EXPECT_FALSE(held.Hold(ControlA, &widget, &request));
    }
}

TEST(HeldMenu, AMenuHeldForAControlThatWentIsNeverAskedFor)
{
    TMenuWidget widget;
    THeldMenu held;
    held.Pressed(ControlA);
    QContextMenuEvent request(QContextMenuEvent::Mouse, { 1, 1 }, { 101, 101 });
    ASSERT_TRUE(held.Hold(ControlA, &widget, &request));
    held.Forget(ControlA);
    held.Released(ControlA);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.Requests.empty());
}

TEST(FocusDeferral, HeldFocusMessagesGoOutInOrderAtTheFlushOrWhenTheLoopTurns)
{
    std::vector<std::pair<THandle, std::uint32_t>> sent;
    TFocusDeferral deferral([&sent](THandle handle, std::uint32_t msg) { sent.emplace_back(handle, msg); });
    deferral.Defer(1, WM_KILLFOCUS);
    deferral.Defer(2, WM_SETFOCUS);
    EXPECT_TRUE(sent.empty());
    deferral.Flush();
    using TSent = std::vector<std::pair<THandle, std::uint32_t>>;
    EXPECT_EQ(sent, (TSent { { 1, WM_KILLFOCUS }, { 2, WM_SETFOCUS } }));

    // A press that never reached a control: the loop lets them out, once.
    deferral.Defer(3, WM_SETFOCUS);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent.back(), (std::pair<THandle, std::uint32_t> { 3, WM_SETFOCUS }));
}

TEST(FocusDeferral, TheControlFocusedAheadIsToldOnce)
{
    TFocusDeferral deferral([](THandle, std::uint32_t) { });
    deferral.SetAhead(7);
    EXPECT_EQ(deferral.TakeAhead(), 7u);
    EXPECT_EQ(deferral.TakeAhead(), 0u);
}

// A control whose widget exists, hidden, for the stage that asks whether it is still there.
struct TPressedControl {
    TPressedControl() { Widget = Control.Widget(); }
    TWinControl Control { nullptr };
    QWidget* Widget = nullptr;
};

TEST(PopupFollow, TheReleaseInAPopUpGoesOnceToTheControlThatHadThatButtonsPress)
{
    TPressedControl pressed;
    TPopupFollow follow;
    follow.ButtonPressed(pressed.Widget, &pressed.Control, Qt::LeftButton);
    EXPECT_EQ(follow.TakeButtonRelease(Qt::RightButton), nullptr);
    EXPECT_EQ(follow.TakeButtonRelease(Qt::LeftButton), &pressed.Control);
    EXPECT_EQ(follow.TakeButtonRelease(Qt::LeftButton), nullptr);

    // A release the control had itself leaves nothing for a pop-up.
    follow.ButtonPressed(pressed.Widget, &pressed.Control, Qt::LeftButton);
    follow.ButtonReleased(Qt::LeftButton);
    EXPECT_EQ(follow.TakeButtonRelease(Qt::LeftButton), nullptr);
}

TEST(PopupFollow, AControlWhoseWidgetWentGetsNoRelease)
{
    TPressedControl pressed;
    TPopupFollow follow;
    follow.ButtonPressed(pressed.Widget, &pressed.Control, Qt::LeftButton);
    follow.KeyPressed(Qt::Key_Down, pressed.Widget, &pressed.Control);
    pressed.Control.DestroyHandleWidget();
    EXPECT_EQ(follow.TakeButtonRelease(Qt::LeftButton), nullptr);
    EXPECT_EQ(follow.TakePopupKeyRelease(Qt::Key_Down), nullptr);
}

TEST(PopupFollow, AKeyKeepsItsReleaseWhereItsPressWent)
{
    TPressedControl pressed;
    TPopupFollow follow;
    // Pressed on the control, released in the pop-up it opened: the control gets it.
    follow.KeyPressed(Qt::Key_Down, pressed.Widget, &pressed.Control);
    EXPECT_EQ(follow.TakePopupKeyRelease(Qt::Key_Down), &pressed.Control);
    EXPECT_EQ(follow.TakePopupKeyRelease(Qt::Key_Down), nullptr);
    // Pressed in the pop-up, released on the control once the pop-up closed: not its own.
    follow.PopupKeyPressed(Qt::Key_Return);
    EXPECT_FALSE(follow.KeyReleased(Qt::Key_Return));
    // Pressed and released on the control.
    follow.KeyPressed(Qt::Key_A, pressed.Widget, &pressed.Control);
    EXPECT_TRUE(follow.KeyReleased(Qt::Key_A));
    EXPECT_EQ(follow.TakePopupKeyRelease(Qt::Key_A), nullptr);
}

} // namespace
} // namespace kesto::vcl

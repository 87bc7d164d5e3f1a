// The panel and the group box as containers: their captions, the client area their
// children are aligned in, the components built inside them, clicks and what their
// destructors free.

#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksCheckBoxVCL.h"
#include "components/visual/ksComboBoxVCL.h"
#include "components/visual/ksEditVCL.h"
#include "components/visual/ksGroupBoxVCL.h"
#include "components/visual/ksPanelVCL.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Panel.h"
#include "tests/support/VisualTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QPaintEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kesto::visualtest {
namespace {

// Builds panels and group boxes on the test form, places other components inside them and checks
// where those land, what is painted, who gets clicks and focus, and what remains after
// destruction. A child gets into a container by being given the container's placeholder as its
// owner, and its bounds then count from the container's corner. Most layout tests compare the
// control's rectangle with the Qt widget's geometry, and ToQRect converts between them by width
// and height because QRect's right and bottom are one less than those of TRect. The two test
// suites share one fixture under two names.
QRect ToQRect(const vcl::TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// The defaults are the look of the test form's panel: one bevel of width 1 and a border of 1, so
// children start 2 pixels in. The inset cases fill this by position, so the order of the fields
// matters.
struct TPanelLook {
    std::uint8_t BevelInner = 2;
    std::uint8_t BevelOuter = 0;
    std::int32_t BevelWidth = 1;
    std::uint8_t BorderStyle = 0;
    std::int32_t BorderWidth = 1;
};

// Supplies the containers and the focus holder for both suites. The parameterised fixtures derive
// from it to reach the same helpers.
class ContainerTest : public VisualTest {
protected:
    // The test form's panel, with its look replaceable.
    std::unique_ptr<TKSPanelVCL> MakePanel(const TPanelLook& look = {}, const char* caption = "")
    {
        // The size of 115 by 150 is repeated in the expected rectangles, resize steps and click
        // points of the tests, so a change here must be carried through to them.
        return Make<TKSPanelVCL>(180, 240, 115, 150, [&](TKSPanelVCL& p) {
            p.Color = vcl::clBtnFace;
            p.Caption = caption;
            p.BevelInner = look.BevelInner;
            p.BevelOuter = look.BevelOuter;
            p.BevelWidth = look.BevelWidth;
            p.BorderStyle = look.BorderStyle;
            p.BorderWidth = look.BorderWidth;
            p.FullRepaint = false;
        });
    }

    // The test form's group box.
    std::unique_ptr<TKSGroupBoxVCL> MakeGroupBox(const char* caption = "GroupBox")
    {
        // The size of 159 by 140 returns as the outer limit in the client area test.
        return Make<TKSGroupBoxVCL>(15, 75, 159, 140, [&](TKSGroupBoxVCL& g) { g.Caption = caption; });
    }

    // Something that holds the focus before a container is clicked.
    std::unique_ptr<TKSEditVCL> MakeFocusedEdit()
    {
        // Starts at x 300, to the right of both the panel, which ends at 295, and the group box,
        // so that it never covers the spot being clicked.
        auto edit = Make<TKSEditVCL>(300, 10, 115, 20, [](TKSEditVCL& e) { e.Text = "typing"; });
        // Call this after ShowForm: a widget gets the keyboard focus only in a window that is
        // shown and active, which may take a moment, hence the wait.
        edit->GetControl()->Widget()->setFocus();
        // An EXPECT and not an ASSERT, because gtest's fatal assertions return from the function
        // without a value and this one returns the edit.
        EXPECT_TRUE(QTest::qWaitFor([&] { return edit->GetControl()->Widget()->hasFocus(); }));
        return edit;
    }
};

// ---- Panel ----

using PanelTest = ContainerTest;

TEST_F(PanelTest, TheTestFormsPanelShowsNoCaptionAndAClickFiresOnClick)
{
    auto panel = MakePanel();
    TValueLog log;
    MakeLink<&TValueLog::doRecord>(0, panel->onClick, &log);
    ShowForm();
    QWidget* widget = panel->GetControl()->Widget();

    EXPECT_EQ(panel->GetControl()->Name(), "Panel" + std::to_string(TKSPanelVCL::CreatedCount()));
    EXPECT_EQ(panel->GetControl()->Caption(), "");
    // The click is reported as one null value; the log carries no position or button.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(60, 120));
    EXPECT_EQ(log.Values, (std::vector<std::string> { "null" }));

    // Released outside the panel: the press is taken back.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(60, 120));
    // x 200 is beyond the panel's width of 115, so the release lands outside and completes no
    // click.
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(200, 120));
    // The right button clicks nothing.
    QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, QPoint(60, 120));
    EXPECT_EQ(log.Values, (std::vector<std::string> { "null" }));
}

TEST_F(PanelTest, AClickOnThePanelLeavesTheFocusWhereItWas)
{
    auto panel = MakePanel();
    ShowForm();
    auto edit = MakeFocusedEdit();

    QTest::mouseClick(panel->GetControl()->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 120));

    EXPECT_TRUE(edit->GetControl()->Widget()->hasFocus());
}

// Unlike the group box, the panel gives its own kind word no special meaning: "Panel" is shown as
// written, and an empty caption stays empty.
TEST_F(PanelTest, EveryCaptionIsShownTheKindWordToo)
{
    for (const char* caption : { "", "Panel", "Options" }) {
        SCOPED_TRACE(caption);
        auto panel = MakePanel({}, caption);
        EXPECT_EQ(panel->GetControl()->Caption(), caption);
        EXPECT_EQ(panel->GetControl()->Widget()->accessibleName().toStdString(), caption);
    }
}

struct TInsetCase {
    const char* Name;
    TPanelLook Look;
    // Without the single border's own frame, which the desktop's style sizes.
    int Inset;
};

// gtest finds this by argument-dependent lookup and prints the case's name in failures instead of
// the bytes of the struct.
void PrintTo(const TInsetCase& c, std::ostream* os) { *os << c.Name; }

class PanelClientAreaTest : public ContainerTest, public ::testing::WithParamInterface<TInsetCase> { };

TEST_P(PanelClientAreaTest, AnAlignedChildFillsTheAreaInsideTheBevelsAndTheBorder)
{
    const TInsetCase& c = GetParam();
    auto panel = MakePanel(c.Look);
    // Align 5 makes the button fill the client area, so the 10 by 10 it is given here does not
    // survive.
    auto filler = Make<TKSButtonVCL>(0, 0, 10, 10, [](TKSButtonVCL& b) { b.Align = 5; }, panel->GetPlaceholder());
    ShowForm();

    const auto* frame = static_cast<const QFrame*>(panel->GetControl()->Widget());
    // A single border adds a frame whose width depends on the style in use, so it is read from the
    // widget and not written into the table.
    const int inset = c.Inset + (c.Look.BorderStyle == 1 ? frame->frameWidth() : 0);
    // For bevels of width 3 on both sides of a border of 4 the inset is 3 + 3 + 4 = 10, which
    // leaves the rectangle from 10, 10 to 105, 140.
    const vcl::TRect expected { inset, inset, 115 - inset, 150 - inset };
    EXPECT_EQ(panel->GetControl()->ClientRect(), expected);
    EXPECT_EQ(filler->GetControl()->BoundsRect(), expected);
    EXPECT_EQ(filler->GetControl()->Widget()->geometry(), ToQRect(expected));
}

// Each look lists inner bevel, outer bevel, bevel width, border style and border width. The inset
// is the bevel width once for each bevel that is not 0, plus the border width:
// SingleBorderAndBevels gives 1 + 1 + 1 = 3. The names become part of the test names, so they must
// be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Looks, PanelClientAreaTest,
    ::testing::Values(TInsetCase { "TestForm", { 2, 0, 1, 0, 1 }, 2 },
        TInsetCase { "NoBevelNoBorder", { 0, 0, 1, 0, 0 }, 0 },
        TInsetCase { "OuterOnly", { 0, 1, 1, 0, 0 }, 1 },
        TInsetCase { "BothBevelsWideAndABorder", { 1, 2, 3, 0, 4 }, 10 },
        TInsetCase { "SpaceCountsAsABevel", { 3, 3, 2, 0, 0 }, 4 },
        TInsetCase { "SingleBorder", { 0, 0, 1, 1, 0 }, 0 },
        TInsetCase { "SingleBorderAndBevels", { 2, 1, 1, 1, 1 }, 3 },
        // Out of range: the panel keeps its own, a raised outer bevel and no inner one.
        TInsetCase { "BevelOutOfRange", { 7, 9, 1, 0, 0 }, 1 }),
    [](const ::testing::TestParamInfo<TInsetCase>& info) { return std::string(info.param.Name); });

// Collects what a widget is asked to repaint.
class TPaintedRegion : public QObject {
public:
    // Collecting begins here, so anything still waiting to be painted must be finished before this
    // object is made.
    explicit TPaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
    QRegion Painted;

protected:
    // The watched object is not checked, as the filter is installed on a single widget. Regions of
    // several events are joined, so a repaint split into parts counts as one.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST_F(PanelTest, WithoutFullRepaintAResizeRepaintsTheFrameButNotThePlainInside)
{
    for (const bool fullRepaint : { false, true }) {
        SCOPED_TRACE(fullRepaint ? "FullRepaint" : "no FullRepaint");
        auto panel = MakePanel({}, "Caption");
        // Replaces the false set by MakePanel, so one loop covers both settings.
        panel->Panel()->SetFullRepaint(fullRepaint);
        ShowForm();
        QWidget* widget = panel->GetControl()->Widget();
        // Lets the first painting of the shown panel finish. That covers the plain spot too and
        // would otherwise be taken for a result of the resize.
        QTest::qWait(50);
        TPaintedRegion region(widget);

        // Shrinks the panel from 115 by 150 to 105 by 140. The last column is now 104, the last
        // row 139 and the centre about 52, 70, which are the points checked below.
        panel->GetControl()->SetBounds(180, 240, 105, 140);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !region.Painted.isEmpty(); }));

        // The new far edges carry the bevel; the caption moved with the centre.
        EXPECT_TRUE(region.Painted.contains(QPoint(104, 20)));
        EXPECT_TRUE(region.Painted.contains(QPoint(20, 139)));
        EXPECT_TRUE(region.Painted.contains(QPoint(52, 70)));
        // A plain spot inside, away from the caption, is repainted only when asked to be.
        EXPECT_EQ(region.Painted.contains(QPoint(30, 30)), fullRepaint);
    }
}

TEST_F(PanelTest, AComboBoxBuiltOnItsPlaceholderLiesInsideItAtBoundsRelativeToIt)
{
    auto panel = MakePanel();
    // The bounds count from the panel's corner, not from the form's. They span 15 to 105 across
    // and 10 to 31 down, inside the client area of 2 to 113 by 2 to 148.
    auto combo = Make<TKSComboBoxVCL>(15, 10, 90, 21, {}, panel->GetPlaceholder());
    ShowForm();

    EXPECT_EQ(combo->GetControl()->Parent(), panel->GetControl());
    QWidget* widget = combo->GetControl()->Widget();
    EXPECT_EQ(widget->parentWidget(), panel->GetControl()->Widget());
    EXPECT_EQ(widget->pos(), QPoint(15, 10));
    EXPECT_TRUE(ToQRect(panel->GetControl()->ClientRect()).contains(widget->geometry()));
    EXPECT_TRUE(widget->isVisible());
}

TEST_F(PanelTest, AChangeOfTheBorderMovesTheAlignedChildrenAtOnce)
{
    auto panel = MakePanel();
    // Align 2 puts the button along the top: it takes the full client width and keeps only its
    // height of 25.
    auto top = Make<TKSButtonVCL>(0, 0, 10, 25, [](TKSButtonVCL& b) { b.Align = 2; }, panel->GetPlaceholder());
    ASSERT_EQ(top->GetControl()->BoundsRect(), (vcl::TRect { 2, 2, 113, 27 }));

    panel->Panel()->SetBorderWidth(5);

    // The bevel of 1 and the new border of 5 make an inset of 6, so the button spans 6 to 115 - 6
    // = 109 and ends at 6 + 25 = 31. No events are processed in between, so the setter itself has
    // to realign the children.
    EXPECT_EQ(top->GetControl()->BoundsRect(), (vcl::TRect { 6, 6, 109, 31 }));
}

TEST_F(PanelTest, DestroyingThePanelOrItsComboBoxLeavesTheControlsToTheirOwner)
{
    auto panel = MakePanel();
    auto combo = Make<TKSComboBoxVCL>(15, 10, 90, 21, {}, panel->GetPlaceholder());
    // Taken now because the component that hands it out is about to be destroyed.
    vcl::TControl* panelControl = panel->GetControl();
    // A QPointer becomes null when its widget is deleted, so it can be tested after the components
    // are gone.
    QPointer<QWidget> comboWidget = combo->GetControl()->Widget();

    combo.reset();
    panel.reset();

    EXPECT_TRUE(comboWidget);
    // The panel's control is still the last one on the form: the component let go of it without
    // freeing it.
    EXPECT_EQ(form->Controls(form->ControlCount() - 1), panelControl);
}

TEST_F(PanelTest, AssistiveTechnologySeesAPaneNamedByItsCaption)
{
    auto panel = MakePanel({}, "Options");
    ShowForm();

    QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(panel->GetControl()->Widget());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->role(), QAccessible::Pane);
    EXPECT_EQ(pane->text(QAccessible::Name).toStdString(), "Options");
}

// ---- Group box ----

using GroupBoxTest = ContainerTest;

struct TCaptionCase {
    const char* Caption;
    // Null: the generated name.
    const char* Shown;
};

class GroupBoxCaptionTest : public ContainerTest, public ::testing::WithParamInterface<TCaptionCase> { };

TEST_P(GroupBoxCaptionTest, OnlyTheExactKindWordLeavesTheNameShowing)
{
    const TCaptionCase& c = GetParam();
    auto box = MakeGroupBox(c.Caption);
    // Read after the box is built, so the counter holds the number of this very box.
    const std::string name = "GroupBox" + std::to_string(TKSGroupBoxVCL::CreatedCount());

    const auto* widget = static_cast<const QGroupBox*>(box->GetControl()->Widget());
    EXPECT_EQ(box->GetControl()->Name(), name);
    // A null Shown means the caption was not applied and the title falls back to the control's
    // generated name.
    EXPECT_EQ(widget->title().toStdString(), c.Shown ? c.Shown : name);
    EXPECT_EQ(box->GetControl()->Caption(), c.Shown ? c.Shown : name);
}

// The comparison is exact: another case or a trailing blank makes it an ordinary caption. An empty
// caption is shown as empty and does not bring the name back.
INSTANTIATE_TEST_SUITE_P(Captions, GroupBoxCaptionTest,
    ::testing::Values(TCaptionCase { "GroupBox", nullptr }, TCaptionCase { "groupbox", "groupbox" },
        TCaptionCase { "GROUPBOX", "GROUPBOX" }, TCaptionCase { "GroupBox ", "GroupBox " },
        TCaptionCase { "", "" }, TCaptionCase { "Options", "Options" }));

// Where the desktop's style draws the caption.
QRect CaptionRectOf(const QGroupBox& box)
{
    // The style places the label from the title, alignment and line width given here, so these
    // must match what the group box uses when it draws itself. The result is in the box's own
    // coordinates.
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
}

TEST_F(GroupBoxTest, AnAlignedChildStaysBelowTheCaptionAndInsideTheFrame)
{
    auto box = MakeGroupBox();
    auto top = Make<TKSButtonVCL>(0, 0, 10, 24, [](TKSButtonVCL& b) { b.Align = 2; }, box->GetPlaceholder());
    auto client = Make<TKSButtonVCL>(0, 0, 10, 10, [](TKSButtonVCL& b) { b.Align = 5; }, box->GetPlaceholder());
    ShowForm();

    const auto& widget = *static_cast<const QGroupBox*>(box->GetControl()->Widget());
    const vcl::TRect area = box->GetControl()->ClientRect();
    const QRect caption = CaptionRectOf(widget);
    ASSERT_FALSE(caption.isEmpty());
    // QRect's bottom is the last row the caption covers, so the client area has to start at least
    // one row below it.
    EXPECT_GT(area.Top, caption.bottom());
    EXPECT_GT(area.Left, 0);
    EXPECT_LT(area.Right, 159);
    EXPECT_LT(area.Bottom, 140);

    const QRect topRect = top->GetControl()->Widget()->geometry();
    EXPECT_FALSE(topRect.intersects(caption));
    EXPECT_EQ(topRect, QRect(area.Left, area.Top, area.Width(), 24));
    // The top button takes the first 24 rows of the area and the filling one gets exactly what
    // remains, without gap or overlap.
    EXPECT_EQ(client->GetControl()->Widget()->geometry(),
        QRect(area.Left, area.Top + 24, area.Width(), area.Height() - 24));
}

TEST_F(GroupBoxTest, AnEmptyCaptionGivesItsRoomBackAndANewOneTakesItAgain)
{
    auto box = MakeGroupBox("Options");
    auto top = Make<TKSButtonVCL>(0, 0, 10, 24, [](TKSButtonVCL& b) { b.Align = 2; }, box->GetPlaceholder());
    const int withCaption = top->GetControl()->Top();

    // The form is not shown and no events run, so each change of the caption has to realign the
    // button before SetCaption returns.
    box->GetControl()->SetCaption("");
    const int without = top->GetControl()->Top();
    box->GetControl()->SetCaption("Again");

    EXPECT_LT(without, withCaption);
    // The room depends on there being a caption, not on its wording, so "Again" puts the button
    // back where "Options" had it.
    EXPECT_EQ(top->GetControl()->Top(), withCaption);
}

TEST_F(GroupBoxTest, TheNestedCheckBoxLiesInsideTheClientAreaAtBoundsRelativeToTheBox)
{
    auto box = MakeGroupBox();
    auto check = Make<TKSCheckBoxVCL>(15, 25, 80, 20, [](TKSCheckBoxVCL& c) {
        c.Checked = 1;
        c.Caption = "test";
    }, box->GetPlaceholder());
    ShowForm();

    QWidget* widget = check->GetControl()->Widget();
    EXPECT_EQ(check->GetControl()->Parent(), box->GetControl());
    EXPECT_EQ(widget->parentWidget(), box->GetControl()->Widget());
    EXPECT_EQ(widget->geometry(), QRect(15, 25, 80, 20));
    // Holds only while the caption's room ends at or above row 25, where the check box begins.
    EXPECT_TRUE(ToQRect(box->GetControl()->ClientRect()).contains(widget->geometry()));
    EXPECT_TRUE(widget->isVisible());
}

TEST_F(GroupBoxTest, DestroyingTheComponentFreesItsControlAtOnceWithWhatIsInside)
{
    auto box = MakeGroupBox();
    auto check = Make<TKSCheckBoxVCL>(15, 25, 80, 20, {}, box->GetPlaceholder());
    QPointer<QWidget> boxWidget = box->GetControl()->Widget();
    QPointer<QWidget> checkWidget = check->GetControl()->Widget();
    // The check box sits in the group box and is not among the form's own controls, so the count
    // must fall by one and not by two.
    const int before = form->ControlCount();

    check.reset();
    // Unlike the panel, the group box takes its control with it. No events are processed before
    // the checks, so a deletion merely postponed to the event loop would fail them.
    box.reset();

    EXPECT_FALSE(boxWidget);
    EXPECT_FALSE(checkWidget);
    EXPECT_EQ(form->ControlCount(), before - 1);
}

TEST_F(GroupBoxTest, AClickOnTheBoxLeavesTheFocusWhereItWas)
{
    auto box = MakeGroupBox();
    ShowForm();
    auto edit = MakeFocusedEdit();

    QTest::mouseClick(box->GetControl()->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));

    EXPECT_TRUE(edit->GetControl()->Widget()->hasFocus());
}

TEST_F(GroupBoxTest, AssistiveTechnologySeesAGroupingNamedByItsCaption)
{
    auto box = MakeGroupBox();
    ShowForm();

    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(box->GetControl()->Widget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    // The box has the default caption, the kind word, so what is read out is the generated name.
    EXPECT_EQ(group->text(QAccessible::Name).toStdString(), box->GetControl()->Name());
}

} // namespace
} // namespace kesto::visualtest

// The VCL layout rules over real widgets: aligned children fill the client area, anchored
// ones follow its size, constraints clamp.
#include "PlatformFixture.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kesto::test {
namespace {

using namespace kesto::vcl;

// Gives a test a parent of 400x300 that is built anew and never shown. Because it has no window to
// wait for, bounds are read right after a call, without running the event loop.
class Layout : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent = std::make_unique<TWinControl>(nullptr);
        parent->SetBounds(0, 0, 400, 300);
    }

    // Bounds go in before the alignment, so the layout starts from the given size. A child aligned
    // to an edge keeps its thickness (height for alTop, width for alRight) and only its other
    // extent is replaced. With alNone the bounds stay as passed.
    TWinControl* Child(int left, int top, int width, int height, TAlign align = alNone)
    {
        auto* child = PlacedOn<TWinControl>(*parent);
        child->SetBounds(left, top, width, height);
        child->SetAlign(align);
        return child;
    }

    static TRect Geometry(const TControl* control)
    {
        const QRect r = control->Widget()->geometry();
        // QRect::right() and bottom() name the last pixel inside, one short of the exclusive edge
        // a TRect holds. For a widget 400 wide at 0, right() is 399, so the edges are summed from
        // position and size instead.
        return { r.left(), r.top(), r.left() + r.width(), r.top() + r.height() };
    }

    std::unique_ptr<TWinControl> parent;
};

TEST_F(Layout, AlignedChildrenFillTopBottomLeftRightThenClient)
{
    // Made in an order unlike the fill order, to show the order is by kind, not by age.
    TWinControl* client = Child(0, 0, 10, 10, alClient);
    TWinControl* right = Child(0, 0, 30, 10, alRight);
    TWinControl* left = Child(0, 0, 20, 10, alLeft);
    TWinControl* bottom = Child(0, 0, 10, 25, alBottom);
    TWinControl* top = Child(0, 0, 10, 40, alTop);

    // Top and bottom take the full width first: 0 to 40 and 275 to 300. Left and right share the
    // height between them, 40 to 275, and the client gets what remains, 20 to 370.
    EXPECT_EQ(top->BoundsRect(), (TRect { 0, 0, 400, 40 }));
    EXPECT_EQ(bottom->BoundsRect(), (TRect { 0, 275, 400, 300 }));
    EXPECT_EQ(left->BoundsRect(), (TRect { 0, 40, 20, 275 }));
    EXPECT_EQ(right->BoundsRect(), (TRect { 370, 40, 400, 275 }));
    EXPECT_EQ(client->BoundsRect(), (TRect { 20, 40, 370, 275 }));
    // The widgets stand where the controls say.
    EXPECT_EQ(Geometry(client), client->BoundsRect());
    EXPECT_EQ(Geometry(right), right->BoundsRect());

    // Growing the parent realigns at once. Thickness is kept and positions are worked out again:
    // 600 - 30 = 570 for the right one, 500 - 25 = 475 for the bottom one.
    parent->SetBounds(0, 0, 600, 500);
    EXPECT_EQ(top->BoundsRect(), (TRect { 0, 0, 600, 40 }));
    EXPECT_EQ(bottom->BoundsRect(), (TRect { 0, 475, 600, 500 }));
    EXPECT_EQ(right->BoundsRect(), (TRect { 570, 40, 600, 475 }));
    EXPECT_EQ(client->BoundsRect(), (TRect { 20, 40, 570, 475 }));
}

TEST_F(Layout, TwoTopsStackInTheOrderOfTheirPositions)
{
    TWinControl* lower = Child(0, 50, 10, 20, alTop);
    TWinControl* upper = Child(0, 0, 10, 30, alTop);
    // upper sorts first by its Top although it came second.
    EXPECT_EQ(upper->BoundsRect(), (TRect { 0, 0, 400, 30 }));
    // The second starts where the first ends: 30 plus its own height of 20 gives 50.
    EXPECT_EQ(lower->BoundsRect(), (TRect { 0, 30, 400, 50 }));
}

TEST_F(Layout, HiddenAlignedChildrenTakeNoRoom)
{
    TWinControl* hidden = Child(0, 0, 10, 40, alTop);
    TWinControl* shown = Child(0, 0, 10, 30, alTop);
    hidden->SetVisible(false);
    EXPECT_EQ(shown->Top(), 0);
    hidden->SetVisible(true);
    // Back in, the two share the top edge again without overlapping.
    EXPECT_EQ(std::min(hidden->Top(), shown->Top()), 0);
    // The heights add up to 40 + 30 = 70 whichever of the two lies on top, so the test does not
    // fix their order after the return.
    EXPECT_EQ(std::max(hidden->Top() + hidden->Height(), shown->Top() + shown->Height()), 70);
}

TEST_F(Layout, AnchorsFollowTheParentsSize)
{
    struct Case {
        TAnchors anchors;
        TRect after; // starting from 50,40,100,30 in 400x300, parent grows to 500x350
    };
    const Case cases[] = {
        { akLeft | akTop, { 50, 40, 150, 70 } },
        { akLeft | akRight | akTop, { 50, 40, 250, 70 } },          // stretches
        { akRight | akBottom, { 150, 90, 250, 120 } },              // keeps right/bottom distance
        { akLeft | akTop | akRight | akBottom, { 50, 40, 250, 120 } },
        { akTop, { 75, 40, 175, 70 } },                             // neither side: centre follows
    };
    // The parent gains 100 in width and 50 in height. Anchored to both sides, the width goes from
    // 100 to 200; anchored to the right alone, the left edge moves from 50 to 150. With neither,
    // the centre keeps its share of the width: 100 of 400 becomes 125 of 500, so the left edge is
    // 75.
    for (const Case& c : cases) {
        parent->SetBounds(0, 0, 400, 300);
        TWinControl* child = Child(50, 40, 100, 30);
        // The anchors are set while the parent is still 400x300, so the distances they keep are
        // those of the starting bounds.
        child->SetAnchors(c.anchors);
        parent->SetBounds(0, 0, 500, 350);
        EXPECT_EQ(child->BoundsRect(), c.after) << "anchors " << int(c.anchors);
        EXPECT_EQ(Geometry(child), c.after) << "anchors " << int(c.anchors);
        // Shrinking back returns it to where it was set.
        parent->SetBounds(0, 0, 400, 300);
        EXPECT_EQ(child->BoundsRect(), (TRect { 50, 40, 150, 70 })) << "anchors " << int(c.anchors);
        // Removed before the next case, so that each case has the parent to itself.
        delete child;
    }
}

TEST_F(Layout, ConstraintsClampSetSizesAndAlignedSizes)
{
    TWinControl* child = Child(0, 0, 10, 10);
    child->Constraints().SetMinWidth(50);
    child->Constraints().SetMaxHeight(20);
    child->SetBounds(5, 5, 10, 100);
    EXPECT_EQ(child->Width(), 50);
    EXPECT_EQ(child->Height(), 20);

    TWinControl* stretched = Child(10, 10, 100, 30);
    stretched->SetAnchors(akLeft | akRight | akTop);
    stretched->Constraints().SetMaxWidth(150);
    // Its right edge was 290 from the parent's, so anchors alone would give 800 - 290 - 10 = 500;
    // the maximum cuts that to 150.
    parent->SetBounds(0, 0, 800, 300);
    EXPECT_EQ(stretched->Width(), 150);

    TWinControl* client = Child(0, 0, 10, 10, alClient);
    // The control already fills the parent's 800 when the limit arrives, so setting a constraint
    // must itself bring the size down.
    client->Constraints().SetMaxWidth(120);
    EXPECT_EQ(client->Width(), 120);
    EXPECT_EQ(Geometry(client).Width(), 120);
}

TEST_F(Layout, ARightAlignedControlWithAMaximumStaysAtTheRightEdge)
{
    TWinControl* right = Child(0, 0, 300, 10, alRight);
    // At first it spans 100 to 400. Cutting the width must move the left edge to 400 - 80 = 320;
    // keeping the left edge would leave a gap on the right.
    right->Constraints().SetMaxWidth(80);
    EXPECT_EQ(right->BoundsRect(), (TRect { 320, 0, 400, 300 }));
}

TEST_F(Layout, AUserResizedWindowRealignsItsChildren)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* bar = PlacedOn<TWinControl>(form);
    bar->SetBounds(0, 0, 10, 20);
    bar->SetAlign(alBottom);
    auto* corner = PlacedOn<TWinControl>(form);
    corner->SetBounds(250, 10, 40, 20);
    corner->SetAnchors(akRight | akTop);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));

    // The desktop resizes the window; the control follows and lays out again.
    form.Widget()->resize(500, 260);
    // Lets queued events through before the control's size is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Width(), 500);
    EXPECT_EQ(form.Height(), 260);
    EXPECT_EQ(bar->BoundsRect(), (TRect { 0, 240, 500, 260 }));
    // The right edge stood at 290, 10 from the form's edge, so 500 - 10 - 40 = 450.
    EXPECT_EQ(corner->Left(), 450);
}

// A container with a caption band and a border, as a group box or a panel has.
class TFramedContainer : public TWinControl {
public:
    using TWinControl::TWinControl;
    static constexpr int Caption = 16;
    static constexpr int Border = 4;
    // In the container's own coordinates, with the caption at the top and the border on the other
    // three sides. At 200x120 this is 4, 16, 196, 116, an area of 192x100. It is computed from the
    // current size, so it follows a resize.
    TRect ClientRect() const override { return { Border, Caption, Width() - Border, Height() - Border }; }
};

TEST(LayoutClientArea, ChildrenAreLaidOutInTheInnerAreaAContainerOffers)
{
    TFramedContainer box(nullptr);
    box.SetBounds(0, 0, 200, 120);
    EXPECT_EQ(box.ClientWidth(), 192);
    EXPECT_EQ(box.ClientHeight(), 100);

    auto* top = PlacedOn<TWinControl>(box);
    top->SetBounds(0, 0, 10, 30);
    top->SetAlign(alTop);
    auto* client = PlacedOn<TWinControl>(box);
    // No bounds are given, since this alignment replaces all four edges.
    client->SetAlign(alClient);
    auto* corner = PlacedOn<TWinControl>(box);
    corner->SetBounds(150, 80, 30, 20);
    corner->SetAnchors(akRight | akBottom);
    EXPECT_EQ(top->BoundsRect(), (TRect { 4, 16, 196, 46 }));
    EXPECT_EQ(client->BoundsRect(), (TRect { 4, 46, 196, 116 }));

    box.SetBounds(0, 0, 260, 150);
    EXPECT_EQ(top->BoundsRect(), (TRect { 4, 16, 256, 46 }));
    EXPECT_EQ(client->BoundsRect(), (TRect { 4, 46, 256, 146 }));
    // The box grew by 60 and 30, and the corner moved by just that: 150 to 210 and 80 to 110.
    EXPECT_EQ(corner->BoundsRect(), (TRect { 210, 110, 240, 130 }));

    // Sizing by the client area leaves room for the frame.
    box.SetClientWidth(100);
    box.SetClientHeight(50);
    // The frame is added back: 100 + 4 + 4 = 108 across, 50 + 16 + 4 = 70 down.
    EXPECT_EQ(box.Width(), 108);
    EXPECT_EQ(box.Height(), 70);
}

TEST_F(Layout, MovingAControlToAnotherParentMovesItsWidget)
{
    TWinControl* panel = Child(10, 10, 200, 100);
    TWinControl* child = Child(0, 0, 50, 20, alTop);
    ASSERT_EQ(child->Widget()->parentWidget(), parent->Widget());
    child->SetParent(panel);
    EXPECT_EQ(child->Widget()->parentWidget(), panel->Widget());
    // The new parent lays it out at once: it spans the panel's 200, not the 400 it had before.
    EXPECT_EQ(child->BoundsRect(), (TRect { 0, 0, 200, 20 }));
    EXPECT_EQ(parent->ControlCount(), 1);
    EXPECT_EQ(panel->ControlCount(), 1);
}

} // namespace
} // namespace kesto::test

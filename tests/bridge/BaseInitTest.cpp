// The base Init: the common properties become settings of the control, the
// name registry moves controls by name, and the layout follows resizes.

#include "tests/bridge/BridgeTestSupport.h"
#include "platform/vcl/GraphicControl.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace kesto;
using namespace kesto::testing;

namespace {

// Builds probe controls on the fixture's form, reads their state back and compares it with the
// properties they were given. The lambda passed to MakeProbe fills in the properties, and the four
// numbers before it are left, top, width and height. The registry that ParentName and
// FindRegisteredControl consult outlives a single test, so the tests that choose a name take it
// from Unique. The placeholder tests construct the component directly instead, because they look
// at its state before Init or without it.
class BaseInitTest : public ::testing::Test {
protected:
    // googletest constructs the test class anew for each test, so a form resized or given another
    // font in one test does not affect the next.
    TFormFixture fixture;
};

// Each test registers names of its own, so that the order of tests does not
// matter to the process-wide registry.
std::string Unique(std::string_view stem)
{
    // One counter serves all stems: if this were the first test to run, Unique("Gone") and then
    // Unique("Shared") would give Gone_1 and Shared_2.
    static int serial = 0;
    return std::string(stem) + "_" + std::to_string(++serial);
}

} // namespace

// Each probe starts at alRight, so a number that is ignored (6 or 255 keeps alRight) can be told
// from one that resets the control to alNone, as 0 does.
TEST_F(BaseInitTest, AlignNumbersMapOntoTheVclAlignments)
{
    struct Case {
        std::uint8_t Number;
        vcl::TAlign Expected;
    } const cases[] = {
        { 0, vcl::alNone }, { 1, vcl::alLeft }, { 2, vcl::alTop }, { 3, vcl::alRight }, { 4, vcl::alBottom },
        { 5, vcl::alClient },
        // Out of range: the control keeps the alignment it had.
        { 6, vcl::alRight }, { 255, vcl::alRight },
    };
    for (auto const& c : cases) {
        // Cast to int because a std::uint8_t would print as a character in the failure trace.
        SCOPED_TRACE(static_cast<int>(c.Number));
        auto probe = fixture.MakeProbe(0, 0, 50, 40, [&](auto& p) {
            p.InitialAlign = vcl::alRight;
            p.Align = c.Number;
        });
        EXPECT_EQ(probe->GetControl()->Align(), c.Expected);
    }
}

// The counterpart with no InitialAlign: the ignored 6 leaves alNone, and the bounds stay as given,
// with right 5 + 50 = 55 and bottom 6 + 40 = 46.
TEST_F(BaseInitTest, OutOfRangeAlignLeavesANewControlUnaligned)
{
    auto probe = fixture.MakeProbe(5, 6, 50, 40, [](auto& p) { p.Align = 6; });
    EXPECT_EQ(probe->GetControl()->Align(), vcl::alNone);
    EXPECT_EQ(probe->GetControl()->BoundsRect(), (vcl::TRect { 5, 6, 55, 46 }));
}

// Only -1 turns the tab stop off. The -2 case pins this down as a comparison with -1, not a test
// for negative numbers.
TEST_F(BaseInitTest, TabStopFollowsTabOrder)
{
    struct Case {
        std::int32_t TabOrder;
        bool TabStop;
    } const cases[] = { { -1, false }, { 0, true }, { 1, true }, { 7, true }, { -2, true } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.TabOrder);
        auto probe = fixture.MakeProbe(0, 0, 20, 20, [&](auto& p) { p.TabOrder = c.TabOrder; });
        EXPECT_EQ(probe->Control()->TabStop(), c.TabStop);
    }
}

// Two controls share the name and the earlier one wins. Once the parent is found, ParentAlign 5
// takes the place of Align 2, so the control fills the first panel and its own 1, 2, 30, 20 no
// longer shows.
TEST_F(BaseInitTest, ParentNameFindsTheFirstControlRegisteredUnderThatNameIgnoringCase)
{
    auto const name = Unique("Panel");
    auto first = fixture.MakeProbe(0, 0, 200, 100, [&](auto& p) { p.Name = name; });
    auto second = fixture.MakeProbe(0, 100, 200, 100, [&](auto& p) { p.Name = name; });
    std::string lower = name;
    // The cast to unsigned char matters because std::tolower is undefined for negative char
    // values.
    for (auto& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));

    auto moved = fixture.MakeProbe(1, 2, 30, 20, [&](auto& p) {
        p.ParentName = lower;
        p.ParentAlign = 5;
        p.Align = 2;
    });

    EXPECT_EQ(moved->GetControl()->Parent(), first->GetControl());
    EXPECT_EQ(moved->GetControl()->Align(), vcl::alClient);
    EXPECT_EQ(moved->GetControl()->BoundsRect(), (vcl::TRect { 0, 0, 200, 100 }));
    EXPECT_EQ(TWinVCL::FindRegisteredControl(name), first->GetControl());
}

// With no match the control stays on the form and ParentAlign is ignored, so Align 2 gives alTop.
// ParentAlign counts only together with a parent that was found.
TEST_F(BaseInitTest, UnknownParentNameLeavesParentAndAlign)
{
    auto moved = fixture.MakeProbe(1, 2, 30, 20, [&](auto& p) {
        p.ParentName = Unique("Nowhere");
        p.ParentAlign = 5;
        p.Align = 2;
    });
    EXPECT_EQ(moved->GetControl()->Parent(), fixture.Form.get());
    EXPECT_EQ(moved->GetControl()->Align(), vcl::alTop);
}

TEST_F(BaseInitTest, EmptyNameIsNeverRegistered)
{
    EXPECT_EQ(TWinVCL::FindRegisteredControl(""), nullptr);
    auto probe = fixture.MakeProbe(0, 0, 20, 20, [](auto& p) { p.ParentName = ""; });
    EXPECT_EQ(probe->GetControl()->Parent(), fixture.Form.get());
}

// A dead entry must neither be returned nor hide a live one behind it: with first deleted, the
// shared name leads to later.
TEST_F(BaseInitTest, RegistryPassesOverEntriesWhoseControlIsGone)
{
    auto const lonelyName = Unique("Gone");
    auto const sharedName = Unique("Shared");
    auto gone = fixture.MakeProbe(0, 0, 50, 50, [&](auto& p) { p.Name = lonelyName; });
    auto first = fixture.MakeProbe(0, 0, 50, 50, [&](auto& p) { p.Name = sharedName; });
    auto later = fixture.MakeProbe(0, 0, 50, 50, [&](auto& p) { p.Name = sharedName; });
    // These are ASSERTs because a null result after the deletions proves nothing unless the names
    // were found before them.
    ASSERT_EQ(TWinVCL::FindRegisteredControl(lonelyName), gone->GetControl());
    ASSERT_EQ(TWinVCL::FindRegisteredControl(sharedName), first->GetControl());

    // Only the controls are deleted here. The probe components live on to the end of the test, so
    // their destructors run with the control already gone.
    delete gone->GetControl();
    delete first->GetControl();

    EXPECT_EQ(TWinVCL::FindRegisteredControl(lonelyName), nullptr);
    EXPECT_EQ(TWinVCL::FindRegisteredControl(sharedName), later->GetControl());
    auto orphan = fixture.MakeProbe(0, 0, 20, 20, [&](auto& p) { p.ParentName = lonelyName; });
    EXPECT_EQ(orphan->GetControl()->Parent(), fixture.Form.get());
}

TEST_F(BaseInitTest, GeneratedNameIsRegisteredAndFound)
{
    auto probe = fixture.MakeProbe(0, 0, 20, 20);
    // No name was set, so Init made one up. The expected number is g_probeCount as it stands after
    // this probe, so do not build another probe before the comparison.
    auto const name = probe->GetControl()->Name();
    EXPECT_EQ(name, "Probe" + std::to_string(g_probeCount));
    EXPECT_EQ(TWinVCL::FindRegisteredControl(name), probe->GetControl());
}

TEST_F(BaseInitTest, ParentFontKeepsTheParentsFontEvenItsColour)
{
    auto& formFont = fixture.Form->Font();
    formFont.SetName("DejaVu Serif");
    formFont.SetSize(14);
    formFont.SetColor(vcl::RGB(200, 0, 0));

    // The record differs from the form's font in name, size, style and colour, so any part of it
    // that got through would fail a check below.
    auto probe = fixture.MakeProbe(0, 0, 20, 20, [](auto& p) {
        p.ParentFont = true;
        p.Font = MakeFontRec("DejaVu Sans Mono", 20, FontStyleBold, vcl::RGB(0, 200, 0), 1);
    });
    auto const& font = probe->GetControl()->Font();
    EXPECT_EQ(font.Name(), "DejaVu Serif");
    EXPECT_EQ(font.Size(), 14);
    EXPECT_EQ(font.Color(), vcl::RGB(200, 0, 0));
    EXPECT_EQ(font.Style(), 0);
}

// The style byte is a bit set. 0xF4 is 1111 0100 in binary: the upper four bits are dropped and
// the remaining 0x04 is underline.
TEST_F(BaseInitTest, FontRecordGivesNameSizeColourAndStyleBits)
{
    struct Case {
        std::uint8_t Style;
        vcl::TFontStyles Expected;
    } const cases[] = {
        { 0, 0 },
        { FontStyleBold, vcl::fsBold },
        { FontStyleItalic | FontStyleStrikeOut, vcl::fsItalic | vcl::fsStrikeOut },
        { 0x0F, vcl::fsBold | vcl::fsItalic | vcl::fsUnderline | vcl::fsStrikeOut },
        // Bits beyond the four styles mean nothing.
        { 0xF4, vcl::fsUnderline },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Style));
        auto probe = fixture.MakeProbe(0, 0, 20, 20, [&](auto& p) {
            p.Font = MakeFontRec("DejaVu Sans Mono", 11, c.Style, vcl::RGB(1, 2, 3), 204);
        });
        auto const& font = probe->GetControl()->Font();
        EXPECT_EQ(font.Name(), "DejaVu Sans Mono");
        EXPECT_EQ(font.Size(), 11);
        EXPECT_EQ(font.Color(), vcl::RGB(1, 2, 3));
        EXPECT_EQ(font.Style(), c.Expected);
    }
}

// The constraints win over the given size in both directions: width 300 is cut to 120 and height
// 10 is raised to 25.
TEST_F(BaseInitTest, VisibleEnabledAndConstraintsAreApplied)
{
    auto probe = fixture.MakeProbe(0, 0, 300, 10, [](auto& p) {
        p.Visible = false;
        p.Enabled = false;
        p.MaxWidth = 120;
        p.MinHeight = 25;
    });
    auto* control = probe->GetControl();
    EXPECT_FALSE(control->Visible());
    EXPECT_FALSE(control->Enabled());
    EXPECT_EQ(control->Constraints().MaxWidth(), 120);
    EXPECT_EQ(control->Constraints().MinHeight(), 25);
    EXPECT_EQ(control->Width(), 120);
    EXPECT_EQ(control->Height(), 25);
}

TEST_F(BaseInitTest, AnchorsAndAlignFollowAParentResize)
{
    auto top = fixture.MakeProbe(0, 0, 100, 30, [](auto& p) { p.Align = 2; });
    auto bottom = fixture.MakeProbe(0, 0, 100, 20, [](auto& p) { p.Align = 4; });
    // The left anchor is still on by default, so both edges hold and the width grows: the right
    // edge keeps its distance of 10 from the form's edge.
    auto stretch = fixture.MakeProbe(10, 50, 380, 20, [](auto& p) { p.AnchorRight = true; });
    // Turning off the default left and top anchors makes the control move without changing size.
    auto corner = fixture.MakeProbe(340, 230, 50, 30, [](auto& p) {
        p.AnchorLeft = false;
        p.AnchorTop = false;
        p.AnchorRight = true;
        p.AnchorBottom = true;
    });
    auto none = fixture.MakeProbe(100, 100, 40, 40, [](auto& p) {
        p.AnchorLeft = false;
        p.AnchorTop = false;
    });

    // The form grows by 200 each way, from 400 by 300, so the corner control goes from 340, 230 to
    // 540, 430. The probes must exist before this call, since anchors act on the change in size.
    fixture.Form->SetBounds(0, 0, 600, 500);

    EXPECT_EQ(top->GetControl()->BoundsRect(), (vcl::TRect { 0, 0, 600, 30 }));
    EXPECT_EQ(bottom->GetControl()->BoundsRect(), (vcl::TRect { 0, 480, 600, 500 }));
    EXPECT_EQ(stretch->GetControl()->BoundsRect(), (vcl::TRect { 10, 50, 590, 70 }));
    EXPECT_EQ(corner->GetControl()->BoundsRect(), (vcl::TRect { 540, 430, 590, 460 }));
    // Neither edge of a direction anchored: nothing stretches.
    EXPECT_EQ(none->GetControl()->Width(), 40);
    EXPECT_EQ(none->GetControl()->Height(), 40);
}

// A VCL control starts out anchored left and top, so Init has to write the empty set too and not
// treat it as nothing to do.
TEST_F(BaseInitTest, EmptyAnchorSetIsApplied)
{
    auto probe = fixture.MakeProbe(0, 0, 20, 20, [](auto& p) {
        p.AnchorLeft = false;
        p.AnchorTop = false;
    });
    EXPECT_EQ(probe->GetControl()->Anchors(), 0);
}

TEST_F(BaseInitTest, ConstructionCopiesTheParentPlaceholdersTag)
{
    auto container = fixture.MakeProbe(0, 0, 200, 200);
    EXPECT_EQ(container->GetPlaceholder()->Tag(), container->GetControl());
    EXPECT_EQ(container->GetParentControl(), fixture.Form.get());
    EXPECT_NE(container->GetHandle(), 0U);

    // Built by hand, not through MakeProbe, to see the state between construction and Init: the
    // tag and parent control are already there, but the control is still null.
    TProbe<vcl::TWinControl> inner(container->GetPlaceholder());
    EXPECT_EQ(inner.GetPlaceholder()->Parent(), container->GetPlaceholder());
    EXPECT_EQ(inner.GetPlaceholder()->Tag(), container->GetControl());
    EXPECT_EQ(inner.GetParentControl(), container->GetControl());
    EXPECT_EQ(inner.GetControl(), nullptr);

    // The values have to be in place before Init, which creates the control from them.
    GiveCommonValues(inner, 5, 5, 20, 20);
    inner.Init();
    EXPECT_EQ(inner.GetControl()->Parent(), container->GetControl());
    // The container's control is owner as well as parent, so in VCL terms it frees the inner
    // control when it is destroyed itself.
    EXPECT_EQ(inner.GetControl()->Owner(), container->GetControl());
}

// A null parent is accepted at construction and simply leaves the parent, tag and parent control
// null. Init is not called here.
TEST_F(BaseInitTest, WithoutAParentPlaceholderNoTagIsCopied)
{
    TProbe<vcl::TWinControl> lonely(nullptr);
    EXPECT_EQ(lonely.GetPlaceholder()->Parent(), nullptr);
    EXPECT_EQ(lonely.GetPlaceholder()->Tag(), nullptr);
    EXPECT_EQ(lonely.GetParentControl(), nullptr);
}

TEST(ControlName, IsTheKindWordAndTheCounter)
{
    EXPECT_EQ(TWinVCL::ControlName("Panel", 1), "Panel1");
    EXPECT_EQ(TWinVCL::ControlName("Panel", 12), "Panel12");
    EXPECT_EQ(TWinVCL::ControlName("Form", 0), "Form0");
}

// A graphic control has no window handle and is not found by name. It does not block the name
// either: a windowed control registered later under it is found.
TEST_F(BaseInitTest, RegisteredGraphicControlsCannotTakeChildren)
{
    auto const name = Unique("Caption");
    auto graphic = fixture.MakeProbe<vcl::TGraphicControl>(0, 0, 50, 20, [&](auto& p) { p.Name = name; });
    EXPECT_EQ(graphic->GetHandle(), 0U);
    EXPECT_EQ(TWinVCL::FindRegisteredControl(name), nullptr);

    auto windowed = fixture.MakeProbe(0, 30, 50, 50, [&](auto& p) { p.Name = name; });
    EXPECT_EQ(TWinVCL::FindRegisteredControl(name), windowed->GetControl());
}

namespace {

// The construction of a kind that builds its control later and keeps its own
// placeholder's tag empty.
struct TLateKind : TWinVCL {
    // PlaceholderOnly selects the construction without the tag copy. The using declaration below
    // makes ReleasePlaceholder callable from the tests.
    explicit TLateKind(kol::TPlaceholder* parent)
        : TWinVCL(parent, TConstruction::PlaceholderOnly)
    {
    }
    using TWinVCL::ReleasePlaceholder;
};

} // namespace

// The placeholder's tag is null while GetParentControl still gives the form, so the component must
// hold the parent control apart from its own tag.
TEST_F(BaseInitTest, PlaceholderOnlyConstructionRemembersTheParentButCopiesNoTag)
{
    TLateKind late(fixture.Root.get());
    EXPECT_EQ(late.GetParentControl(), fixture.Form.get());
    EXPECT_EQ(late.GetPlaceholder()->Parent(), fixture.Root.get());
    EXPECT_EQ(late.GetPlaceholder()->Tag(), nullptr);
    EXPECT_EQ(late.GetPlaceholder()->Caption(), "");
}

TEST_F(BaseInitTest, ReleasingThePlaceholderUnlinksItFromItsParent)
{
    TLateKind late(fixture.Root.get());
    // Kept only to compare addresses. After the release it dangles and must not be dereferenced.
    auto* placeholder = late.GetPlaceholder();
    // This has to be a reference to the live list, since a copy would still contain the
    // placeholder after the release.
    auto const& siblings = fixture.Root->Children();
    ASSERT_NE(std::find(siblings.begin(), siblings.end(), placeholder), siblings.end());

    late.ReleasePlaceholder();

    EXPECT_EQ(late.GetPlaceholder(), nullptr);
    EXPECT_EQ(std::find(siblings.begin(), siblings.end(), placeholder), siblings.end());
    // A second release finds nothing left to free.
    late.ReleasePlaceholder();
}

// What a screen reader learns of every visual kind, asked through Qt's own
// accessibility interface: the role, the name a captioned control is read by,
// the text of a control that holds one, and the value of a control that has one,
// each following what the user and the program change.

#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksCheckBoxVCL.h"
#include "components/visual/ksComboBoxVCL.h"
#include "components/visual/ksEditVCL.h"
#include "components/visual/ksGroupBoxVCL.h"
#include "components/visual/ksLabelVCL.h"
#include "components/visual/ksListBoxVCL.h"
#include "components/visual/ksListViewVCL.h"
#include "components/visual/ksMemoVCL.h"
#include "components/visual/ksPanelVCL.h"
#include "components/visual/ksProgressBarVCL.h"
#include "components/visual/ksRadioButtonVCL.h"
#include "components/visual/ksStatusBarVCL.h"
#include "components/visual/ksTabControlVCL.h"
#include "components/visual/ksToolBarVCL.h"
#include "components/visual/ksTrackBarVCL.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/ProgressBar.h"
#include "platform/vcl/TrackBar.h"
#include "runtime/ObjectList.h"
#include "tests/support/VisualTestSupport.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kesto::visualtest {
namespace {

// Builds components under a form, asks Qt for the accessible interface of each one's widget, and
// compares its answers with what is expected. The first half is a table: Maker wraps a kind and
// its properties in a function, a TAccessibleCase pairs that function with the expected answers,
// and AccessibleKindTest builds the component, shows the form and checks them. The second half
// starts on a shown, active form, because it drives the controls with keys, clicks and work points
// before asking again. The helpers take the interface from Qt, which owns it, so the tests don't
// delete it.
QAccessibleInterface* AccessibleOf(const TWinVCL& component)
{
    return QAccessible::queryAccessibleInterface(component.GetControl()->Widget());
}

// The same call serves the name and the value: `which` picks the text, and a control that has none
// is expected to answer with an empty string.
std::string TextOf(QAccessibleInterface* accessible, QAccessible::Text which)
{
    return accessible->text(which).toStdString();
}

// Empty when the control offers no value interface, so a control without a number stays apart from
// one that stands at 0: the progress bar of the table must give 0, the button nothing.
std::optional<int> ValueOf(QAccessibleInterface* accessible)
{
    QAccessibleValueInterface* value = accessible->valueInterface();
    if (!value)
        return std::nullopt;
    return value->currentValue().toInt();
}

// A component made as the test form makes it, with what a screen reader must find.
struct TAccessibleCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold letters
    // and digits without spaces.
    const char* Name;
    // Takes the placeholder at call time because the table is filled before a fixture, and with it
    // a form, exists.
    std::function<std::unique_ptr<TWinVCL>(kol::TPlaceholder* root)> Make;
    QAccessible::Role Role;
    // What the control is read by: its caption, or nothing for a control without one.
    std::string AccessibleName;
    // The text a control holds; none for a control that holds no text.
    std::optional<std::string> Value;
    // Compared even when empty, unlike Value: leaving it out asserts that the control has no value
    // interface.
    std::optional<int> Number;
};

// GoogleTest finds this by argument lookup when it describes a parameter; without it a failure
// would show the bytes of the struct.
void PrintTo(const TAccessibleCase& c, std::ostream* os) { *os << c.Name; }

// Hides TKind behind a common signature, so that cases of different kinds fit in one table. The
// kind still has to be named at the call, since a lambda argument can't deduce it.
template <class TKind>
std::function<std::unique_ptr<TWinVCL>(kol::TPlaceholder*)> Maker(std::function<void(TKind&)> assign)
{
    // Captures `assign` by copy, as the returned function runs long after this call has ended.
    return [assign](kol::TPlaceholder* root) -> std::unique_ptr<TWinVCL> {
        return MakeComponent<TKind>(root, 10, 10, 150, 60, assign);
    };
}

class AccessibleKindTest : public VisualTest, public ::testing::WithParamInterface<TAccessibleCase> { };

// The component is made while the form is still hidden and becomes visible along with it.
TEST_P(AccessibleKindTest, ShowsItsRoleNameTextAndValue)
{
    const TAccessibleCase& c = GetParam();
    std::unique_ptr<TWinVCL> component = c.Make(root.get());
    // Needed for the last check: a widget on a hidden form reports itself as invisible.
    ShowForm();

    QAccessibleInterface* accessible = AccessibleOf(*component);
    // Stops the test here, since the lines below dereference the pointer.
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->isValid());
    EXPECT_EQ(accessible->role(), c.Role);
    EXPECT_EQ(TextOf(accessible, QAccessible::Name), c.AccessibleName);
    // Checked only where the case states a text. For the memo, the "Test\r\nMultiline" it was
    // given must come back as "Test\nMultiline".
    if (c.Value) {
        EXPECT_EQ(TextOf(accessible, QAccessible::Value), *c.Value);
    }
    // Compares two optionals: both empty is a match, 20 against 20 is a match, and a number
    // against nothing fails.
    EXPECT_EQ(ValueOf(accessible), c.Number);
    EXPECT_FALSE(accessible->state().invisible);
}

// Each case lists the role, name, text and number in that order. The closing lambda turns the
// case's Name into the test name, which would otherwise end in a bare index.
INSTANTIATE_TEST_SUITE_P(EveryKind, AccessibleKindTest,
    ::testing::Values(
        TAccessibleCase { "Button", Maker<TKSButtonVCL>([](TKSButtonVCL& b) { b.Caption = "Add"; }),
            QAccessible::PushButton, "Add", std::nullopt, std::nullopt },
        TAccessibleCase { "Edit", Maker<TKSEditVCL>([](TKSEditVCL& e) { e.Text = "Hello"; }),
            QAccessible::EditableText, "", "Hello", std::nullopt },
        TAccessibleCase { "Label", Maker<TKSLabelVCL>([](TKSLabelVCL& l) { l.Caption = "State"; }),
            QAccessible::StaticText, "State", std::nullopt, std::nullopt },
        TAccessibleCase { "CheckBox", Maker<TKSCheckBoxVCL>([](TKSCheckBoxVCL& b) {
                             b.Caption = "test";
                             b.Checked = 1;
                         }),
            QAccessible::CheckBox, "test", std::nullopt, std::nullopt },
        TAccessibleCase { "RadioButton", Maker<TKSRadioButtonVCL>([](TKSRadioButtonVCL& b) {
                             b.Caption = "First";
                             b.Checked = 1;
                         }),
            QAccessible::RadioButton, "First", std::nullopt, std::nullopt },
        TAccessibleCase { "ProgressBar", Maker<TKSProgressBarVCL>([](TKSProgressBarVCL& b) {
                             // Position is left alone, so the number expected below is the 0 that
                             // the bar starts from.
                             b.Max = 100;
                             b.Smooth = 1;
                         }),
            QAccessible::ProgressBar, "", std::nullopt, 0 },
        TAccessibleCase { "TrackBar", Maker<TKSTrackBarVCL>([](TKSTrackBarVCL& t) {
                             t.Max = 100;
                             // Set apart from both 0 and Max, so the 20 expected below can't be an
                             // end of the range read by mistake.
                             t.Position = 20;
                             t.TickCount = 10;
                             t.TickMarks = 3;
                             t.ThumbLength = 16;
                         }),
            QAccessible::Slider, "", std::nullopt, 20 },
        TAccessibleCase { "Memo", Maker<TKSMemoVCL>([](TKSMemoVCL& m) { m.InitialText = "Test\r\nMultiline"; }),
            QAccessible::EditableText, "", "Test\nMultiline", std::nullopt },
        TAccessibleCase { "ListBox", Maker<TKSListBoxVCL>([](TKSListBoxVCL& l) { l.Strings = "Test\r\nMultiline"; }),
            QAccessible::List, "", std::nullopt, std::nullopt },
        TAccessibleCase { "ListView", Maker<TKSListViewVCL>([](TKSListViewVCL&) {}), QAccessible::Tree, "",
            std::nullopt, std::nullopt },
        TAccessibleCase { "StatusBar",
            [](kol::TPlaceholder* root) -> std::unique_ptr<TWinVCL> {
                // Made directly and not through MakeComponent, so it gets neither the common
                // values nor the Init call of the other cases.
                auto statusBar = std::make_unique<TKSStatusBarVCL>(root);
                // Built when the form starts.
                RunInitProcs();
                return statusBar;
            },
            QAccessible::StatusBar, "", std::nullopt, std::nullopt },
        TAccessibleCase { "ToolBar", Maker<TKSToolBarVCL>([](TKSToolBarVCL& t) {
                             t.IconSize = 32;
                             t.SetButtons(MakeObjectList("Test1=Hint test button1", std::vector<std::uint32_t> {}));
                             t.ButtonWidth = -1;
                             t.ButtonHeight = -1;
                         }),
            QAccessible::ToolBar, "", std::nullopt, std::nullopt },
        TAccessibleCase { "TabControl", Maker<TKSTabControlVCL>([](TKSTabControlVCL& t) { t.Tabs = "Tab1\r\nTab2"; }),
            QAccessible::Client, "", std::nullopt, std::nullopt },
        TAccessibleCase { "Panel", Maker<TKSPanelVCL>([](TKSPanelVCL& p) { p.Caption = "Options"; }),
            QAccessible::Pane, "Options", std::nullopt, std::nullopt },
        TAccessibleCase { "GroupBox", Maker<TKSGroupBoxVCL>([](TKSGroupBoxVCL& g) { g.Caption = "Options"; }),
            QAccessible::Grouping, "Options", std::nullopt, std::nullopt },
        TAccessibleCase { "ComboBox",
            [](kol::TPlaceholder* root) -> std::unique_ptr<TWinVCL> {
                auto combo = MakeComponent<TKSComboBoxVCL>(root, 10, 10, 150, 21, [](TKSComboBoxVCL& c) { c.Items = "Red"; });
                // The item is selected once the component is complete, so that the field shows
                // "Red" by the time the name and text are read.
                combo->ComboBox()->SetItemIndex(0);
                return combo;
            },
            // Qt reads a combo box on Linux by what its field shows.
            QAccessible::ComboBox, "Red", "Red", std::nullopt }),
    [](const ::testing::TestParamInfo<TAccessibleCase>& info) { return std::string(info.param.Name); });

using AccessibleChangeTest = ShownFormTest;

// The counterpart of the "Add" button in the table, which is read by its caption as given. Here
// the expected text is taken from the control's own Name() and not from a literal.
TEST_F(AccessibleChangeTest, AKindWordCaptionIsReadAsTheNameTheControlShows)
{
    auto button = Make<TKSButtonVCL>(10, 10, 85, 24, [](TKSButtonVCL& b) { b.Caption = "Button"; });
    EXPECT_EQ(TextOf(AccessibleOf(*button), QAccessible::Name), button->GetControl()->Name());
}

TEST_F(AccessibleChangeTest, TheEditsTextFollowsTypingAndNeverBecomesItsName)
{
    auto edit = Make<TKSEditVCL>(10, 10, 121, 21, [](TKSEditVCL& e) { e.Text = "ab"; });
    QWidget* widget = edit->GetControl()->Widget();
    widget->setFocus();
    // Focus may arrive later than the call that asks for it, so the test waits before it types;
    // the focused state checked at the end rests on it too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }));
    // Moves the caret behind "ab" first, so the typed letters are appended and the result is
    // "abcd" wherever focusing left the caret.
    QTest::keyClick(widget, Qt::Key_End);
    QTest::keyClicks(widget, "cd");

    QAccessibleInterface* accessible = AccessibleOf(*edit);
    EXPECT_EQ(TextOf(accessible, QAccessible::Value), "abcd");
    EXPECT_EQ(TextOf(accessible, QAccessible::Name), "");
    EXPECT_TRUE(accessible->state().focused);
}

// Covers both ways a label gets its name: the caption "Label" is read as the control's Name(),
// while the later "Checked 1" is read as it stands.
TEST_F(AccessibleChangeTest, TheLabelsNewTextIsItsName)
{
    auto label = Make<TKSLabelVCL>(10, 10, 80, 17, [](TKSLabelVCL& l) {
        l.Caption = "Label";
        l.AutoSize = 1;
    });
    EXPECT_EQ(TextOf(AccessibleOf(*label), QAccessible::Name), label->GetControl()->Name());
    TData text = TextData("Checked 1");
    label->doText(text, 0);
    EXPECT_EQ(TextOf(AccessibleOf(*label), QAccessible::Name), "Checked 1");
}

// Checked counts the other way round from the accessible state: the box and the second radio
// button are given 1 and start unchecked, the first radio button is given 0 and starts checked.
TEST_F(AccessibleChangeTest, CheckedStatesFollowTheClicks)
{
    auto box = Make<TKSCheckBoxVCL>(10, 10, 97, 17, [](TKSCheckBoxVCL& b) {
        b.Caption = "test";
        b.Checked = 1;
    });
    auto first = Make<TKSRadioButtonVCL>(10, 40, 113, 17, [](TKSRadioButtonVCL& b) { b.Checked = 0; });
    // Shares its parent with the first radio button, so the two form a group and a click on this
    // one must also clear the other.
    auto second = Make<TKSRadioButtonVCL>(10, 70, 113, 17, [](TKSRadioButtonVCL& b) { b.Checked = 1; });
    QAccessibleInterface* boxAccessible = AccessibleOf(*box);
    // state() returns a copy of the flags at that moment, which is why the states are asked for
    // again after the clicks.
    EXPECT_TRUE(boxAccessible->state().checkable);
    EXPECT_FALSE(boxAccessible->state().checked);
    EXPECT_TRUE(AccessibleOf(*first)->state().checked);

    QTest::mouseClick(box->GetControl()->Widget(), Qt::LeftButton);
    QTest::mouseClick(second->GetControl()->Widget(), Qt::LeftButton);

    EXPECT_TRUE(AccessibleOf(*box)->state().checked);
    EXPECT_FALSE(AccessibleOf(*first)->state().checked);
    EXPECT_TRUE(AccessibleOf(*second)->state().checked);
}

// Changes the two controls by different routes: the program moves the bar through its work point,
// the user moves the slider with a key.
TEST_F(AccessibleChangeTest, BarAndSliderValuesFollowTheirPositions)
{
    auto bar = Make<TKSProgressBarVCL>(10, 10, 150, 20, [](TKSProgressBarVCL& b) {
        b.Max = 100;
        b.Smooth = 1;
    });
    auto track = Make<TKSTrackBarVCL>(10, 40, 150, 45, [](TKSTrackBarVCL& t) {
        // Given explicitly because the minimum is checked below along with the maximum.
        t.Min = 0;
        t.Max = 100;
        t.TickCount = 10;
        t.TickMarks = 3;
        t.ThumbLength = 16;
    });
    TData forty = IntegerData(40);
    bar->doPosition(forty, 0);
    QWidget* slider = track->GetControl()->Widget();
    slider->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slider->hasFocus(); }));
    // End takes a slider to its maximum, so the value goes to the Max of 100.
    QTest::keyClick(slider, Qt::Key_End);

    // Asked for after the changes and checked for null before use, as a widget without a number
    // has no such interface.
    QAccessibleValueInterface* barValue = AccessibleOf(*bar)->valueInterface();
    ASSERT_NE(barValue, nullptr);
    EXPECT_EQ(barValue->currentValue().toInt(), 40);
    EXPECT_EQ(barValue->maximumValue().toInt(), 100);
    QAccessibleValueInterface* trackValue = AccessibleOf(*track)->valueInterface();
    ASSERT_NE(trackValue, nullptr);
    EXPECT_EQ(trackValue->currentValue().toInt(), 100);
    EXPECT_EQ(trackValue->minimumValue().toInt(), 0);
    EXPECT_EQ(trackValue->maximumValue().toInt(), 100);
}

// One work point adds a line and another empties the memo, and the accessible text has to follow
// both without a keystroke or a focus change.
TEST_F(AccessibleChangeTest, TheMemosTextFollowsTheWorkPoints)
{
    auto memo = Make<TKSMemoVCL>(10, 10, 185, 89, [](TKSMemoVCL& m) { m.InitialText = "Test"; });
    TData line = TextData("Add str demo 1");
    memo->doAdd(line, 0);
    // No line break after the added line, as in the memo's Text.
    EXPECT_EQ(TextOf(AccessibleOf(*memo), QAccessible::Value), "Test\nAdd str demo 1");
    TData none;
    // The cleared memo must read as an empty text, with neither the first line nor a line break
    // left over.
    memo->doClear(none, 0);
    EXPECT_EQ(TextOf(AccessibleOf(*memo), QAccessible::Value), "");
}

TEST_F(AccessibleChangeTest, TheListBoxsItemsAreItsChildrenAndTheSelectedOneIsMarked)
{
    auto listBox = Make<TKSListBoxVCL>(10, 10, 105, 95, [](TKSListBoxVCL& l) { l.Strings = "Test\r\nMultiline"; });
    auto* list = static_cast<QListWidget*>(listBox->GetControl()->Widget());
    // An item view takes its mouse input on the viewport, and visualItemRect gives coordinates of
    // that viewport. Item 1 is the second row, "Multiline".
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());

    QAccessibleInterface* accessible = AccessibleOf(*listBox);
    std::vector<std::string> names;
    std::vector<bool> selected;
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface* child = accessible->child(i);
        // An item view can have accessible children that aren't items, such as scroll bars, so
        // other roles are skipped.
        if (child->role() != QAccessible::ListItem)
            continue;
        names.push_back(TextOf(child, QAccessible::Name));
        // Filled in step with `names`, so both vectors share an index: the click on row 1 must
        // give false for "Test" and true for "Multiline".
        selected.push_back(child->state().selected);
    }
    EXPECT_EQ(names, (std::vector<std::string> { "Test", "Multiline" }));
    EXPECT_EQ(selected, (std::vector<bool> { false, true }));

    TData text = TextData("a\r\nb\r\nc");
    // Replaces the contents: the two old items must be gone, so the count below is 3 and not 5.
    listBox->doText(text, 0);
    int items = 0;
    for (int i = 0; i < AccessibleOf(*listBox)->childCount(); ++i)
        items += AccessibleOf(*listBox)->child(i)->role() == QAccessible::ListItem ? 1 : 0;
    EXPECT_EQ(items, 3);
}

} // namespace
} // namespace kesto::visualtest

// The list box driven through its real QListWidget and through its points.

#include "components/logic/ksDoData.h"
#include "components/visual/ksListBoxVCL.h"
#include "components/visual/ksMemoVCL.h"
#include "platform/vcl/ListBox.h"

#include "tests/support/DoubleClick.h"
#include "tests/support/VisualTestSupport.h"

#include <QListWidget>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kesto::visualtest {
namespace {

using Items = std::vector<std::string>;
using Values = std::vector<std::string>;

// Each test builds its list box on the form that VisualTest supplies, drives it with real Qt
// events or through its points, and then compares two sides: what the QListWidget shows and what
// TListBox answers. Reports are caught by a TValueLog, which must be linked before the action
// under test and must still exist while the list box can fire.
class ListBoxTest : public VisualTest {
protected:
    // The three fields are set in the callback handed to Make, not on the finished object, because
    // the items are expected to be there as soon as Make returns. The callback captures the
    // arguments by reference, so it may run only during this call.
    std::unique_ptr<TKSListBoxVCL> MakeListBox(const char* strings, std::uint8_t clickText = 0,
        std::uint8_t multiSelect = 0)
    {
        return Make<TKSListBoxVCL>(20, 20, ListWidth, ListHeight, [&](TKSListBoxVCL& listBox) {
            listBox.Strings = strings;
            listBox.ClickText = clickText;
            listBox.MultiSelect = multiSelect;
        });
    }

    // The cast is unchecked and holds only while the control's widget really is a QListWidget. The
    // helpers ask for the widget on every call, so they keep no pointer from before a RecreateWnd.
    static QListWidget* ListOf(const TKSListBoxVCL& listBox)
    {
        return static_cast<QListWidget*>(listBox.GetControl()->Widget());
    }

    static Items ItemsOf(const TKSListBoxVCL& listBox)
    {
        Items items;
        // What the user sees, not what the control believes.
        QListWidget* list = ListOf(listBox);
        for (int i = 0; i < list->count(); ++i)
            items.push_back(list->item(i)->text().toStdString());
        return items;
    }

    // The row must exist, or there is no item rectangle to aim at. visualItemRect answers in
    // viewport coordinates, which is why the click goes to the viewport and not to the list widget
    // itself.
    static void ClickItem(const TKSListBoxVCL& listBox, int row, Qt::KeyboardModifiers modifiers = {})
    {
        QListWidget* list = ListOf(listBox);
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, at);
    }

    // The height matters to the test that clicks below the last item: two items have to leave free
    // space under them inside the viewport.
    static constexpr int ListWidth = 105;
    static constexpr int ListHeight = 195;
};

TEST_F(ListBoxTest, InitNamesTheControlAndRecordsIt)
{
    auto listBox = MakeListBox("Test\r\nMultiline");
    // The number depends on how many list boxes were created earlier in the run, so it is read
    // from the counter right after creation instead of being written down.
    EXPECT_EQ(listBox->GetControl()->Name(), "ListBox" + std::to_string(TKSListBoxVCL::CreatedCount()));
    EXPECT_EQ(listBox->GetPlaceholder()->Tag(), listBox->GetControl());
    EXPECT_NE(listBox->GetHandle(), 0u);
    EXPECT_EQ(vcl::TWinControl::FindControl(listBox->GetHandle()), listBox->GetControl());
    EXPECT_EQ(ItemsOf(*listBox), (Items { "Test", "Multiline" }));
    EXPECT_EQ(listBox->ListBox()->ItemIndex(), -1);
    EXPECT_EQ(ListOf(*listBox)->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(ListBoxTest, DoTextReplacesTheItemsAndReportsIt)
{
    // The variable null is left as constructed and stands for data without a value; the others are
    // filled below.
    TData crlf, cr, lf, trailing, blankInside, onlyBreak, twelve, null, real, stream;
    MakeText(crlf, "a\r\nb");
    MakeText(cr, "a\rb");
    MakeText(lf, "a\nb");
    MakeText(trailing, "a\r\nb\r\n");
    // Three kinds of break in one text: LF ends "a", CR LF ends an empty line, and CR ends "b".
    // The result is three items, since the LF and the CR after it do not count as one break.
    MakeText(blankInside, "a\n\r\nb\r");
    // A break ends a line, even an empty one, so this gives one empty item, while text of no
    // length gives none.
    MakeText(onlyBreak, "\r\n");
    MakeInteger(twelve, 12);
    MakeReal(real, 0.5);
    MakeObjectValue(stream, dkStream, nullptr);
    struct Case {
        const char* name;
        // A reference, so the TData objects must outlive the table. They do, being declared before
        // it in the same function.
        const TData& value;
        Items items;
    };
    const Case cases[] = {
        { "CR LF", crlf, { "a", "b" } },
        { "CR", cr, { "a", "b" } },
        { "LF", lf, { "a", "b" } },
        { "final break", trailing, { "a", "b" } },
        { "empty line inside", blankInside, { "a", "", "b" } },
        { "a lone break", onlyBreak, { "" } },
        { "integer", twelve, { "12" } },
        { "null", null, {} },
        { "real", real, { "0.5" } },
        { "no text", stream, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with two items in place. An empty expected list therefore proves that
        // the old items were removed, and the other cases prove that nothing was appended to them.
        auto listBox = MakeListBox("Test\r\nMultiline");
        TValueLog changes;
        MakeLink<&TValueLog::doRecord>(0, listBox->onChange, &changes);
        // The case holds a const reference, so doText gets a copy. The last two checks compare
        // that copy with the original to show that its kind and string are left as they were.
        TData data = c.value;
        listBox->doText(data, 3);
        EXPECT_EQ(ItemsOf(*listBox), c.items);
        EXPECT_EQ(listBox->ListBox()->Items().Count(), static_cast<int>(c.items.size()));
        // Exactly one report with a null value, even when the new list is empty or the data
        // carried no text.
        EXPECT_EQ(changes.Values, Values { "null" });
        EXPECT_EQ(data.Kind, c.value.Kind);
        EXPECT_EQ(data.StrValue, c.value.StrValue);
    }
}

TEST_F(ListBoxTest, ItemsTextEndsEveryItemWithALineBreak)
{
    // CR ends "a", the first LF ends "b", the second LF ends an empty item, and "c" has no break
    // of its own. Reading the text back gives four items, each closed by CR LF whatever break came
    // in.
    auto listBox = MakeListBox("a\rb\n\nc");
    EXPECT_EQ(listBox->ListBox()->Items().Text(), "a\r\nb\r\n\r\nc\r\n");
    auto empty = MakeListBox("");
    EXPECT_EQ(empty->ListBox()->Items().Text(), "");
}

TEST_F(ListBoxTest, ClickReportsTheIndexOrTheText)
{
    struct Case {
        std::uint8_t clickText;
        Values secondThenFirst;
    };
    // A text is recorded in quotes and an index without them, so the two cannot be mixed up. The
    // value 2 reports the index just as 0 does; of the three values only 1 selects the text.
    const Case cases[] = {
        { 0, { "1", "0" } },
        { 1, { "\"Multiline\"", "\"Test\"" } },
        { 2, { "1", "0" } },
    };
    ShowForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.clickText));
        auto listBox = MakeListBox("Test\r\nMultiline", c.clickText);
        TValueLog clicks;
        MakeLink<&TValueLog::doRecord>(0, listBox->onClick, &clicks);
        // Row 1 goes first so that both clicks change the index: from -1 to 1, then to 0.
        ClickItem(*listBox, 1);
        ClickItem(*listBox, 0);
        EXPECT_EQ(clicks.Values, c.secondThenFirst);
        EXPECT_EQ(listBox->ListBox()->ItemIndex(), 0);
    }
}

TEST_F(ListBoxTest, KeyboardSelectionReportsLikeAClick)
{
    ShowForm();
    auto listBox = MakeListBox("a\r\nb\r\nc");
    TValueLog clicks, keys;
    MakeLink<&TValueLog::doRecord>(0, listBox->onClick, &clicks);
    MakeLink<&TValueLog::doRecord>(0, listBox->onKeyDown, &keys);
    // The click makes row 0 current and gives the first Down a known start, so the reports run 0,
    // 1, 2.
    ClickItem(*listBox, 0);
    QTest::keyClick(ListOf(*listBox), Qt::Key_Down);
    QTest::keyClick(ListOf(*listBox), Qt::Key_Down);
    // The key went through the hook before the list moved.
    EXPECT_EQ(keys.Values, (Values { std::to_string(vcl::VK_DOWN), std::to_string(vcl::VK_DOWN) }));
    EXPECT_EQ(clicks.Values, (Values { "0", "1", "2" }));
    // At the end nothing changes, so nothing is reported.
    QTest::keyClick(ListOf(*listBox), Qt::Key_Down);
    EXPECT_EQ(clicks.Values.size(), 3u);
}

TEST_F(ListBoxTest, DoTextClearsTheSelectionAndFiresNoClick)
{
    ShowForm();
    auto listBox = MakeListBox("a\r\nb\r\nc");
    TValueLog clicks;
    MakeLink<&TValueLog::doRecord>(0, listBox->onClick, &clicks);
    ClickItem(*listBox, 2);
    TData text;
    MakeText(text, "x\r\ny");
    // The old index 2 does not exist in the new list of two items. The selection has to be
    // dropped, not carried over, and dropping it must not look like a click by the user.
    listBox->doText(text, 0);
    EXPECT_EQ(listBox->ListBox()->ItemIndex(), -1);
    EXPECT_TRUE(ListOf(*listBox)->selectedItems().isEmpty());
    EXPECT_EQ(clicks.Values, Values { "2" });
    // The next click counts in the new items.
    ClickItem(*listBox, 1);
    EXPECT_EQ(clicks.Values, (Values { "2", "1" }));
}

TEST_F(ListBoxTest, NoCurrentItemReportsMinusOneOrTheEmptyText)
{
    struct Case {
        std::uint8_t clickText;
        Values values;
    };
    ShowForm();
    // Taking the selection away is a change too, so it is reported. With ClickText 0 the second
    // report is the index -1; with 1 it is the text of no item, recorded as a pair of quotes.
    for (const Case& c : { Case { 0, { "0", "-1" } }, Case { 1, { "\"a\"", "\"\"" } } }) {
        SCOPED_TRACE(int(c.clickText));
        auto listBox = MakeListBox("a\r\nb", c.clickText);
        TValueLog clicks;
        MakeLink<&TValueLog::doRecord>(0, listBox->onClick, &clicks);
        ClickItem(*listBox, 0);
        // Ctrl and a click take the selection away from the one selected item.
        ClickItem(*listBox, 0, Qt::ControlModifier);
        EXPECT_EQ(listBox->ListBox()->ItemIndex(), -1);
        EXPECT_EQ(clicks.Values, c.values);
    }
}

TEST_F(ListBoxTest, APlainClickWhereThereIsNoItemKeepsTheSelectionAndReportsNothing)
{
    struct Case {
        const char* name;
        std::uint8_t clickText;
        std::uint8_t multiSelect;
        Qt::MouseButton button;
    };
    const Case cases[] = {
        { "index", 0, 0, Qt::LeftButton },
        { "text", 1, 0, Qt::LeftButton },
        { "multi-select", 0, 1, Qt::LeftButton },
        { "right button", 0, 0, Qt::RightButton },
    };
    ShowForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With multi-select the widget is in ExtendedSelection mode, where Qt by itself clears the
        // selection on a plain left press on empty space. That case fails if the press is handed
        // on unchanged.
        auto listBox = MakeListBox("a\r\nb", c.clickText, c.multiSelect);
        TValueLog clicks, downs;
        MakeLink<&TValueLog::doRecord>(0, listBox->onClick, &clicks);
        // Linked before the click on item 1, so that press belongs to the count as well.
        MakeLink<&TValueLog::doRecord>(0, listBox->onMouseDown, &downs);
        ClickItem(*listBox, 1);
        QListWidget* list = ListOf(*listBox);
        const QRect last = list->visualItemRect(list->item(1));
        // One item height below the last item. If items were 16 pixels high, the second would end
        // at 31 and the point would lie at 47.
        const QPoint below(last.center().x(), last.bottom() + last.height());
        // Both conditions must hold before the click: a point outside the viewport or on an item
        // would let the checks below pass or fail for the wrong reason.
        ASSERT_LT(below.y(), list->viewport()->height());
        ASSERT_FALSE(list->indexAt(below).isValid());

        QTest::mouseClick(list->viewport(), c.button, {}, below);
        testsupport::DoubleClick(list->viewport(), c.button, {}, below);

        EXPECT_EQ(listBox->ListBox()->ItemIndex(), 1);
        EXPECT_TRUE(list->item(1)->isSelected());
        // The one report comes from the click on item 1; the single and the double click below it
        // add none.
        EXPECT_EQ(clicks.Values.size(), 1u);
        // The press itself still reached the hook, and the list box took the focus.
        EXPECT_EQ(downs.Values.size(), 2u);
        EXPECT_TRUE(list->hasFocus());
    }
}

TEST_F(ListBoxTest, ProgramChangesOfTheSelectionReportNothing)
{
    auto listBox = MakeListBox("a\r\nb\r\nc");
    TValueLog clicks;
    MakeLink<&TValueLog::doRecord>(0, listBox->onClick, &clicks);
    vcl::TListBox& control = *listBox->ListBox();
    control.SetItemIndex(1);
    EXPECT_EQ(control.ItemIndex(), 1);
    EXPECT_TRUE(ListOf(*listBox)->item(1)->isSelected());
    // An index past the end is not clamped to the last item, 2, but clears the selection.
    control.SetItemIndex(7);
    EXPECT_EQ(control.ItemIndex(), -1);
    control.Items().Add("d");
    control.Items().Clear();
    EXPECT_TRUE(clicks.Values.empty());
}

TEST_F(ListBoxTest, MultiSelectKeepsSeveralItemsAndReportsTheFocusedOne)
{
    ShowForm();
    auto listBox = MakeListBox("a\r\nb\r\nc", 0, 1);
    EXPECT_EQ(ListOf(*listBox)->selectionMode(), QAbstractItemView::ExtendedSelection);
    TValueLog clicks;
    MakeLink<&TValueLog::doRecord>(0, listBox->onClick, &clicks);
    ClickItem(*listBox, 0);
    ClickItem(*listBox, 2, Qt::ControlModifier);
    EXPECT_EQ(ListOf(*listBox)->selectedItems().size(), 2);
    // With items 0 and 2 both selected, the second report names the item just clicked, not the
    // first selected one.
    EXPECT_EQ(clicks.Values, (Values { "0", "2" }));
}

TEST_F(ListBoxTest, ColorIsNotApplied)
{
    // An untouched widget supplies the expected colour, because the default base colour depends on
    // the style and palette in use.
    QListWidget plain;
    auto listBox = Make<TKSListBoxVCL>(20, 20, ListWidth, ListHeight, [](TKSListBoxVCL& l) { l.Color = vcl::RGB(0xFF, 0, 0); });
    EXPECT_EQ(ListOf(*listBox)->palette().color(QPalette::Base), plain.palette().color(QPalette::Base));
}

TEST_F(ListBoxTest, RecreatingTheWindowKeepsItemsAndSelection)
{
    auto listBox = MakeListBox("a\r\nb\r\nc");
    TValueLog clicks;
    MakeLink<&TValueLog::doRecord>(0, listBox->onClick, &clicks);
    listBox->ListBox()->SetItemIndex(2);
    // Items and selection have to be put back into the new window without a report, since the user
    // did nothing. The click further down shows that the links work on the new window as well.
    listBox->ListBox()->RecreateWnd();
    EXPECT_EQ(ItemsOf(*listBox), (Items { "a", "b", "c" }));
    EXPECT_EQ(listBox->ListBox()->ItemIndex(), 2);
    EXPECT_TRUE(clicks.Values.empty());

    ShowForm();
    ClickItem(*listBox, 0);
    EXPECT_EQ(clicks.Values, Values { "0" });
}

TEST_F(ListBoxTest, MemoLinesReachTheListThroughADataHolder)
{
    auto memo = Make<TKSMemoVCL>(0, 0, 170, 200, [](TKSMemoVCL& m) {
        m.ReadOnly = 1;
        m.InitialText = "Test\r\nMultiline";
    });
    auto listBox = MakeListBox("");
    // Wired as the test form wires its "Do text LisBox" button.
    TKSDoData holder;
    // The holder asks through this link: on doData it reads the memo's current text, so each press
    // sees the lines as they are at that moment.
    MakeLink<&TKSMemoVCL::Text>(0, holder.Data, memo.get());
    // The answer is then pushed on to the list box, with 3 as the index doText receives.
    MakeLink<&TKSListBoxVCL::doText>(3, holder.onEventData, listBox.get());
    TValueLog changes;
    MakeLink<&TValueLog::doRecord>(0, listBox->onChange, &changes);

    // What the button's onPress would be linked to.
    TPointLink button;
    MakeLink<&TKSDoData::doData>(0, button, &holder);
    // The text sent with the press does not reach the list; what arrives is the value read through
    // holder.Data.
    auto press = [&] { FireText(button, "Test debug"); };
    press();
    EXPECT_EQ(ItemsOf(*listBox), (Items { "Test", "Multiline" }));
    TData line;
    MakeText(line, "Add str demo 1");
    memo->doAdd(line, 0);
    press();
    // The memo's final line break makes no empty item.
    EXPECT_EQ(ItemsOf(*listBox), (Items { "Test", "Multiline", "Add str demo 1" }));
    memo->doClear(line, 1);
    press();
    EXPECT_TRUE(ItemsOf(*listBox).empty());
    // One report for each press, including the last one, which left the list empty.
    EXPECT_EQ(changes.Values, (Values { "null", "null", "null" }));
}

TEST(ListBoxWithoutParent, KeepsItsItemsUntilItHasAWindow)
{
    vcl::TListBox listBox(nullptr);
    listBox.Items().SetText("a\r\nb\r\n");
    // Add returns the index of the new item, 2 here because SetText had already made items 0 and
    // 1.
    EXPECT_EQ(listBox.Items().Add("c"), 2);
    listBox.SetItemIndex(1);
    // Checked after the writes: setting text, adding an item and selecting one are all kept by the
    // control without a widget being made.
    EXPECT_FALSE(listBox.WidgetAllocated());
    EXPECT_EQ(listBox.Items().Text(), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(listBox.ItemIndex(), 1);
    // An index past the end gives an empty string instead of an error.
    EXPECT_EQ(listBox.Items().Strings(5), "");
}

} // namespace
} // namespace kesto::visualtest

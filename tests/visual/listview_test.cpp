// The list view driven through its real QTreeWidget: its fixed columns, the
// rows doAdd appends, and its own hook, which reports painting and mouse moves
// only.

#include "components/visual/ksListViewVCL.h"
#include "platform/vcl/ListView.h"
#include "tests/support/DoubleClick.h"
#include "tests/support/VisualTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kesto::visualtest {
namespace {

using Texts = std::vector<std::string>;

// The default Headers value for these tests. Its captions and widths differ from the columns the
// list view shows, so a test would notice if they were taken over.
constexpr char TestFormHeaders[] = "Test header colum1=150\r\nTest header colum1=200";

// An unchecked cast that relies on the control's widget being a QTreeWidget. Call it again after
// RecreateWnd instead of keeping the pointer.
QTreeWidget* TreeOf(const TKSListViewVCL& listView)
{
    return static_cast<QTreeWidget*>(listView.GetControl()->Widget());
}

Texts HeaderOf(const TKSListViewVCL& listView)
{
    Texts captions;
    // What the user sees in the header, not what the control believes.
    QTreeWidget* tree = TreeOf(listView);
    for (int i = 0; i < tree->columnCount(); ++i)
        captions.push_back(tree->headerItem()->text(i).toStdString());
    return captions;
}

// Reads as many cells per row as the tree has columns. Sub-items beyond the last column are
// therefore not visible here and have to be checked through SubItems.
std::vector<Texts> RowsOf(const TKSListViewVCL& listView)
{
    std::vector<Texts> rows;
    QTreeWidget* tree = TreeOf(listView);
    for (int r = 0; r < tree->topLevelItemCount(); ++r) {
        Texts row;
        for (int c = 0; c < tree->columnCount(); ++c)
            row.push_back(tree->topLevelItem(r)->text(c).toStdString());
        rows.push_back(row);
    }
    return rows;
}

// Tests look at the list view from three sides: the rows and headers in the tree, the links
// recorded by TPointLog, and the signals of the tree's model. Logs are linked only after the setup
// whose events should not count.
class ListViewTest : public VisualTest {
protected:
    // A list view at the test form's bounds and anchors.
    std::unique_ptr<TKSListViewVCL> MakeListView(const char* headers = TestFormHeaders)
    {
        return Make<TKSListViewVCL>(Left, Top, Width, Height, [&](TKSListViewVCL& l) {
            l.AnchorRight = true;
            l.AnchorBottom = true;
            l.Headers = headers;
            l.Delimiter = ";";
        });
    }

    // The data stays empty and the index 0, because neither has an effect on the row that doAdd
    // appends.
    static void AddRows(TKSListViewVCL& listView, int count)
    {
        for (int i = 0; i < count; ++i) {
            TData data;
            listView.doAdd(data, 0);
        }
    }

    // Lets every queued paint happen, so that what follows counts only its own.
    static void Settle()
    {
        // Handling one event can queue another, such as a repaint after a layout change, so a
        // single pass is not enough. The short wait also lets timers run out.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QTest::qWait(20);
        }
    }

    static constexpr int Left = 10;
    static constexpr int Top = 10;
    static constexpr int Width = 330;
    static constexpr int Height = 285;
};

TEST_F(ListViewTest, ReportStyleWithTheTwoFixedColumnsWhateverHeadersHolds)
{
    // Empty headers and three headers both have to end in the same two columns, so neither
    // captions, widths nor number come from Headers.
    for (const char* headers : { TestFormHeaders, "", "A=10\r\nB=20\r\nC=30" }) {
        SCOPED_TRACE(headers);
        auto listView = MakeListView(headers);
        vcl::TListView& control = *listView->ListView();
        EXPECT_EQ(control.Name(), "TListView" + std::to_string(TKSListViewVCL::CreatedCount()));
        EXPECT_EQ(control.ViewStyle(), vcl::vsReport);
        EXPECT_EQ(HeaderOf(*listView), (Texts { "Test1", "Test2" }));
        EXPECT_EQ(control.Columns().Count(), 2);
        // Only column 0 is compared with the default width. A QTreeView header stretches its last
        // section by default, so column 1 can be wider.
        EXPECT_EQ(TreeOf(*listView)->columnWidth(0), vcl::TListColumn::DefaultWidth);
        EXPECT_FALSE(TreeOf(*listView)->isHeaderHidden());
        EXPECT_EQ(TreeOf(*listView)->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_TRUE(RowsOf(*listView).empty());
    }
}

TEST_F(ListViewTest, InitAdoptsTheListViewAndHidesItsPlaceholder)
{
    auto listView = MakeListView();
    EXPECT_EQ(listView->GetPlaceholder()->Tag(), listView->GetControl());
    EXPECT_FALSE(listView->GetPlaceholder()->Visible());
    EXPECT_EQ(vcl::TWinControl::FindControl(listView->GetHandle()), listView->GetControl());
    // MakeListView asks for the right and bottom anchors only; left and top are there without
    // being set.
    EXPECT_EQ(listView->GetControl()->Anchors(), vcl::akLeft | vcl::akTop | vcl::akRight | vcl::akBottom);
    // The list view follows the window's size on all four sides.
    form->SetBounds(0, 0, FormWidth + 40, FormHeight + 30);
    // Anchored on opposite sides, the control takes up the whole change of the form: 330 becomes
    // 370 and 285 becomes 315.
    EXPECT_EQ(listView->GetControl()->Width(), Width + 40);
    EXPECT_EQ(listView->GetControl()->Height(), Height + 30);
}

TEST_F(ListViewTest, EveryDoAddAppendsTheSameRowAndFiresNothing)
{
    auto listView = MakeListView();
    TPointLog log;
    log.LinkCommon(*listView);
    TData data;
    MakeText(data, "ignored");
    // The text in data and three different indexes must make no difference to the rows.
    for (std::uint16_t index : { 0, 1, 7 })
        listView->doAdd(data, index);
    const Texts row { "Full name: ", "Country: " };
    EXPECT_EQ(RowsOf(*listView), (std::vector<Texts> { row, row, row }));
    EXPECT_EQ(listView->ListView()->Items().Count(), 3);
    EXPECT_EQ(Describe(data), "\"ignored\"");
    // A paint may arrive at any time, so onPaint is left out; every other link the log follows
    // must have stayed silent.
    EXPECT_EQ(log.Other({ "onPaint" }), Texts {});
}

// What reaches the widget's model: rows inserted and cells changed.
struct ModelChanges {
    // Counting starts at construction, so create this after the rows that should not count. It
    // watches the model the tree has now.
    explicit ModelChanges(QTreeWidget* tree)
    {
        QAbstractItemModel* model = tree->model();
        // Counts signals, not rows: two rows inserted together add 1.
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &context, [this] { ++inserts; });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &context, [this] { ++cellChanges; });
    }
    // The connections are bound to this object and end when it is destroyed, so the lambdas cannot
    // run with a dangling this. As a QObject cannot be copied, neither can the struct, which keeps
    // the captured pointer right.
    QObject context;
    int inserts = 0;
    int cellChanges = 0;
};

TEST_F(ListViewTest, EachDoAddIsOneUpdateOfTheWidget)
{
    auto listView = MakeListView();
    ModelChanges changes(TreeOf(*listView));
    // A row inserted empty and filled afterwards would raise dataChanged. None is expected, so the
    // texts have to be in the row before it enters the tree.
    AddRows(*listView, 3);
    EXPECT_EQ(changes.inserts, 3);
    EXPECT_EQ(changes.cellChanges, 0) << "each row arrives with its texts";
}

TEST_F(ListViewTest, RowsAddedInAnUpdateReachTheWidgetCompleteAtItsEnd)
{
    auto listView = MakeListView();
    AddRows(*listView, 1);
    vcl::TListItems& items = listView->ListView()->Items();
    // Created after the first row, so the single insertion expected at the end is that of the two
    // held rows.
    ModelChanges changes(TreeOf(*listView));
    // Updates nest. Two calls need two EndUpdate calls, and the first of those must release
    // nothing.
    items.BeginUpdate();
    items.BeginUpdate();
    for (const char* caption : { "a", "c" }) {
        // Add returns the row before it has any text. Caption and sub-item follow while the update
        // holds it back, so the tree never sees it half filled.
        vcl::TListItem* row = items.Add();
        row->SetCaption(caption);
        row->SubItems().Add("b");
    }
    items.EndUpdate();
    EXPECT_EQ(RowsOf(*listView).size(), 1u) << "the outer update still holds the rows";
    // Row 0 was in the tree before the update began. Only new rows are held; a change to a shown
    // one goes straight through.
    items.Item(0)->SetCaption("shown");
    EXPECT_EQ(RowsOf(*listView)[0][0], "shown") << "a row on the screen changes at once";
    items.EndUpdate();
    EXPECT_EQ(RowsOf(*listView), (std::vector<Texts> { { "shown", "Country: " }, { "a", "b" }, { "c", "b" } }));
    EXPECT_EQ(changes.inserts, 1) << "both rows in one insertion";
    // One call more than there were BeginUpdate calls. The nesting must not go below zero, or a
    // later row would be handled wrongly; the next doAdd has to show up at once as the fourth row.
    items.EndUpdate();
    AddRows(*listView, 1);
    EXPECT_EQ(RowsOf(*listView).size(), 4u) << "an EndUpdate too many holds nothing back";
}

TEST_F(ListViewTest, SubItemsOfAnyNumberAreKeptAndTheShownRowFollowsThem)
{
    auto listView = MakeListView();
    AddRows(*listView, 1);
    // The reference is used again after RecreateWnd, so the sub-items have to live with the row
    // and not with the widget.
    vcl::TListSubItems& subItems = listView->ListView()->Items().Item(0)->SubItems();
    subItems.Add("second");
    subItems.Add("third");
    // The new window is filled from the kept data: the row has three sub-items but the tree only
    // two columns, so just the first sub-item is shown.
    listView->ListView()->RecreateWnd();
    ASSERT_EQ(subItems.Count(), 3);
    // Index 3 lies past the end and gives an empty string.
    EXPECT_EQ((Texts { subItems.Strings(0), subItems.Strings(1), subItems.Strings(2), subItems.Strings(3) }),
        (Texts { "Country: ", "second", "third", "" }));
    EXPECT_EQ(RowsOf(*listView), (std::vector<Texts> { { "Full name: ", "Country: " } }));
    // The caption fills column 0 and sub-item 0 fills column 1. Clearing the sub-items therefore
    // blanks the second cell and leaves "Full name: " alone.
    subItems.Clear();
    EXPECT_EQ(RowsOf(*listView), (std::vector<Texts> { { "Full name: ", "" } }));
    EXPECT_EQ(subItems.Strings(1), "");
    subItems.Add("again");
    EXPECT_EQ(subItems.Count(), 1);
    EXPECT_EQ(RowsOf(*listView), (std::vector<Texts> { { "Full name: ", "again" } }));
}

TEST_F(ListViewTest, RowsAndColumnsSurviveARecreatedWindow)
{
    auto listView = MakeListView();
    AddRows(*listView, 2);
    listView->ListView()->RecreateWnd();
    EXPECT_EQ(HeaderOf(*listView), (Texts { "Test1", "Test2" }));
    EXPECT_EQ(RowsOf(*listView).size(), 2u);
    // This is a setting of the widget, not part of the rows or columns, so it has to be applied
    // again to each new window.
    EXPECT_EQ(TreeOf(*listView)->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(ListViewTest, MouseMovesFireOnMouseMoveWithNullOncePerMove)
{
    auto listView = MakeListView();
    AddRows(*listView, 3);
    TPointLog log;
    ShowForm();
    // Linked after the form is shown, so mouse events that come with showing it are not counted.
    log.LinkCommon(*listView);
    QTreeWidget* tree = TreeOf(*listView);
    QWidget* viewport = tree->viewport();
    // Four different points, so each call is a real move and has to give exactly one report.
    const QPoint path[] = { { 20, 10 }, { 40, 12 }, { 60, 30 }, { 80, 50 } };
    for (QPoint at : path)
        QTest::mouseMove(viewport, at);
    EXPECT_EQ(log.Count("onMouseMove"), 4);
    // The header is a window of its own on the desktop: moves over it reach the list
    // view's procedure as no mouse move.
    QTest::mouseMove(tree->header(), QPoint(30, 5));
    QTest::mouseMove(tree->header(), QPoint(35, 6));
    EXPECT_EQ(log.Count("onMouseMove"), 4);
    EXPECT_EQ(log.Other({ "onMouseMove", "onPaint" }), Texts {});
}

TEST_F(ListViewTest, KeysClicksAndTheWheelFireNothingButTheListViewStillTakesThem)
{
    auto listView = MakeListView();
    // Thirty rows do not fit into the height of 285, which gives the wheel something to scroll.
    AddRows(*listView, 30);
    ShowForm();
    TPointLog log;
    log.LinkCommon(*listView);
    QTreeWidget* tree = TreeOf(*listView);
    QWidget* viewport = tree->viewport();
    const QPoint second = tree->visualItemRect(tree->topLevelItem(1)).center();

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(listView->ListView()->ItemIndex(), 1);
    // The click selected row 1, so Down has to lead to row 2. This shows that the key was acted on
    // although no link fired.
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(listView->ListView()->ItemIndex(), 2);
    QTest::keyClicks(tree, "ab");
    testsupport::DoubleClick(viewport, Qt::LeftButton, Qt::NoModifier, second);
    QTest::mouseClick(viewport, Qt::RightButton, Qt::ShiftModifier, second);
    // An angle delta of -120 is one notch of a common wheel, turned towards the user, and scrolls
    // down.
    QWheelEvent wheel(QPointF(second), QPointF(viewport->mapToGlobal(second)), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns, so the scroll bar can be read on the next line.
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_GT(tree->verticalScrollBar()->value(), 0);
    listView->GetControl()->SetWidth(Width - 10);

    // The mouse moves that came with the clicks are the only thing reported.
    EXPECT_EQ(log.Other({ "onMouseMove", "onPaint" }), Texts {});
}

TEST_F(ListViewTest, ARepaintOfTheWholeListViewFiresOnPaintOnce)
{
    auto listView = MakeListView();
    // Enough rows for a scroll bar: header, viewport and scroll bar all paint.
    AddRows(*listView, 40);
    ShowForm();
    // The paints caused by showing the form must be over before the log is linked, or they would
    // add to the first count.
    Settle();
    // Without a visible scroll bar fewer widgets would paint, and a count of one would prove less.
    ASSERT_TRUE(TreeOf(*listView)->verticalScrollBar()->isVisible());
    TPointLog log;
    log.LinkCommon(*listView);
    // The log is not cleared between rounds, so the count has to equal the round: 1, 2, 3. A
    // report for each painting widget would already break the first one.
    for (int repaint = 1; repaint <= 3; ++repaint) {
        listView->GetControl()->Invalidate();
        Settle();
        EXPECT_EQ(log.Count("onPaint"), repaint);
    }
    EXPECT_EQ(log.Other({ "onPaint" }), Texts {});
}

TEST_F(ListViewTest, AScreenReaderSeesATreeWithTheHeaderAndTheRows)
{
    auto listView = MakeListView();
    AddRows(*listView, 2);
    ShowForm();
    // The interface belongs to Qt's accessibility cache and must not be deleted here.
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(TreeOf(*listView));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->role(), QAccessible::Tree);
    // Read by what it shows, not by the name the program gave it.
    EXPECT_EQ(view->text(QAccessible::Name).toStdString(), "");
    QAccessibleTableInterface* table = view->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 2);
    // The header is not counted as a row; its captions are read as column descriptions.
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnDescription(0).toStdString(), "Test1");
    EXPECT_EQ(table->columnDescription(1).toStdString(), "Test2");
    // Row and column count from 0, so this is the second row's "Country: " cell.
    QAccessibleInterface* cell = table->cellAt(1, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), "Country: ");
}

TEST(ListViewWithoutWindow, KeepsColumnsAndRowsUntilItHasOne)
{
    vcl::TListView listView(nullptr);
    listView.SetViewStyle(vcl::vsReport);
    vcl::TListColumns columns;
    columns.Add().SetCaption("A");
    // Each Add makes a new column: the first gets only a caption and the second only a width, and
    // both are read back below.
    columns.Add().SetWidth(80);
    listView.SetColumns(columns);
    vcl::TListItem* row = listView.Items().Add();
    row->SetCaption("x");
    row->SubItems().Add("y");
    // Checked after all the writes, so none of them may create the widget.
    EXPECT_FALSE(listView.WidgetAllocated());
    ASSERT_EQ(listView.Columns().Count(), 2);
    EXPECT_EQ(listView.Columns().Items(0)->Caption(), "A");
    EXPECT_EQ(listView.Columns().Items(1)->Width(), 80);
    // Past the end, a column lookup gives a null pointer while a sub-item lookup gives an empty
    // string; callers have to test for different things.
    EXPECT_EQ(listView.Columns().Items(2), nullptr);
    EXPECT_EQ(listView.Items().Item(0)->SubItems().Strings(0), "y");
    EXPECT_EQ(listView.Items().Item(0)->SubItems().Strings(1), "");
    EXPECT_EQ(listView.ItemIndex(), -1);
}

} // namespace
} // namespace kesto::visualtest

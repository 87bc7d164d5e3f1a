/*
 * Shows a flat table on a QTreeWidget and puts off the rewriting of rows that change fast. Marking
 * a row stores its item in the view and, while the view is visible, queues one call on the event
 * loop. That call turns each item back into its current row number and passes it to OnWriteRow,
 * which fills the cells. ItemText and WriteChangedRows run the same write at once. Row and column
 * arguments are tested against counts that are 0 without a live widget, so the tests cover that
 * case too.
 */
#include "platform/kol/ListView.h"

#include "platform/kol/Form.h"
#include "platform/qt/QtSupport.h"

#include <QHeaderView>
#include <QMetaObject>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace kesto::kol {
namespace {

constexpr int ItemDataRole = Qt::UserRole;

class TReportView : public QTreeWidget {
public:
    TReportView(QWidget* parent, TListView& owner)
        : QTreeWidget(parent)
        , m_owner(owner)
    {
        setRootIsDecorated(false);
        setItemsExpandable(false);
        // Lets Qt measure one row for all of them, which holds only while every row has the same
        // height.
        setUniformRowHeights(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setAllColumnsShowFocus(true);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Columns keep the widths they are given; the last one does not stretch to the edge.
        header()->setStretchLastSection(false);
        header()->setSectionsMovable(false);
        // A QTreeWidget starts with one column; without this the first AddColumn would return 1
        // instead of 0.
        setColumnCount(0);
    }

    // Until the view is on the screen its viewport has not been sized yet; what it will
    // get is what the frame leaves.
    int ClientWidth() const
    {
        if (isVisible() && !testAttribute(Qt::WA_PendingResizeEvent))
            return viewport()->width();
        // This is the size with no scroll bar showing, so the width can shrink once one appears.
        return maximumViewportSize().width();
    }

    void RowChanged(QTreeWidgetItem* item)
    {
        // A burst of marks on one row stops at this test and skips the search; marks on A, B, A
        // leave A, B.
        if (m_changed.empty() || m_changed.back() != item) {
            if (std::find(m_changed.begin(), m_changed.end(), item) == m_changed.end())
                m_changed.push_back(item);
        }
        QueueWrite();
    }

    void WriteChangedRows()
    {
        // A writer may mark its row again; that mark waits for the next turn.
        std::vector<QTreeWidgetItem*> changed;
        changed.swap(m_changed);
        for (QTreeWidgetItem* item : changed) {
            // Rows may have moved since the mark: row 5, marked before row 2 was deleted, is
            // written as row 4. An item no longer in the tree gives -1.
            int const row = indexOfTopLevelItem(item);
            if (row >= 0 && m_owner.OnWriteRow)
                m_owner.OnWriteRow(row);
        }
    }

    // A row about to be deleted is not written any more.
    void Forget(QTreeWidgetItem* item) { std::erase(m_changed, item); }

protected:
    void showEvent(QShowEvent* event) override
    {
        QTreeWidget::showEvent(event);
        if (!m_changed.empty())
            QueueWrite();
    }

private:
    // One write per turn of the event loop, and none while nobody can see the rows: the
    // widget's own update of a cell costs far more than the marking.
    void QueueWrite()
    {
        if (m_writeQueued || !isVisible())
            return;
        m_writeQueued = true;
        // With the view as context object, Qt drops the queued call if the view is destroyed
        // first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the writing, so that a row marked by a writer can queue the next
                // turn.
                m_writeQueued = false;
                // If the view was hidden in the meantime the marks stay, and showEvent queues them
                // again.
                if (isVisible())
                    WriteChangedRows();
            },
            Qt::QueuedConnection);
    }

    // Outlives the widget: it deletes the widget when it goes itself.
    TListView& m_owner;
    std::vector<QTreeWidgetItem*> m_changed;
    bool m_writeQueued = false;
};

// The cast holds because the TListView constructor makes its widget as a TReportView.
TReportView* View(QWidget* widget)
{
    return static_cast<TReportView*>(widget);
}

} // namespace

// The view gets *this while the list is still being built, so its constructor may only bind the
// reference.
TListView::TListView(TForm& parent)
    : TWindow(new TReportView(parent.Widget(), *this))
{
    parent.Place(Widget(), TForm::TAlign::Client);
}

TListView::~TListView() = default;

int TListView::AddColumn(std::string_view caption, int width)
{
    if (!Alive())
        return -1;
    TReportView* view = View(Widget());
    // The old count is the index of the new column: with two columns present, the third gets index
    // 2.
    int const column = view->columnCount();
    view->setColumnCount(column + 1);
    QTreeWidgetItem* header = view->headerItem();
    header->setText(column, vcl::ToQString(caption));
    header->setTextAlignment(column, Qt::AlignLeft | Qt::AlignVCenter);
    view->setColumnWidth(column, std::max(width, 0));
    return column;
}

int TListView::ColumnCount() const
{
    return Alive() ? View(Widget())->columnCount() : 0;
}

std::string TListView::ColumnCaption(int column) const
{
    if (column < 0 || column >= ColumnCount())
        return {};
    return vcl::ToStdString(View(Widget())->headerItem()->text(column));
}

int TListView::ColumnWidth(int column) const
{
    if (column < 0 || column >= ColumnCount())
        return 0;
    return View(Widget())->columnWidth(column);
}

void TListView::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= ColumnCount())
        return;
    View(Widget())->setColumnWidth(column, std::max(width, 0));
}

int TListView::ClientWidth() const
{
    return Alive() ? View(Widget())->ClientWidth() : 0;
}

int TListView::Add(std::string_view caption)
{
    if (!Alive())
        return -1;
    TReportView* view = View(Widget());
    // Constructing the item with the view as parent appends it and makes the view its owner.
    auto* item = new QTreeWidgetItem(view);
    item->setText(0, vcl::ToQString(caption));
    return view->indexOfTopLevelItem(item);
}

int TListView::Count() const
{
    return Alive() ? View(Widget())->topLevelItemCount() : 0;
}

void TListView::Delete(int row)
{
    if (row < 0 || row >= Count())
        return;
    TReportView* view = View(Widget());
    // Taking the item out passes its ownership here. Its mark has to go before the delete, or a
    // later write would look up a freed pointer.
    QTreeWidgetItem* item = view->takeTopLevelItem(row);
    view->Forget(item);
    delete item;
}

std::string TListView::ItemText(int row, int column) const
{
    if (row < 0 || row >= Count() || column < 0 || column >= ColumnCount())
        return {};
    TReportView* view = View(Widget());
    view->WriteChangedRows();
    return vcl::ToStdString(view->topLevelItem(row)->text(column));
}

void TListView::SetItemText(int row, int column, std::string_view text)
{
    if (row < 0 || row >= Count() || column < 0 || column >= ColumnCount())
        return;
    View(Widget())->topLevelItem(row)->setText(column, vcl::ToQString(text));
}

void TListView::RowChanged(int row)
{
    if (row < 0 || row >= Count())
        return;
    TReportView* view = View(Widget());
    // The mark is kept by item, not by number, so it stays with its row when others are deleted.
    view->RowChanged(view->topLevelItem(row));
}

void TListView::WriteChangedRows()
{
    if (Alive())
        View(Widget())->WriteChangedRows();
}

const void* TListView::ItemData(int row) const
{
    if (row < 0 || row >= Count())
        return nullptr;
    // The pointer is stored as an integer beside the text of column 0; a row that was given none
    // reads as 0, hence null.
    return reinterpret_cast<const void*>(
        View(Widget())->topLevelItem(row)->data(0, ItemDataRole).value<quintptr>());
}

void TListView::SetItemData(int row, const void* data)
{
    if (row < 0 || row >= Count())
        return;
    View(Widget())->topLevelItem(row)->setData(0, ItemDataRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
}

int TListView::SelectedIndex() const
{
    if (!Alive())
        return -1;
    TReportView* view = View(Widget());
    const QList<QTreeWidgetItem*> selected = view->selectedItems();
    // Single selection leaves at most one item in the list, so the first is the selected row.
    return selected.isEmpty() ? -1 : view->indexOfTopLevelItem(selected.front());
}

} // namespace kesto::kol

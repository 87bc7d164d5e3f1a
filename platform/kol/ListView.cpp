#include "platform/kol/ListView.h"

#include "platform/kol/Form.h"
#include "platform/qt/QtSupport.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

namespace kesto::kol {
namespace {

constexpr int ItemDataRole = Qt::UserRole;

class TReportView : public QTreeWidget {
public:
    explicit TReportView(QWidget* parent)
        : QTreeWidget(parent)
    {
        setRootIsDecorated(false);
        setItemsExpandable(false);
        setUniformRowHeights(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setAllColumnsShowFocus(true);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Columns keep the widths they are given; the last one does not stretch to the edge.
        header()->setStretchLastSection(false);
        header()->setSectionsMovable(false);
        setColumnCount(0);
    }

    // Until the view is on the screen its viewport has not been sized yet; what it will
    // get is what the frame leaves.
    int ClientWidth() const
    {
        if (isVisible() && !testAttribute(Qt::WA_PendingResizeEvent))
            return viewport()->width();
        return maximumViewportSize().width();
    }
};

TReportView* View(QWidget* widget)
{
    return static_cast<TReportView*>(widget);
}

} // namespace

TListView::TListView(TForm& parent)
    : TWindow(new TReportView(parent.Widget()))
{
    parent.Place(Widget(), TForm::TAlign::Client);
}

TListView::~TListView() = default;

int TListView::AddColumn(std::string_view caption, int width)
{
    if (!Alive())
        return -1;
    TReportView* view = View(Widget());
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
    delete View(Widget())->takeTopLevelItem(row);
}

std::string TListView::ItemText(int row, int column) const
{
    if (row < 0 || row >= Count() || column < 0 || column >= ColumnCount())
        return {};
    return vcl::ToStdString(View(Widget())->topLevelItem(row)->text(column));
}

void TListView::SetItemText(int row, int column, std::string_view text)
{
    if (row < 0 || row >= Count() || column < 0 || column >= ColumnCount())
        return;
    View(Widget())->topLevelItem(row)->setText(column, vcl::ToQString(text));
}

const void* TListView::ItemData(int row) const
{
    if (row < 0 || row >= Count())
        return nullptr;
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
    return selected.isEmpty() ? -1 : view->indexOfTopLevelItem(selected.front());
}

} // namespace kesto::kol

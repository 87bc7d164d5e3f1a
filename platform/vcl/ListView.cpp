#include "platform/vcl/ListView.h"

#include "platform/qt/QtSupport.h"

#include <QHeaderView>
#include <QPalette>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <algorithm>

namespace kesto::vcl {

namespace {

// The caption, then a text for every further column, and for every sub-item beyond them:
// each straight into its cell, with no list of the texts made on the way.
void WriteRowTexts(QTreeWidgetItem& row, const TListItem& item, int columns)
{
    columns = std::max(columns, item.SubItems().Count() + 1);
    row.setText(0, ToQString(item.Caption()));
    for (int i = 1; i < columns; ++i)
        row.setText(i, ToQString(item.SubItems().Strings(i - 1)));
}

// A row complete with its texts, before the widget holds it: one insertion shows it whole.
QTreeWidgetItem* NewRow(const TListItem& item, int columns)
{
    auto* row = new QTreeWidgetItem();
    WriteRowTexts(*row, item, columns);
    return row;
}

} // namespace

// ---- TListColumn ----

void TListColumn::SetCaption(std::string_view caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    if (m_columns)
        m_columns->Changed(m_index);
}

void TListColumn::SetWidth(int width)
{
    width = std::max(width, 0);
    if (m_width == width)
        return;
    m_width = width;
    if (m_columns)
        m_columns->Changed(m_index);
}

// ---- TListColumns ----

TListColumn* TListColumns::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_columns[static_cast<std::size_t>(index)].get();
}

TListColumn& TListColumns::Add()
{
    auto& column = *m_columns.emplace_back(std::make_unique<TListColumn>());
    column.m_columns = this;
    column.m_index = Count() - 1;
    if (m_listView)
        m_listView->ApplyColumns();
    return column;
}

void TListColumns::Clear()
{
    if (m_columns.empty())
        return;
    m_columns.clear();
    if (m_listView)
        m_listView->ApplyColumns();
}

void TListColumns::Assign(const TListColumns& other)
{
    if (&other == this)
        return;
    m_columns.clear();
    for (const auto& source : other.m_columns) {
        auto& column = *m_columns.emplace_back(std::make_unique<TListColumn>());
        column.m_caption = source->m_caption;
        column.m_width = source->m_width;
        column.m_columns = this;
        column.m_index = Count() - 1;
    }
    if (m_listView)
        m_listView->ApplyColumns();
}

void TListColumns::Changed(int index)
{
    if (m_listView)
        m_listView->ApplyColumn(index);
}

// ---- TListSubItems / TListItem ----

const std::string& TListSubItems::Strings(int index) const
{
    static const std::string none;
    if (index < 0 || index >= m_count)
        return none;
    if (index == 0)
        return m_first;
    return m_rest[static_cast<std::size_t>(index - 1)];
}

int TListSubItems::Add(std::string_view text)
{
    if (m_count == 0)
        m_first = text;
    else
        m_rest.emplace_back(text);
    ++m_count;
    if (m_item)
        m_item->Changed();
    return m_count - 1;
}

void TListSubItems::Clear()
{
    if (m_count == 0)
        return;
    m_first.clear();
    m_rest.clear();
    m_count = 0;
    if (m_item)
        m_item->Changed();
}

TListItem::TListItem(TListItemKey)
{
    m_subItems.m_item = this;
}

void TListItem::SetCaption(std::string_view caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    Changed();
}

void TListItem::Changed()
{
    if (m_listView && m_onWidget)
        m_listView->ApplyItem(m_index);
}

// ---- TListItems ----

TListItem* TListItems::Item(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    // A row is the caller's to change even through a const list, as when it was a pointer.
    return const_cast<TListItem*>(&m_items[static_cast<std::size_t>(index)]);
}

TListItem* TListItems::Add()
{
    auto& item = m_items.emplace_back(TListItemKey());
    item.m_listView = &m_listView;
    item.m_index = Count() - 1;
    if (m_updates == 0)
        m_listView.AppendRows();
    return &item;
}

void TListItems::Clear()
{
    m_items.clear();
    m_listView.ClearRows();
}

void TListItems::BeginUpdate()
{
    ++m_updates;
}

void TListItems::EndUpdate()
{
    if (m_updates == 0 || --m_updates > 0)
        return;
    m_listView.AppendRows();
}

// ---- TListView ----

TListView::TListView(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    SetTabStop(true);
}

TListView::~TListView() = default;

void TListView::SetViewStyle(TViewStyle style)
{
    if (m_viewStyle == style)
        return;
    m_viewStyle = style;
    ApplyColumns();
}

void TListView::SetShowColumnHeaders(bool show)
{
    if (m_showColumnHeaders == show)
        return;
    m_showColumnHeaders = show;
    ApplyHeader();
}

void TListView::SetRowSelect(bool rowSelect)
{
    if (m_rowSelect == rowSelect)
        return;
    m_rowSelect = rowSelect;
    ApplySelection();
}

int TListView::ItemIndex() const
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return -1;
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    return selected.isEmpty() ? -1 : tree->indexOfTopLevelItem(selected.first());
}

QWidget* TListView::CreateWidget(QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    // A flat list: no branches to open, every row one line of the same height.
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setUniformRowHeights(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->header()->setSectionsMovable(false);
    tree->header()->setStretchLastSection(false);
    return tree;
}

void TListView::WidgetCreated()
{
    TWinControl::WidgetCreated();
    ApplySelection();
    ApplyColumns();
    AppendRows();
}

void TListView::ApplyText()
{
}

void TListView::ApplyColor()
{
    ApplyColorToTextArea();
}

void TListView::ApplyColumns()
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return;
    const bool report = m_viewStyle == vsReport;
    // The other styles show the captions alone, in one column as wide as the view.
    const int shown = report ? std::max(m_columns.Count(), 1) : 1;
    tree->setColumnCount(shown);
    QStringList captions;
    for (int i = 0; i < shown; ++i) {
        const TListColumn* column = m_columns.Items(i);
        captions.append(column && report ? ToQString(column->Caption()) : QString());
    }
    tree->setHeaderLabels(captions);
    tree->header()->setStretchLastSection(!report);
    if (report) {
        for (int i = 0; i < m_columns.Count(); ++i)
            tree->setColumnWidth(i, m_columns.Items(i)->Width());
    }
    ApplyHeader();
}

void TListView::ApplyColumn(int index)
{
    QTreeWidget* tree = Tree();
    const TListColumn* column = m_columns.Items(index);
    if (!tree || !column || m_viewStyle != vsReport)
        return;
    tree->headerItem()->setText(index, ToQString(column->Caption()));
    tree->setColumnWidth(index, column->Width());
}

void TListView::ApplyHeader()
{
    if (QTreeWidget* tree = Tree())
        tree->setHeaderHidden(m_viewStyle != vsReport || !m_showColumnHeaders);
}

void TListView::ApplySelection()
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return;
    tree->setSelectionBehavior(m_rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    tree->setAllColumnsShowFocus(m_rowSelect);
}

void TListView::ApplyItem(int index)
{
    QTreeWidget* tree = Tree();
    const TListItem* item = m_items.Item(index);
    if (!tree || !item)
        return;
    QTreeWidgetItem* row = tree->topLevelItem(index);
    if (!row)
        return;
    WriteRowTexts(*row, *item, tree->columnCount());
}

void TListView::AppendRows()
{
    QTreeWidget* tree = Tree();
    if (!tree)
        return;
    // Each row goes to the widget complete: texts set on a row the widget does not hold
    // yet cost nothing, each change of a row it shows is an update of its own.
    int const shown = tree->topLevelItemCount();
    int const columns = tree->columnCount();
    if (shown + 1 == m_items.Count()) {
        TListItem& item = m_items.m_items.back();
        tree->addTopLevelItem(NewRow(item, columns));
        item.m_onWidget = true;
        return;
    }
    QList<QTreeWidgetItem*> rows;
    for (int i = shown; i < m_items.Count(); ++i) {
        TListItem& item = *m_items.Item(i);
        rows.append(NewRow(item, columns));
        item.m_onWidget = true;
    }
    if (!rows.isEmpty())
        tree->addTopLevelItems(rows);
}

QTreeWidget* TListView::Tree() const
{
    // Rows reach the widget one at a time: its meta-object tells its class at one look,
    // where a run-time type search walks the class tree on every row.
    return qobject_cast<QTreeWidget*>(WidgetAs<QWidget>());
}

void TListView::ClearRows()
{
    if (QTreeWidget* tree = Tree())
        tree->clear();
}

} // namespace kesto::vcl

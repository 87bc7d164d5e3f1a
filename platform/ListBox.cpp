/*
 * Keeps a list box's items and selection in a QListWidget while there is one, and in m_storedItems
 * and m_storedIndex while there is none. Each operation asks ListOf which of the two applies;
 * WidgetCreated moves the stored state into the widget and WidgetDestroying takes it back. Changes
 * made by code run inside a TUpdate, so that only selections made by the user reach Click().
 */
#include "platform/ListBox.h"

#include "platform/QtSupport.h"
#include "platform/kol/TextLines.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QStringList>

namespace kesto::vcl {

namespace {

// The list widget, made now if it can be: a list box on a parent inside a running
// application keeps its items in the widget. Without one it keeps them itself.
QListWidget* ListOf(const TListBox& listBox)
{
    // Asking for the widget can create it, and WidgetCreated then empties m_storedItems. Callers
    // therefore call this before they touch the stored items.
    if (!listBox.WidgetAllocated()
        && (!listBox.Parent() || !qobject_cast<QApplication*>(QCoreApplication::instance())))
        return nullptr;
    return static_cast<QListWidget*>(listBox.Widget());
}

// The desktop's list box leaves its selection alone when a plain click lands where
// there is no item, below the last one or in an empty list; Qt's view would clear it
// and report that as a change of the selection.
class TListBoxWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->modifiers() == Qt::NoModifier && !indexAt(event->position().toPoint()).isValid()) {
            // Accepting the press keeps Qt from offering it to the parent widget.
            event->accept();
            return;
        }
        QListWidget::mousePressEvent(event);
    }
};

QStringList QLinesOf(std::string_view text)
{
    const std::vector<std::string_view> lines = kol::SplitLines(text);
    QStringList items;
    items.reserve(static_cast<qsizetype>(lines.size()));
    for (std::string_view line : lines)
        items.append(ToQString(line));
    return items;
}

} // namespace

// Counts instead of setting a flag because updates nest: Add opens one, and if ListOf then creates
// the widget, WidgetCreated opens a second. When that one ends the count is still 1 and Add stays
// silent. A copy would count down twice, so copying is ruled out.
class TListBox::TUpdate {
public:
    explicit TUpdate(TListBox& listBox)
        : m_listBox(listBox)
    {
        ++m_listBox.m_updating;
    }
    ~TUpdate() { --m_listBox.m_updating; }
    TUpdate(const TUpdate&) = delete;
    TUpdate& operator=(const TUpdate&) = delete;

private:
    TListBox& m_listBox;
};

int TListBoxItems::Count() const
{
    if (QListWidget* list = ListOf(m_listBox))
        return list->count();
    return static_cast<int>(m_listBox.m_storedItems.size());
}

std::string TListBoxItems::Strings(int index) const
{
    // An index outside the list must stop here, as item() would return null for it.
    if (index < 0 || index >= Count())
        return {};
    if (QListWidget* list = ListOf(m_listBox))
        return ToStdString(list->item(index)->text());
    return m_listBox.m_storedItems[static_cast<std::size_t>(index)];
}

int TListBoxItems::Add(std::string_view text)
{
    TListBox::TUpdate update(m_listBox);
    if (QListWidget* list = ListOf(m_listBox)) {
        list->addItem(ToQString(text));
        return list->count() - 1;
    }
    m_listBox.m_storedItems.emplace_back(text);
    return static_cast<int>(m_listBox.m_storedItems.size()) - 1;
}

void TListBoxItems::Clear()
{
    TListBox::TUpdate update(m_listBox);
    if (QListWidget* list = ListOf(m_listBox)) {
        list->clear();
        return;
    }
    m_listBox.m_storedItems.clear();
    // The item it pointed to is gone; a QListWidget drops its selection by itself when cleared.
    m_listBox.m_storedIndex = -1;
}

std::string TListBoxItems::Text() const
{
    std::string text;
    const int count = Count();
    // The items "a" and "b" give "a\r\nb\r\n", and an empty list gives the empty text.
    for (int i = 0; i < count; ++i) {
        text += Strings(i);
        text += "\r\n";
    }
    return text;
}

void TListBoxItems::SetText(std::string_view text)
{
    TListBox::TUpdate update(m_listBox);
    if (QListWidget* list = ListOf(m_listBox)) {
        list->clear();
        list->addItems(QLinesOf(text));
        return;
    }
    const std::vector<std::string_view> lines = kol::SplitLines(text);
    m_listBox.m_storedItems.assign(lines.begin(), lines.end());
    m_listBox.m_storedIndex = -1;
}

TListBox::TListBox(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    SetTabStop(true);
}

TListBox::~TListBox() = default;

int TListBox::ItemIndex() const
{
    QListWidget* list = ListOf(*this);
    if (!list)
        return m_storedIndex;
    // With multiple selection the answer is the current row, whether selected or not. Otherwise
    // the selection decides, because a view can have a current row with nothing selected.
    if (m_multiSelect)
        return list->currentRow();
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::SetItemIndex(int index)
{
    // An index outside the list clears the selection instead of being refused: in a list of three
    // items, 3 is treated as -1.
    if (index < 0 || index >= m_items.Count())
        index = -1;
    TUpdate update(*this);
    QListWidget* list = ListOf(*this);
    if (!list) {
        m_storedIndex = index;
        return;
    }
    if (index < 0) {
        // Both are cleared because ItemIndex reads the selection in one mode and the current row
        // in the other.
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void TListBox::SetMultiSelect(bool multiSelect)
{
    if (m_multiSelect == multiSelect)
        return;
    m_multiSelect = multiSelect;
    // Without a widget the flag is enough, since WidgetCreated applies it.
    if (WidgetAllocated())
        ApplyMultiSelect();
}

QWidget* TListBox::CreateWidget(QWidget* parent)
{
    auto* list = new TListBoxWidget(parent);
    // Every item of a list box is one line of the same height, which spares the view
    // measuring a hundred thousand of them one by one.
    list->setUniformItemSizes(true);
    return list;
}

void TListBox::WidgetCreated()
{
    TWinControl::WidgetCreated();
    auto* list = static_cast<QListWidget*>(Widget());
    {
        TUpdate update(*this);
        // The mode comes before the items and the selection, so the stored index is selected under
        // the rules that will hold from then on.
        ApplyMultiSelect();
        QStringList items;
        items.reserve(static_cast<qsizetype>(m_storedItems.size()));
        for (const std::string& item : m_storedItems)
            items.append(ToQString(item));
        list->addItems(items);
        if (m_storedIndex >= 0 && m_storedIndex < list->count())
            list->setCurrentRow(m_storedIndex, QItemSelectionModel::ClearAndSelect);
        // From here on the widget holds the only copy.
        m_storedItems.clear();
        m_storedIndex = -1;
    }
    // Connected after the filling, and bound to the widget so that the connection ends with it.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] { SelectionChanged(); });
}

void TListBox::WidgetDestroying()
{
    auto* list = static_cast<QListWidget*>(Widget());
    // Read while the widget still exists and before the base class takes its turn. One index is
    // all that is kept, so a multiple selection comes back as its current row alone.
    m_storedIndex = ItemIndex();
    m_storedItems.clear();
    m_storedItems.reserve(static_cast<std::size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i)
        m_storedItems.push_back(ToStdString(list->item(i)->text()));
    TWinControl::WidgetDestroying();
}

// A list box has no caption to show, so the base class is not called and the widget stays as it
// is.
void TListBox::ApplyText()
{
}

void TListBox::ApplyColor()
{
    QWidget* widget = Widget();
    QPalette palette = widget->palette();
    // Item views paint their background with the Base role, not with the Window role.
    palette.setColor(QPalette::Base, ToQColor(Color()));
    widget->setPalette(palette);
}

void TListBox::SelectionChanged()
{
    if (m_updating > 0)
        return;
    Click();
}

void TListBox::ApplyMultiSelect()
{
    auto* list = static_cast<QListWidget*>(Widget());
    // Extended selection adds items with Ctrl and ranges with Shift; a plain click still selects
    // one item.
    list->setSelectionMode(m_multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

} // namespace kesto::vcl

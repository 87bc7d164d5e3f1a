#include "platform/vcl/ListBox.h"

#include "platform/qt/QtSupport.h"
#include "platform/qt/WidgetItems.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::vcl {

namespace {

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
            event->accept();
            return;
        }
        QListWidget::mousePressEvent(event);
    }
};

} // namespace

class TListBox::TUpdate {
public:
    explicit TUpdate(TListBox& listBox)
        : m_listBox(listBox)
    {
        ++m_listBox.m_updating;
    }
    // Around a change of the items.
    TUpdate(TListBox& listBox, const QListWidget&, TItemChange)
        : TUpdate(listBox)
    {
    }
    ~TUpdate() { --m_listBox.m_updating; }
    TUpdate(const TUpdate&) = delete;
    TUpdate& operator=(const TUpdate&) = delete;

private:
    TListBox& m_listBox;
};

class TListBox::TItems final : public TWidgetItems<TListBox, QListWidget, TListBox::TUpdate> {
public:
    using TWidgetItems::TWidgetItems;
};

TListBox::TListBox(TComponent* owner)
    : TWinControl(owner)
    , m_items(std::make_unique<TItems>(*this))
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    SetTabStop(true);
}

TListBox::~TListBox() = default;

int TListBox::ItemIndex() const
{
    QListWidget* list = PlacedWidgetAs<QListWidget>();
    if (!list)
        return m_items->KeptIndex();
    if (m_multiSelect)
        return list->currentRow();
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::SetItemIndex(int index)
{
    if (index < 0 || index >= m_items->Count())
        index = -1;
    TUpdate update(*this);
    QListWidget* list = PlacedWidgetAs<QListWidget>();
    if (!list) {
        m_items->SetKeptIndex(index);
        return;
    }
    if (index < 0) {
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
        ApplyMultiSelect();
        list->addItems(ToQStringList(m_items->Kept()));
        const int index = m_items->KeptIndex();
        if (index >= 0 && index < list->count())
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        m_items->ForgetKept();
    }
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] { SelectionChanged(); });
}

void TListBox::WidgetDestroying()
{
    m_items->KeepWidgetItems(ItemIndex());
    TWinControl::WidgetDestroying();
}

void TListBox::ApplyText()
{
}

void TListBox::ApplyColor()
{
    ApplyColorToTextArea();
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
    list->setSelectionMode(m_multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

} // namespace kesto::vcl

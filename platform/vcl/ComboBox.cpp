#include "platform/vcl/ComboBox.h"

#include "platform/qt/QtSupport.h"
#include "platform/qt/WidgetItems.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::vcl {
namespace {

// Text the program puts into the edit field shows from its start, as the desktop's edit
// fields show a text they are given; Qt would scroll to its end.
void ShowEditText(QComboBox& combo, const QString& text)
{
    combo.setEditText(text);
    if (QLineEdit* edit = combo.lineEdit())
        edit->setCursorPosition(0);
}

// Qt shows the first item when a list gets its first one, and clears the edit field
// when the list is cleared; the desktop's combo box keeps what its edit field shows, and
// its selection is `indexAfter` (the one it had for an added item, none for a new list).
class TKeepEditText {
public:
    TKeepEditText(QComboBox& combo, int indexAfter)
        : m_combo(combo)
        , m_blocker(&combo)
        , m_text(combo.currentText())
        , m_indexAfter(indexAfter)
    {
    }
    // Around a change of the items: an added item keeps the selection, a new list has none.
    TKeepEditText(const TComboBox&, QComboBox& combo, TItemChange change)
        : TKeepEditText(combo, change == TItemChange::Add ? combo.currentIndex() : TItemList::NoItem)
    {
    }
    ~TKeepEditText()
    {
        m_combo.setCurrentIndex(m_indexAfter);
        ShowEditText(m_combo, m_text);
    }
    TKeepEditText(const TKeepEditText&) = delete;
    TKeepEditText& operator=(const TKeepEditText&) = delete;

private:
    QComboBox& m_combo;
    QSignalBlocker m_blocker;
    QString m_text;
    int m_indexAfter;
};

} // namespace

class TComboBox::TItems final : public TWidgetItems<TComboBox, QComboBox, TKeepEditText> {
public:
    using TWidgetItems::TWidgetItems;
};

TComboBox::TComboBox(TComponent* owner)
    : TWinControl(owner)
    , m_items(std::make_unique<TItems>(*this))
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    SetTabStop(true);
}

TComboBox::~TComboBox() = default;

int TComboBox::ItemIndex() const
{
    QComboBox* combo = PlacedWidgetAs<QComboBox>();
    if (!combo)
        return m_items->KeptIndex();
    // Typing into the edit field leaves no item selected, though Qt keeps its index.
    const int index = combo->currentIndex();
    return index >= 0 && combo->itemText(index) == combo->currentText() ? index : -1;
}

void TComboBox::SetItemIndex(int index)
{
    if (index < 0 || index >= m_items->Count())
        index = -1;
    QComboBox* combo = PlacedWidgetAs<QComboBox>();
    if (!combo) {
        m_items->SetKeptIndex(index);
        if (index >= 0)
            SetText(m_items->Kept()[static_cast<std::size_t>(index)]);
        return;
    }
    combo->setCurrentIndex(index);
}

bool TComboBox::DroppedDown() const
{
    QComboBox* combo = WidgetAs<QComboBox>();
    return combo && combo->view()->isVisible();
}

void TComboBox::SetDroppedDown(bool droppedDown)
{
    if (DroppedDown() == droppedDown)
        return;
    QComboBox* combo = PlacedWidgetAs<QComboBox>();
    if (!combo)
        return;
    if (droppedDown)
        combo->showPopup();
    else
        combo->hidePopup();
}

QWidget* TComboBox::CreateWidget(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // Enter in the edit field leaves the list as it is, as on the desktop.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

void TComboBox::WidgetCreated()
{
    TWinControl::WidgetCreated();
    auto* combo = static_cast<QComboBox*>(Widget());
    const std::string text = StoredText();
    {
        const QSignalBlocker blocker(combo);
        combo->addItems(ToQStringList(m_items->Kept()));
        const int index = m_items->KeptIndex();
        combo->setCurrentIndex(index < combo->count() ? index : TItemList::NoItem);
        ShowEditText(*combo, ToQString(text));
    }
    m_items->ForgetKept();
}

void TComboBox::WidgetDestroying()
{
    m_items->KeepWidgetItems(ItemIndex());
    TWinControl::WidgetDestroying();
}

void TComboBox::ApplyText()
{
    // The edit field's text is the combo box's value, which the widget already exposes
    // to assistive tools; it is no name for the box.
    auto* combo = static_cast<QComboBox*>(Widget());
    const QSignalBlocker blocker(combo);
    ShowEditText(*combo, ToQString(StoredText()));
}

bool TComboBox::ReadWidgetText(std::string& text) const
{
    text = ToStdString(static_cast<QComboBox*>(Widget())->currentText());
    return true;
}

void TComboBox::ApplyColor()
{
    ApplyColorToTextArea();
}

} // namespace kesto::vcl

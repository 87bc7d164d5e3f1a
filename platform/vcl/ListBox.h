#pragma once

#include "platform/vcl/ItemList.h"
#include "platform/vcl/WinControl.h"

#include <memory>

namespace kesto::vcl {

// A list of text lines on the desktop's own QListWidget.
//
// OnClick fires when the user changes the selection with the mouse or the keyboard;
// changes the program makes (Items, ItemIndex) raise nothing. ItemIndex is the selected
// item, or -1 when there is none; with MultiSelect it is the item with the focus.
class TListBox : public TWinControl {
public:
    static constexpr int DefaultWidth = 121;
    static constexpr int DefaultHeight = 97;

    explicit TListBox(TComponent* owner);
    ~TListBox() override;

    TItemList& Items() { return *m_items; }
    const TItemList& Items() const { return *m_items; }

    int ItemIndex() const;
    void SetItemIndex(int index);

    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool multiSelect);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    void WidgetDestroying() override;
    void ApplyColor() override;
    // The list shows its items, not a text: the name it was given is nothing to read it by.
    void ApplyText() override;

private:
    // The items on the widget's side.
    class TItems;
    // Holds back OnClick while the program itself changes the list.
    class TUpdate;

    void SelectionChanged();
    void ApplyMultiSelect();

    std::unique_ptr<TItemList> m_items;
    bool m_multiSelect = false;
    int m_updating = 0;
};

} // namespace kesto::vcl

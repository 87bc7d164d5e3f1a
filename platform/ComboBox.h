#pragma once

#include "platform/WinControl.h"

#include <string>
#include <string_view>
#include <vector>

namespace kesto::vcl {

class TComboBox;

// The combo box's drop-down items as a string list.
class TComboBoxItems {
public:
    explicit TComboBoxItems(TComboBox& comboBox)
        : m_comboBox(comboBox)
    {
    }

    int Count() const;
    // The empty text for an index outside the list.
    std::string Strings(int index) const;
    // Returns the index of the new item.
    int Add(std::string_view text);
    void Clear();

    // Every item followed by CR LF.
    std::string Text() const;
    // Replaces the items by the lines of `text`: CR LF, CR or LF end a line, a final line
    // break adds no empty item, the empty text leaves the list empty. The edit field keeps
    // what it shows.
    void SetText(std::string_view text);

private:
    TComboBox& m_comboBox;
};

// An edit field with a drop-down list, on the desktop's own editable QComboBox. Text is
// what the edit field shows. The list drops down from a click on the box or from the
// keyboard (F4, Alt+Down), as the desktop's combo boxes do.
class TComboBox : public TWinControl {
public:
    static constexpr int DefaultWidth = 145;
    static constexpr int DefaultHeight = 21;

    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    TComboBoxItems& Items() { return m_items; }
    const TComboBoxItems& Items() const { return m_items; }

    // The item shown in the edit field, or -1 when it shows none of them.
    int ItemIndex() const;
    void SetItemIndex(int index);

    bool DroppedDown() const;
    void SetDroppedDown(bool droppedDown);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    void WidgetDestroying() override;
    void ApplyText() override;
    bool ReadWidgetText(std::string& text) const override;
    void ApplyColor() override;

private:
    friend class TComboBoxItems;

    // The items while there is no widget (before it is made, or while RecreateWnd
    // rebuilds it).
    std::vector<std::string> m_storedItems;
    int m_storedIndex = -1;
    TComboBoxItems m_items { *this };
};

} // namespace kesto::vcl

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kesto::vcl {

// The items of a control that lists lines of text (a list box, a combo box's drop-down
// list) as a string list. While the control has its widget the items are the widget's;
// before it is made, and while RecreateWnd rebuilds it, the list keeps them itself with
// the control's selection. Each control gives the widget's side through the hooks.
class TItemList {
public:
    // The selection when no item is selected.
    static constexpr int NoItem = -1;

    virtual ~TItemList() = default;
    TItemList(const TItemList&) = delete;
    TItemList& operator=(const TItemList&) = delete;

    int Count() const;
    // The empty text for an index outside the list.
    std::string Strings(int index) const;
    // Returns the index of the new item.
    int Add(std::string_view text);
    void Clear();

    // Every item followed by CR LF.
    std::string Text() const;
    // Replaces the items by the lines of `text`: CR LF, CR or LF end a line, a final line
    // break adds no empty item, the empty text leaves the list empty.
    void SetText(std::string_view text);

    // What the list keeps while there is no widget: the items and the selection
    // (-1 for none).
    const std::vector<std::string>& Kept() const { return m_kept; }
    int KeptIndex() const { return m_keptIndex; }
    void SetKeptIndex(int index) { m_keptIndex = index; }
    // The new widget has taken what was kept.
    void ForgetKept();
    // The widget is about to go: its items are kept, and `index` as the selection.
    void KeepWidgetItems(int index);

protected:
    TItemList() = default;

    // The control's widget, made now if it can be; false while the list keeps the items.
    virtual bool HasWidget() const = 0;
    // The widget's side, called only while the widget exists.
    virtual int WidgetCount() const = 0;
    virtual std::string WidgetItem(int index) const = 0;
    virtual void WidgetAdd(std::string_view text) = 0;
    // Replaces the widget's items by `lines`; none for Clear.
    virtual void WidgetAssign(const std::vector<std::string_view>& lines) = 0;

private:
    std::vector<std::string> m_kept;
    int m_keptIndex = NoItem;
};

} // namespace kesto::vcl

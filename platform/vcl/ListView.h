#pragma once

#include "platform/vcl/WinControl.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTreeWidget;

namespace kesto::vcl {

class TListView;
class TListColumns;
class TListItem;

enum TViewStyle : std::uint8_t { vsIcon, vsSmallIcon, vsList, vsReport };

// One column of a report: its header caption and its width in pixels.
class TListColumn {
public:
    static constexpr int DefaultWidth = 50;

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string_view caption);
    int Width() const { return m_width; }
    void SetWidth(int width);

private:
    friend class TListColumns;

    std::string m_caption;
    int m_width = DefaultWidth;
    // The collection that shows the change, and where in it this column is.
    TListColumns* m_columns = nullptr;
    int m_index = 0;
};

// The columns of a list view, or a free collection that is built first and then assigned
// to one (TListView::SetColumns copies it).
class TListColumns {
public:
    TListColumns() = default;
    TListColumns(const TListColumns&) = delete;
    TListColumns& operator=(const TListColumns&) = delete;

    int Count() const { return static_cast<int>(m_columns.size()); }
    // Null for an index outside the collection.
    TListColumn* Items(int index) const;
    TListColumn& Add();
    void Clear();
    // Makes this collection a copy of `other`.
    void Assign(const TListColumns& other);

private:
    friend class TListColumn;
    friend class TListView;

    explicit TListColumns(TListView* listView)
        : m_listView(listView)
    {
    }
    void Changed(int index);

    TListView* m_listView = nullptr;
    std::vector<std::unique_ptr<TListColumn>> m_columns;
};

// The texts of one row after its caption: column 1, 2, ...
class TListSubItems {
public:
    int Count() const { return m_count; }
    // The empty text for an index outside the list.
    const std::string& Strings(int index) const;
    int Add(std::string_view text);
    void Clear();

private:
    friend class TListItem;

    // Most rows have one sub-item: it is kept in place, without a block of its own.
    std::string m_first;
    std::vector<std::string> m_rest;
    int m_count = 0;
    TListItem* m_item = nullptr;
};

// Only a list makes rows.
class TListItemKey {
    friend class TListItems;
    TListItemKey() = default;
};

// One row of a list view: its caption (column 0) and its sub-items.
class TListItem {
public:
    explicit TListItem(TListItemKey);
    TListItem(const TListItem&) = delete;
    TListItem& operator=(const TListItem&) = delete;

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string_view caption);
    TListSubItems& SubItems() { return m_subItems; }
    const TListSubItems& SubItems() const { return m_subItems; }
    int Index() const { return m_index; }

private:
    friend class TListItems;
    friend class TListSubItems;
    friend class TListView;

    void Changed();

    std::string m_caption;
    TListSubItems m_subItems;
    TListView* m_listView = nullptr;
    int m_index = 0;
    // Whether the widget was given this row: until then a change has nothing to show, the
    // row takes its texts as they are when it goes there.
    bool m_onWidget = false;
};

class TListItems {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    // Null for an index outside the list.
    TListItem* Item(int index) const;
    // Appends an empty row and returns it.
    TListItem* Add();
    void Clear();
    // Between these, rows added are kept from the screen; the last EndUpdate puts them
    // there at once, each with its texts as they are by then.
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TListView;

    explicit TListItems(TListView& listView)
        : m_listView(listView)
    {
    }

    TListView& m_listView;
    // A deque keeps every row where it is as rows are added, without a block of its own.
    std::deque<TListItem> m_items;
    int m_updates = 0;
};

// A list view on the desktop's own QTreeWidget, shown as a flat list: in report style a
// header with the columns over rows of texts, in the other styles the captions alone.
//
// The rows and columns live here and are mirrored onto the widget, so they are kept
// across RecreateWnd and exist before there is a window. The header, the viewport and the
// scroll bars are inner widgets of one control: their input and paints are its own.
class TListView : public TWinControl {
public:
    static constexpr int DefaultWidth = 250;
    static constexpr int DefaultHeight = 150;

    explicit TListView(TComponent* owner);
    ~TListView() override;

    TViewStyle ViewStyle() const { return m_viewStyle; }
    void SetViewStyle(TViewStyle style);
    void SetShowColumnHeaders(bool show);
    // A click anywhere on a row selects the whole row, and the row shows the selection.
    void SetRowSelect(bool rowSelect);

    TListColumns& Columns() { return m_columns; }
    const TListColumns& Columns() const { return m_columns; }
    void SetColumns(const TListColumns& columns) { m_columns.Assign(columns); }

    TListItems& Items() { return m_items; }
    const TListItems& Items() const { return m_items; }

    // The selected row, or -1.
    int ItemIndex() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    void ApplyColor() override;
    // The view shows its rows, not a text: the name it was given is nothing to read it by.
    void ApplyText() override;

private:
    friend class TListColumns;
    friend class TListItems;
    friend class TListItem;

    void ApplyColumns();
    void ApplyColumn(int index);
    void ApplyHeader();
    void ApplySelection();
    void ApplyItem(int index);
    // The rows of Items that the widget does not show yet, appended with their texts.
    void AppendRows();
    void ClearRows();
    // The widget as the tree it is; null while there is none.
    QTreeWidget* Tree() const;

    TViewStyle m_viewStyle = vsIcon;
    bool m_showColumnHeaders = true;
    bool m_rowSelect = false;
    TListColumns m_columns { this };
    TListItems m_items { *this };
};

} // namespace kesto::vcl

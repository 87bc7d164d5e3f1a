#pragma once

#include "platform/kol/Window.h"

#include <string>
#include <string_view>

namespace kesto::kol {

class TForm;

// A report-style list with column headers on the desktop's QTreeWidget, filling its form.
// The whole row is selected; one row at a time. Each row carries one datum of the
// caller's, which the list neither reads nor owns.
class TListView : public TWindow {
public:
    explicit TListView(TForm& parent);
    ~TListView() override;

    // A left-aligned column at the right end; returns its index. A width below 0 is 0.
    int AddColumn(std::string_view caption, int width);
    int ColumnCount() const;
    std::string ColumnCaption(int column) const;
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);

    // Width of the area the rows are drawn in: inside the frame and any scroll bar.
    int ClientWidth() const;

    // A row at the end with `caption` in column 0 and the other cells empty; returns its
    // index.
    int Add(std::string_view caption);
    int Count() const;
    void Delete(int row);
    // Rows and columns outside the list read as empty text and are ignored by the setters.
    std::string ItemText(int row, int column) const;
    void SetItemText(int row, int column, std::string_view text);
    const void* ItemData(int row) const;
    void SetItemData(int row, const void* data);

    // The selected row, or -1 when none is.
    int SelectedIndex() const;
};

} // namespace kesto::kol

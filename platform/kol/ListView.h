#pragma once

#include "platform/kol/Window.h"

#include <functional>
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
    // Reading a cell first has every row marked by RowChanged written.
    std::string ItemText(int row, int column) const;
    void SetItemText(int row, int column, std::string_view text);

    // Rows whose cells change faster than anyone can read them: RowChanged only marks the
    // row, and OnWriteRow is asked to write it (with SetItemText) once, at the next turn of
    // the event loop while the list is on the screen; a hidden list waits until it is
    // shown again. However often a row is marked in between, it is written once.
    std::function<void(int row)> OnWriteRow;
    void RowChanged(int row);
    // Writes the marked rows now, shown or not.
    void WriteChangedRows();
    const void* ItemData(int row) const;
    void SetItemData(int row, const void* data);

    // The selected row, or -1 when none is.
    int SelectedIndex() const;
};

} // namespace kesto::kol

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

namespace kol {
class TForm;
class TListBox;
class TListView;
class TStrList;
class TToolBar;
} // namespace kol

struct TStoredPlace;

// The one "Debug" window that every tracer of the program writes into: a tool window that
// stays on top, with one row per named point of every tracer. Its position, size and
// column widths are kept under the current user's "Software\Kesto\Debug" and are written
// only when the window itself is closed, which hides it for the rest of the run.
class TDebugWindow {
public:
    static constexpr const char* Caption = "Debug";
    static constexpr const char* LogCaption = "Log";
    static constexpr const char* RegistryKey = "Software\\Kesto\\Debug";

    // The list's columns.
    enum TColumn { ColName = 0, ColValue = 1, ColType = 2, ColCount = 3 };
    // The tool bar's buttons.
    enum TButton { BtnPopup = 0, BtnShowLog = 1, BtnCopy = 2 };

    // Where the window goes when nothing is stored. The program has no KOL application
    // object whose first child would give the position and width.
    static constexpr int DefaultLeft = 20;
    static constexpr int DefaultTop = 105;
    static constexpr int DefaultWidth = 400;
    static constexpr int DefaultHeight = 80;
    static constexpr int MaxDefaultNameWidth = 80;
    static constexpr int ToolBarHeight = 24;
    static constexpr int ImageSize = 16;

    TDebugWindow();
    ~TDebugWindow();
    TDebugWindow(const TDebugWindow&) = delete;
    TDebugWindow& operator=(const TDebugWindow&) = delete;

    // Builds and shows the window the first time; later calls do nothing, also while the
    // window is hidden.
    void Open();

    // Appends a row captioned `caption` and registers `rowField` as the holder of its
    // index, which is returned; the caller stores it there. -1 while the window is not open.
    // `writeCells` writes the row's cells with SetCell whenever RowChanged has asked for it.
    std::int32_t AddRow(std::string_view caption, std::int32_t& rowField, std::function<void()> writeCells = {});
    // The row's log, shown by "Show log"; the caller owns it and keeps it while the row exists.
    void AttachLog(std::int32_t row, const kol::TStrList* log);
    void SetCell(std::int32_t row, int column, std::string_view text);
    // The row's cells are to show something new: its writer is called once, at the next turn
    // of the event loop while the window is shown, or as soon as a cell is read, however
    // often the row changes before that.
    void RowChanged(std::int32_t row);
    // Writes every changed row now, if the window is on the screen: before the program
    // stops handling input, what it shows must be current.
    void ShowChangedRows();
    // Deletes the row `rowField` holds; the row fields registered after it move up by one.
    // Does nothing once the list has gone.
    void RemoveRow(std::int32_t& rowField);

    // The parts, for tests; null until the window is open (the list also once destroyed).
    kol::TForm* Window() const { return m_window.get(); }
    kol::TToolBar* ToolBar() const { return m_toolBar.get(); }
    kol::TListView* ListView() const { return m_listView; }
    // The log window opened last, and the list inside it.
    kol::TForm* LogWindow() const;
    kol::TListBox* LogList() const;
    int LogWindowCount() const;

    // Tests start every case from a program that has not opened the window. The window
    // goes without being closed, so nothing is saved.
    void ResetForTests();

private:
    struct TLogWindow;

    void CloseQuery(bool& accept);
    void SaveSettings() const;
    void ToolBarAction(int button);
    void ShowLog();
    void CopyValue() const;
    void MakeToolBar();
    void MakeListView(const TStoredPlace& stored);

    std::unique_ptr<kol::TForm> m_window;
    std::unique_ptr<kol::TToolBar> m_toolBar;
    std::unique_ptr<kol::TListView> m_listViewOwner;
    kol::TListView* m_listView = nullptr;
    std::vector<TLogWindow> m_logWindows;
    struct TRowEntry {
        std::int32_t* Field;
        std::function<void()> WriteCells;
    };
    void WriteRow(int row);

    // One entry per row, in row order.
    std::vector<TRowEntry> m_rowRegistry;
};

// The program's trace window.
TDebugWindow& DebugWindow();

} // namespace kesto

/*
 * Runs the one trace window that the tracers share: a tool bar above a list with one row per named
 * point. Open builds it and restores its stored place; AddRow then ties each list row to the
 * caller's row field and to a function that fills the cells. RowChanged only reports a change to
 * the list, which calls back through WriteRow when it wants the cells written. Closing saves the
 * place and hides the window, so rows and tracers carry on. List and registry must stay in step,
 * because a row number indexes both.
 */
#include "components/logic/ksDebugWindow.h"

#include "components/logic/ksStoredPlace.h"

#include "platform/win/Clipboard.h"
#include "platform/kol/Form.h"
#include "platform/kol/ListBox.h"
#include "platform/kol/ListView.h"
#include "platform/kol/ToolBar.h"
#include "platform/vcl/Messages.h"
#include "platform/win/Monitors.h"
#include "platform/win/Registry.h"
#include "platform/win/Win32.h"
#include "platform/kol/StrList.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kesto {
namespace {

constexpr std::array<const char*, 3> ImageNames { "DB1", "DB2", "DB3" };
constexpr std::array<const char*, 3> ButtonHints { "Popup window", "Show log", "Copy to clipboard" };
constexpr std::array<const char*, 4> ColumnCaptions { "Name", "Value", "Type", "Count" };
constexpr std::array<const char*, 4> WidthValues { "wName", "wValue", "wType", "wCount" };
constexpr const char* LeftValue = "Left";
constexpr const char* TopValue = "Top";
constexpr const char* WidthValue = "Width";
constexpr const char* HeightValue = "Height";

constexpr std::uint32_t WindowStyle = vcl::WS_CAPTION | vcl::WS_SYSMENU | vcl::WS_THICKFRAME;
constexpr std::uint32_t WindowExStyle = vcl::WS_EX_TOOLWINDOW;
constexpr int NoGap = 0;

// A stored value of 0 counts as none, like one that is missing or of another type.
std::optional<std::uint32_t> StoredNumber(const win::TRegistryKey* key, const char* name)
{
    if (!key)
        return std::nullopt;
    const auto value = key->ReadDword(name);
    // SaveSettings stores 0 for column widths it cannot read, and this test turns them back into
    // defaults at the next Open.
    if (!value || *value == 0)
        return std::nullopt;
    return value;
}

TStoredPlace StoredPlace(const win::TRegistryKey* key)
{
    TStoredPlace stored;
    stored.Left = StoredNumber(key, LeftValue);
    stored.Top = StoredNumber(key, TopValue);
    stored.Width = StoredNumber(key, WidthValue);
    stored.Height = StoredNumber(key, HeightValue);
    for (std::size_t i = 0; i < stored.Columns.size(); ++i)
        stored.Columns[i] = StoredNumber(key, WidthValues[i]);
    return stored;
}

void WriteNumber(win::TRegistryKey& key, const char* name, int value)
{
    // A negative coordinate, as on a monitor left of the main one, is stored modulo 2^32: -8
    // becomes 4294967288.
    key.WriteDword(name, static_cast<std::uint32_t>(value));
}

} // namespace

// Form is declared before List so that the list box, built on the form, is destroyed first.
struct TDebugWindow::TLogWindow {
    std::unique_ptr<kol::TForm> Form;
    std::unique_ptr<kol::TListBox> List;
};

TDebugWindow::TDebugWindow() = default;

TDebugWindow::~TDebugWindow()
{
    ResetForTests();
}

TDebugWindow& DebugWindow()
{
    // Never destroyed: the process may end from inside the message loop.
    static auto* window = new TDebugWindow();
    return *window;
}

void TDebugWindow::Open()
{
    // Every enabled tracer calls Open, but only the first call builds the window. Later calls
    // leave it as it is, even when it is hidden.
    if (m_window)
        return;

    m_window = std::make_unique<kol::TForm>(Caption);
    m_window->SetStayOnTop(true);
    m_window->OnClose = [this](kol::TForm&, bool& accept) { CloseQuery(accept); };

    MakeToolBar();

    auto key = win::TRegistryKey::OpenCreate(RegistryKey);
    // Read once and used twice: for the window's place here and for the column widths in
    // MakeListView.
    const TStoredPlace stored = StoredPlace(key.get());
    // Brought onto the screens there are now, at a size that fits them.
    std::vector<TPlaceRect> areas;
    for (const win::TWorkArea& area : win::MonitorWorkAreas())
        areas.push_back({ area.Left, area.Top, area.Width, area.Height });
    const TPlaceRect place = PlaceOnWorkAreas(stored, { DefaultLeft, DefaultTop, DefaultWidth, DefaultHeight }, areas);
    m_window->SetLeft(place.Left);
    m_window->SetTop(place.Top);
    m_window->SetWidth(place.Width);
    m_window->SetHeight(place.Height);

    m_window->SetStyle(WindowStyle);
    m_window->SetExStyle(WindowExStyle);
    m_window->SetMargin(NoGap);

    m_window->Show();
    m_window->BringToFront();
    m_window->Invalidate();

    // Comes after the window has its final size, because the column widths are worked out from the
    // list's client width.
    MakeListView(stored);

    key.reset();
    // The new list has no rows, so the registry must start empty too for its indexes to match.
    m_rowRegistry.clear();
}

void TDebugWindow::MakeToolBar()
{
    m_toolBar = std::make_unique<kol::TToolBar>(*m_window);
    std::vector<std::uintptr_t> icons;
    for (const char* name : ImageNames)
        icons.push_back(win::LoadIconA(win::HInstance, name));
    m_toolBar->SetImages(icons, ImageSize);
    // The index doubles as the number that OnClick hands to ToolBarAction, so the order of the
    // hints decides which action a button gets.
    for (std::size_t i = 0; i < ButtonHints.size(); ++i)
        m_toolBar->AddButton(static_cast<int>(i), ButtonHints[i]);
    m_toolBar->SetHeight(ToolBarHeight);
    m_toolBar->OnClick = [this](int button) { ToolBarAction(button); };
}

void TDebugWindow::MakeListView(const TStoredPlace& stored)
{
    m_listViewOwner = std::make_unique<kol::TListView>(*m_window);
    m_listView = m_listViewOwner.get();
    // The control can go before its owner pointer is reset. Clearing m_listView then makes the
    // other methods skip their work instead of using a destroyed list.
    m_listView->OnDestroy = [this] { m_listView = nullptr; };
    m_listView->OnWriteRow = [this](int row) { WriteRow(row); };

    const auto widths = PlaceColumns(stored, m_listView->ClientWidth(), MaxDefaultNameWidth);
    for (std::size_t column = 0; column < widths.size(); ++column)
        m_listView->AddColumn(ColumnCaptions[column], widths[column]);
}

// The address of rowField is kept and RemoveRow writes through it, so the field must stay in place
// until its row is removed. AddRow does not set the field; the caller stores the returned row, or
// -1 when there is no list.
std::int32_t TDebugWindow::AddRow(std::string_view caption, std::int32_t& rowField, std::function<void()> writeCells)
{
    if (!m_listView)
        return -1;
    std::int32_t const row = m_listView->Add(caption);
    m_rowRegistry.push_back(TRowEntry { &rowField, std::move(writeCells) });
    return row;
}

// The row holds a plain pointer and does not own the log, so the log must outlive the row. Null
// means the point keeps none, and ShowLog then does nothing.
void TDebugWindow::AttachLog(std::int32_t row, const kol::TStrList* log)
{
    if (m_listView)
        m_listView->SetItemData(row, log);
}

void TDebugWindow::SetCell(std::int32_t row, int column, std::string_view text)
{
    if (m_listView)
        m_listView->SetItemText(row, column, text);
}

void TDebugWindow::RowChanged(std::int32_t row)
{
    if (m_listView)
        m_listView->RowChanged(row);
}

void TDebugWindow::ShowChangedRows()
{
    if (m_listView && m_listView->Visible())
        m_listView->WriteChangedRows();
}

void TDebugWindow::WriteRow(int row)
{
    // The list gets its row before the registry gets the entry, so a write requested in between
    // finds no entry and is skipped.
    if (row < 0 || static_cast<std::size_t>(row) >= m_rowRegistry.size())
        return;
    // Copied: the writer may add or remove rows.
    std::function<void()> const write = m_rowRegistry[static_cast<std::size_t>(row)].WriteCells;
    if (write)
        write();
}

void TDebugWindow::RemoveRow(std::int32_t& rowField)
{
    if (!m_listView)
        return;
    // The entry is found by the field's address, which stays the same while row numbers shift.
    auto const entry = std::find_if(
        m_rowRegistry.begin(), m_rowRegistry.end(), [&](const TRowEntry& row) { return row.Field == &rowField; });
    if (entry == m_rowRegistry.end())
        return;
    m_listView->Delete(rowField);
    // Rows below the deleted one move up, and their owners' fields must follow: with rows 0, 1 and
    // 2, removing 1 turns the field holding 2 into 1. The removed row's own field is left
    // unchanged.
    for (auto later = entry + 1; later != m_rowRegistry.end(); ++later)
        --*later->Field;
    m_rowRegistry.erase(entry);
}

void TDebugWindow::CloseQuery(bool& accept)
{
    // Refusing the close keeps the window and its rows alive; it is only hidden.
    accept = false;
    SaveSettings();
    m_window->Hide();
}

void TDebugWindow::SaveSettings() const
{
    auto key = win::TRegistryKey::OpenWrite(RegistryKey);
    // Without a writable key the settings are not saved, and the window still hides.
    if (!key)
        return;
    WriteNumber(*key, LeftValue, m_window->Left());
    WriteNumber(*key, TopValue, m_window->Top());
    WriteNumber(*key, WidthValue, m_window->Width());
    WriteNumber(*key, HeightValue, m_window->Height());
    for (std::size_t i = 0; i < WidthValues.size(); ++i)
        WriteNumber(*key, WidthValues[i], m_listView ? m_listView->ColumnWidth(static_cast<int>(i)) : 0);
    // Another process's lock must not keep the window's close waiting.
    key->CloseWithoutWaiting();
}

void TDebugWindow::ToolBarAction(int button)
{
    switch (button) {
    case BtnPopup:
        m_window->SetStayOnTop(!m_window->StayOnTop());
        return;
    case BtnShowLog:
        ShowLog();
        return;
    case BtnCopy:
        CopyValue();
        return;
    default:
        return;
    }
}

void TDebugWindow::ShowLog()
{
    if (!m_listView)
        return;
    int const row = m_listView->SelectedIndex();
    if (row < 0)
        return;
    // The pointer is the one AttachLog stored for this row.
    const auto* log = static_cast<const kol::TStrList*>(m_listView->ItemData(row));
    if (!log)
        return;

    TLogWindow logWindow;
    logWindow.Form = std::make_unique<kol::TForm>(LogCaption);
    logWindow.Form->SetWidth(m_window->Width());
    logWindow.Form->SetHeight(m_window->Height());
    logWindow.List = std::make_unique<kol::TListBox>(*logWindow.Form);
    // The lines are copied, so the new window is a snapshot: lines logged later do not appear in
    // it.
    for (int i = 0; i < log->Count(); ++i)
        logWindow.List->Add(log->Items(i));
    logWindow.Form->Show();
    logWindow.Form->BringToFront();
    // Kept until ResetForTests, so several log windows can exist at once; LogWindow and LogList
    // return the newest.
    m_logWindows.push_back(std::move(logWindow));
}

void TDebugWindow::CopyValue() const
{
    if (!m_listView)
        return;
    int const row = m_listView->SelectedIndex();
    // A negative index means no row is selected, and the clipboard keeps its content.
    if (row < 0)
        return;
    win::SetClipboardText(m_listView->ItemText(row, ColValue));
}

kol::TForm* TDebugWindow::LogWindow() const
{
    return m_logWindows.empty() ? nullptr : m_logWindows.back().Form.get();
}

int TDebugWindow::LogWindowCount() const
{
    return static_cast<int>(m_logWindows.size());
}

kol::TListBox* TDebugWindow::LogList() const
{
    return m_logWindows.empty() ? nullptr : m_logWindows.back().List.get();
}

// Also serves as the destructor's teardown. The list and the tool bar are built on m_window, so
// they go before it. With m_window null again, the next Open builds everything anew.
void TDebugWindow::ResetForTests()
{
    m_logWindows.clear();
    m_listViewOwner.reset();
    m_toolBar.reset();
    m_window.reset();
    m_rowRegistry.clear();
}

} // namespace kesto

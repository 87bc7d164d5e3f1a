#include "platform/win/Win32.h"

#include "platform/vcl/Application.h"
#include "platform/qt/QtSupport.h"
#include "platform/vcl/WinControl.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include <map>
#include <vector>

namespace kesto::win {
namespace {

struct IconStore {
    std::map<std::string, HICON> byName;
    std::vector<QIcon> icons; // handle n is icons[n - 1]
};

IconStore& Icons()
{
    static auto* store = new IconStore();
    return *store;
}

} // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, std::uint32_t flags)
{
    (void)flags; // MB_OK is the only style in use: one OK button, no icon.
    vcl::Application().Initialize();
    QWidget* parent = nullptr;
    if (vcl::TWinControl* control = vcl::TWinControl::FindControl(owner))
        parent = control->Widget();
    QMessageBox box(QMessageBox::NoIcon, vcl::ToQString(caption ? caption : ""), vcl::ToQString(text ? text : ""),
        QMessageBox::Ok, parent);
    box.exec();
    return vcl::IDOK;
}

LRESULT SendMessageA(HWND window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)
{
    vcl::TWinControl* control = vcl::TWinControl::FindControl(window);
    if (!control)
        return 0;
    return control->Perform(msg, wParam, lParam);
}

std::int32_t SetWindowLongA(HWND window, int index, std::int32_t value)
{
    vcl::TWinControl* control = vcl::TWinControl::FindControl(window);
    return control ? control->SetWindowLong(index, value) : 0;
}

std::int32_t GetWindowLongA(HWND window, int index)
{
    vcl::TWinControl* control = vcl::TWinControl::FindControl(window);
    return control ? control->GetWindowLong(index) : 0;
}

HICON LoadIconA(HINSTANCE instance, const char* name)
{
    if (instance != HInstance || !name || !*name)
        return 0;
    IconStore& store = Icons();
    auto known = store.byName.find(name);
    if (known != store.byName.end())
        return known->second;
    const QString base = QStringLiteral(":/icons/") + QString::fromUtf8(name);
    const QString path = base + QStringLiteral(".png");
    if (!QFile::exists(path))
        return 0;
    // The double-size drawing goes in whatever the scale is now, so a window that moves
    // to a denser screen later still finds it.
    QIcon icon(path);
    const QString doubleSize = base + QStringLiteral("@2x.png");
    if (QFile::exists(doubleSize))
        icon.addFile(doubleSize);
    store.icons.push_back(icon);
    const HICON handle = store.icons.size();
    store.byName.emplace(name, handle);
    return handle;
}

HICON AddIcon(const QIcon& icon)
{
    if (icon.isNull())
        return 0;
    IconStore& store = Icons();
    store.icons.push_back(icon);
    return store.icons.size();
}

QIcon IconOf(std::uintptr_t icon)
{
    const IconStore& store = Icons();
    if (icon == 0 || icon > store.icons.size())
        return {};
    return store.icons[icon - 1];
}

void InitCommonControls()
{
    // Qt's widgets need no registration of control classes.
}

} // namespace kesto::win

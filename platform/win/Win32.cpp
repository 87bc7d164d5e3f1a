/*
 * Maps a few Win32 window calls onto the program's own controls and Qt. Each call that takes a
 * window looks its handle up with FindControl and lets the control found do the work. A handle
 * that finds no control gives 0, or a message box without a parent.
 */
#include "platform/win/Win32.h"

#include "platform/vcl/Application.h"
#include "platform/qt/QtSupport.h"
#include "platform/vcl/WinControl.h"

#include <QApplication>
#include <QMessageBox>

namespace kesto::win {

int MessageBoxA(HWND owner, const char* text, const char* caption, std::uint32_t flags)
{
    (void)flags; // MB_OK is the only style in use: one OK button, no icon.
    // QMessageBox is a widget, and Qt needs its application object before a widget is built.
    vcl::Application().Initialize();
    QWidget* parent = nullptr;
    if (vcl::TWinControl* control = vcl::TWinControl::FindControl(owner))
        parent = control->Widget();
    QMessageBox box(QMessageBox::NoIcon, vcl::ToQString(caption ? caption : ""), vcl::ToQString(text ? text : ""),
        QMessageBox::Ok, parent);
    box.exec();
    // exec blocks until the box closes, and IDOK is returned however that happened, Escape
    // included.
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

void InitCommonControls()
{
    // Qt's widgets need no registration of control classes.
}

} // namespace kesto::win

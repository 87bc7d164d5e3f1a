#pragma once

#include "platform/vcl/Messages.h"

#include <cstdint>
#include <string>

namespace kesto::win {

using vcl::THandle;
using HWND = vcl::THandle;
using HICON = std::uintptr_t;
using HINSTANCE = std::uintptr_t;
using LRESULT = std::intptr_t;

// The program's own module, where its icons are.
inline constexpr HINSTANCE HInstance = 1;

// A modal message box owned by `owner` (0: none); returns IDOK once it is accepted.
// Texts are UTF-8.
int MessageBoxA(HWND owner, const char* text, const char* caption, std::uint32_t flags);

// Sends a message through the window procedure of the control with that handle; 0 when
// no control has it.
LRESULT SendMessageA(HWND window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);

std::int32_t SetWindowLongA(HWND window, int index, std::int32_t value);
std::int32_t GetWindowLongA(HWND window, int index);

// The icon "<name>" embedded in the program (":/icons/<name>.png"); 0 when there is none.
// The same name gives the same handle.
HICON LoadIconA(HINSTANCE instance, const char* name);

void InitCommonControls();

// Whether a window system is named at all: a display, a Wayland socket, or a platform
// chosen by QT_QPA_PLATFORM. One that is named but does not answer is caught when the
// application object makes the toolkit's application (TApplication::Initialize).
bool HasDisplay();
// The one line to print when there is none.
std::string NoDisplayMessage();
// The one line to print when a display is named but cannot be opened.
std::string UnreachableDisplayMessage();
// The exit code of both refusals.
inline constexpr int NoDisplayExitCode = 2;

} // namespace kesto::win

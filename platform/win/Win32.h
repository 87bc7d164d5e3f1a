#pragma once

#include "platform/vcl/Messages.h"
#include "platform/win/Display.h"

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

} // namespace kesto::win

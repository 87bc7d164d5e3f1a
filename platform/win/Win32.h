#pragma once

#include "platform/vcl/Messages.h"
#include "platform/win/Display.h"
#include "platform/win/Icons.h"

#include <cstdint>
#include <string>

namespace kesto::win {

using vcl::THandle;
using HWND = vcl::THandle;
using LRESULT = std::intptr_t;

// A modal message box owned by `owner` (0: none); returns IDOK once it is accepted.
// Texts are UTF-8.
int MessageBoxA(HWND owner, const char* text, const char* caption, std::uint32_t flags);

// Sends a message through the window procedure of the control with that handle; 0 when
// no control has it.
LRESULT SendMessageA(HWND window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);

std::int32_t SetWindowLongA(HWND window, int index, std::int32_t value);
std::int32_t GetWindowLongA(HWND window, int index);

void InitCommonControls();

} // namespace kesto::win

#pragma once

#include "platform/win/Win32.h"

#include <cstdint>

namespace kesto::win {

// Icon number `index` of a file: in an icon file (.ico) the image at that index, in any
// other picture the toolkit can read the picture itself as number 0. 0 when the file is
// missing or unreadable or has no such icon (programs and libraries carry none here).
HICON ExtractIconA(HINSTANCE instance, const char* fileName, std::uint32_t index);

} // namespace kesto::win

#pragma once

#include <cstdint>

namespace kesto::win {

using HICON = std::uintptr_t;
using HINSTANCE = std::uintptr_t;

// The program's own module, where its icons are.
inline constexpr HINSTANCE HInstance = 1;

// The icon "<name>" embedded in the program (":/icons/<name>.png"); 0 when there is none.
// The same name gives the same handle. The Qt side of the same store, for the platform's
// own code: IconOf and AddIcon (platform/qt/QtSupport.h).
HICON LoadIconA(HINSTANCE instance, const char* name);

} // namespace kesto::win

#pragma once

#include <string>

namespace kesto::win {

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

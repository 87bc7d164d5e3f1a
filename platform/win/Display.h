#pragma once

#include <string>

namespace kesto::win {

// The toolkit's own options that name a window system, as it reads them after the
// program path: "-platform NAME" and "-display NAME", each also with two dashes.
// Returns them as typed, separated by blanks; empty when there is none.
std::string DisplayOptions(int argc, const char* const* argv);
// Whether a window system is named at all, wherever the toolkit would find one: those
// options, a platform chosen by QT_QPA_PLATFORM, a Wayland socket or an X display. One
// that is named but does not answer is caught when the application object makes the
// toolkit's application (TApplication::Initialize).
bool HasDisplay(int argc, const char* const* argv);
// The one line to print when there is none.
std::string NoDisplayMessage();
// The one line to print when a display is named but cannot be opened; `options` are
// the display options of the command line (DisplayOptions).
std::string UnreachableDisplayMessage(const std::string& options);
// The exit code of both refusals.
inline constexpr int NoDisplayExitCode = 2;

} // namespace kesto::win

#pragma once

#include "app/ProgramIdentity.h"
#include "app/SchemaRoot.h"
#include "platform/win/Win32.h"

namespace kesto {


inline constexpr const char* InfoSwitch = "/ih";
inline constexpr const char* InfoText = "Сделано в Kesto.";
inline constexpr const char* InfoCaption = "Kesto Info";

// As every program on the desktop answers them: a short usage and the version on
// standard output, exit code 0, no window and no display needed.
inline constexpr const char* HelpSwitch = "--help";
inline constexpr const char* VersionSwitch = "--version";
inline constexpr const char* Usage
    = "Usage: kesto [/ih] [toolkit options]\n"
      "Starts the test form \"Form VCL test v1.0\"; closing its window ends the program.\n"
      "\n"
      "  /ih          show the information box \"Kesto Info\" and exit\n"
      "  --help       show this text and exit\n"
      "  --version    show the version and exit\n"
      "\n"
      "Qt's own options work as in any Qt program, -platform NAME and -display :N among them.\n"
      "Any other first argument starts the test form. See kesto(1).\n";

// Exit code when no window system can be reached at all.
inline constexpr int NoDisplayExitCode = win::NoDisplayExitCode;

// The program's main routine. With "--help" or "--version" as argument 1 it
// prints the usage or the version and returns 0. With "/ih" it shows the
// information box and returns 0; otherwise it builds the schema and runs the
// main form, and closing the main window ends the process from inside the
// form's close handling with exit code 0. Returns NoDisplayExitCode, after one
// line on standard error, when there is no display to show anything on; a
// display that is named but does not answer ends the process the same way.
// The toolkit keeps argc by reference for the life of the process.
int KestoMain(int& argc, char** argv);

} // namespace kesto

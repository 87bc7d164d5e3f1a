#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::kol {

// Splits a whole command-line text the way the KOL library does:
// - arguments are separated by runs of blanks and control characters (1..32);
// - an empty pair of double quotes standing alone is skipped;
// - inside an argument a double quote opens a stretch, up to the next double
//   quote, in which blanks do not separate;
// - an argument of two or more characters that begins and ends with a double
//   quote loses those two quotes (other quotes stay).
// The text ends at its first NUL, as a command line handed over by the system does.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Argument `index` of the command line (0 = the program path); a missing
// argument is the empty text.
std::string ParamStr(std::string_view commandLine, int index);

// Number of arguments after the program path.
int ParamCount(std::string_view commandLine);

// The command-line text of a process started with argv: the program path and
// the arguments joined by blanks, an argument that holds a blank or control
// character, or is empty, put in double quotes so that the splitter gives it
// back whole.
std::string CommandLineFromArgs(std::span<const char* const> args);
std::string CommandLineFromArgs(int argc, const char* const* argv);

} // namespace kesto::kol

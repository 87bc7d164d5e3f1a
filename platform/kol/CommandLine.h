#pragma once

#include <optional>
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
// the arguments joined by blanks, each written so that the splitter reads it
// back as one argument. It reads back as the splitter reads any argument: one
// enclosed in double quotes loses them (a quoted "/ih" is /ih), every other
// one comes back whole; one that holds a blank or a control character is put
// in double quotes for that. An empty argument is written as an empty pair
// of quotes, which the splitter skips.
//
// The splitter knows no escape for a double quote, so some arguments have no
// written form that reads back so: above all one with an odd number of
// quotes, whose open stretch would swallow the arguments after it (unless it
// is the last one), and one with blanks both inside and outside its quoted
// stretches. For those there is no command line, and the result is empty.
std::optional<std::string> CommandLineFromArgs(std::span<const char* const> args);
std::optional<std::string> CommandLineFromArgs(int argc, const char* const* argv);

} // namespace kesto::kol

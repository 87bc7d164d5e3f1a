#pragma once

// The text of one registry key as its file keeps it: one "name=type:data" line per value,
// readable and editable by a person. Blank lines and lines starting with ';' or '#' are
// comments. The type is a word of small letters and digits; the only one this program
// writes is "dword:" with eight hex digits, as the registry editor exports it. A dword
// of fewer digits is taken for a line cut short, not for a smaller number.
//
// The file is read line by line, each line on its own: a line that cannot be read costs
// only the value it would have held, never the values of the lines around it. The first
// line that gives a name gives its value; a later one of that name is kept in the file
// but not read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::win {

struct TRegistryEntry {
    std::string Name;
    // The value's typed text, type prefix included ("dword:0000002a").
    std::string Data;

    friend bool operator==(const TRegistryEntry&, const TRegistryEntry&) = default;
};

// A key holds a handful of numbers; a file much bigger than that is not one of ours, and
// reading it whole would only cost memory. Only its first MaxRegistryTextSize bytes are
// read: the line the limit cuts, and every line after it, are not.
inline constexpr std::size_t MaxRegistryTextSize = 64 * 1024;
// A value line of ours is some twenty bytes; a longer line than this is not read.
inline constexpr std::size_t MaxRegistryLineSize = 1024;

struct TRegistryLine {
    enum class TKind {
        Comment,
        Value,
        // Neither: bytes that are not UTF-8 text or hold a control character other than
        // the tab, no '=', a name that is not one, data without a type or a dword that is
        // not eight hex digits, a line longer than MaxRegistryLineSize.
        Unreadable,
    };
    TKind Kind = TKind::Comment;
    // Where the line's text is in the file, and where the line after it starts (past
    // its LF; past the end for the last line).
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::size_t Next = 0;
    // For a value line: its name and data, without the blanks around them.
    std::string_view Name;
    std::string_view Data;
};

// The lines that lie within the limit, in file order. A line's text ends before its LF
// and before a CR that ends it.
std::vector<TRegistryLine> RegistryLines(std::string_view text);
// How one line reads, the same wherever it stands; `line` holds no LF.
TRegistryLine ReadRegistryLine(std::string_view line);

// The values of the file in file order: one entry per name, from the first value line
// that gives it.
std::vector<TRegistryEntry> ParseRegistryText(std::string_view text);

// The file text of `entries`; ParseRegistryText gives them back when every name is valid,
// no name repeats, and every data is a single line of UTF-8 text without surrounding
// blanks.
std::string RegistryText(const std::vector<TRegistryEntry>& entries);

// `text` with `entries` set in it: the line that gives a name's value now gives the new
// one, ending as it did; a name no line gives gets a line at the end. Every other byte
// stays as it was. Entries with a name that is not valid are left out.
std::string MergeRegistryText(std::string_view text, const std::vector<TRegistryEntry>& entries);

// Letters, digits, '_', '-' and '.': a name that reads back as itself from any line.
bool IsValidValueName(std::string_view name);

// "dword:" and the value in eight hex digits.
std::string DwordData(std::uint32_t value);
// The value of a "dword:" data of eight hex digits; none for every other type and for
// data that is not one (a sign, a digit too few or too many, a blank).
std::optional<std::uint32_t> ParseDwordData(std::string_view data);

} // namespace kesto::win

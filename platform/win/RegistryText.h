#pragma once

// The text of one registry key as its file keeps it: one "name=type:data" line per value,
// readable and editable by a person. Blank lines and lines starting with ';' or '#' are
// comments. The type is a word of small letters and digits; the only one this program
// writes is "dword:" with eight hex digits, as the registry editor exports it. A dword
// of fewer digits is taken for a file cut short, not for a smaller number.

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
// reading it whole would only cost memory.
inline constexpr std::size_t MaxRegistryTextSize = 64 * 1024;

// The values of a whole, well-formed file in file order; none for anything else (too big,
// bytes that are not UTF-8 text, a line that is neither a comment nor name=type:data, a
// dword that is not eight hex digits, a name given twice). A file that is not whole reads
// as no values at all, never as a part.
std::optional<std::vector<TRegistryEntry>> ParseRegistryText(std::string_view text);

// The file text of `entries`; ParseRegistryText gives them back when every name is valid
// and every data is a single line of UTF-8 text without surrounding blanks.
std::string RegistryText(const std::vector<TRegistryEntry>& entries);

// Letters, digits, '_', '-' and '.': a name that reads back as itself from any line.
bool IsValidValueName(std::string_view name);

// "dword:" and the value in eight hex digits.
std::string DwordData(std::uint32_t value);
// The value of a "dword:" data of eight hex digits; none for every other type and for
// data that is not one (a sign, a digit too few or too many, a blank).
std::optional<std::uint32_t> ParseDwordData(std::string_view data);

} // namespace kesto::win

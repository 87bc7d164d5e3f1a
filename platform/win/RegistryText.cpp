#include "platform/win/RegistryText.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace kesto::win {
namespace {

constexpr std::string_view DwordPrefix = "dword:";
constexpr std::size_t DwordDigits = 8;
constexpr char LineBreak = '\n';
constexpr char Separator = '=';

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsComment(std::string_view line)
{
    return line.empty() || line.front() == ';' || line.front() == '#';
}

// Length of the UTF-8 sequence that starts with `lead`, 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF) whose
// only control characters are the tab, CR and LF.
bool IsText(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto const lead = static_cast<unsigned char>(text[i]);
        std::size_t const length = SequenceLength(lead);
        if (length == 0 || i + length > text.size())
            return false;
        if (length == 1) {
            bool const control = lead < 0x20 || lead == 0x7F;
            if (control && lead != '\t' && lead != '\r' && lead != '\n')
                return false;
            ++i;
            continue;
        }
        auto const second = static_cast<unsigned char>(text[i + 1]);
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        else if (lead == 0xED)
            high = 0x9F; // surrogates
        else if (lead == 0xF0)
            low = 0x90; // overlong
        else if (lead == 0xF4)
            high = 0x8F; // past U+10FFFF
        if (second < low || second > high)
            return false;
        for (std::size_t k = 2; k < length; ++k) {
            auto const next = static_cast<unsigned char>(text[i + k]);
            if (next < 0x80 || next > 0xBF)
                return false;
        }
        i += length;
    }
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "type:" with a type of small letters and digits.
bool HasTypePrefix(std::string_view data)
{
    std::size_t const colon = data.find(':');
    if (colon == 0 || colon == std::string_view::npos)
        return false;
    return std::all_of(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(colon),
        [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

bool IsWellFormedData(std::string_view data)
{
    // A CR left inside a line would not survive being written back.
    if (!HasTypePrefix(data) || data.find('\r') != std::string_view::npos)
        return false;
    return !data.starts_with(DwordPrefix) || ParseDwordData(data).has_value();
}

} // namespace

bool IsValidValueName(std::string_view name)
{
    if (name.empty())
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        bool const letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        bool const digit = c >= '0' && c <= '9';
        return letter || digit || c == '_' || c == '-' || c == '.';
    });
}

std::optional<std::vector<TRegistryEntry>> ParseRegistryText(std::string_view text)
{
    if (text.size() > MaxRegistryTextSize || !IsText(text))
        return std::nullopt;

    std::vector<TRegistryEntry> entries;
    std::unordered_set<std::string_view> names;
    while (!text.empty()) {
        std::size_t const end = text.find(LineBreak);
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = Trimmed(line);
        if (IsComment(line))
            continue;
        std::size_t const separator = line.find(Separator);
        if (separator == std::string_view::npos)
            return std::nullopt;
        std::string_view const name = Trimmed(line.substr(0, separator));
        std::string_view const data = Trimmed(line.substr(separator + 1));
        if (!IsValidValueName(name) || !IsWellFormedData(data))
            return std::nullopt;
        if (!names.insert(name).second)
            return std::nullopt;
        entries.push_back({ std::string(name), std::string(data) });
    }
    return entries;
}

std::string RegistryText(const std::vector<TRegistryEntry>& entries)
{
    std::string text;
    for (const auto& entry : entries) {
        text += entry.Name;
        text += Separator;
        text += entry.Data;
        text += LineBreak;
    }
    return text;
}

std::string DwordData(std::uint32_t value)
{
    char digits[DwordDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value));
    return std::string(DwordPrefix) + digits;
}

std::optional<std::uint32_t> ParseDwordData(std::string_view data)
{
    if (!data.starts_with(DwordPrefix))
        return std::nullopt;
    data.remove_prefix(DwordPrefix.size());
    if (data.size() != DwordDigits)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : data) {
        int const digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

} // namespace kesto::win

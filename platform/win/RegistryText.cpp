/*
 * Reads text of "name=data" lines and sets values in it while the rest stays byte for byte.
 * RegistryLines cuts the text into lines and ReadRegistryLine judges each one. ParseRegistryText
 * and MergeRegistryText both build on these two, so what counts as a value when reading is also
 * what gets replaced when writing. Offsets kept with each line let the merge copy the stretches
 * between values untouched.
 */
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

// Expects a trimmed line, so one of blanks only arrives here empty.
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
    // Left are continuation bytes (0x80 to 0xBF), 0xC0 and 0xC1, which could only start overlong
    // forms, and those from 0xF5 up, which lie past U+10FFFF.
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
        // This check comes before any look at the following bytes: a sequence cut off by the end
        // of the text is refused here, so the reads at i + 1 and i + k stay inside.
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
        // Only the second byte has a narrower range after some leads; the later ones may be any
        // continuation byte.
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

// Types other than dword pass with whatever follows the colon, so values of a type not handled
// here still count as values. A dword must parse: "dword:1" is refused for its missing digits.
bool IsValidData(std::string_view data)
{
    return HasTypePrefix(data) && (!data.starts_with(DwordPrefix) || ParseDwordData(data).has_value());
}

TRegistryLine Unreadable(std::string_view line)
{
    TRegistryLine read;
    read.Kind = TRegistryLine::TKind::Unreadable;
    read.End = line.size();
    read.Next = line.size();
    return read;
}

// Where the line ending at `lf` (or the end) has its text end: before the CR that ends it.
std::size_t TextEnd(std::string_view text, std::size_t begin, std::size_t lf)
{
    // The test against `begin` comes first because an empty line has no byte of its own before
    // `lf`, and at the start of the text there is none at all.
    return lf > begin && text[lf - 1] == '\r' ? lf - 1 : lf;
}

// The line ending of the file's first line that has one, for lines added at its end.
std::string_view LineEndingOf(std::string_view text)
{
    std::size_t const lf = text.find(LineBreak);
    if (lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r')
        return "\r\n";
    return "\n";
}

std::string ValueLine(const TRegistryEntry& entry)
{
    return entry.Name + Separator + entry.Data;
}

} // namespace

// The allowed characters leave out '=', blanks, ';' and '#', so a name can neither move the place
// where its line is split nor turn the line into a comment.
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

TRegistryLine ReadRegistryLine(std::string_view line)
{
    // The CR of a CR LF ending is already cut off by RegistryLines, so one found here stands
    // inside the line. IsText lets it through, hence the separate search.
    if (line.size() > MaxRegistryLineSize || !IsText(line) || line.find('\r') != std::string_view::npos)
        return Unreadable(line);
    std::string_view const trimmed = Trimmed(line);
    TRegistryLine read;
    read.End = line.size();
    read.Next = line.size();
    // A blank or comment line keeps the kind a new TRegistryLine starts with.
    if (IsComment(trimmed))
        return read;
    // The first '=' splits the line, so data may hold more of them: "a=sz:x=y" gives the name "a"
    // and the data "sz:x=y".
    std::size_t const separator = trimmed.find(Separator);
    if (separator == std::string_view::npos)
        return Unreadable(line);
    std::string_view const name = Trimmed(trimmed.substr(0, separator));
    std::string_view const data = Trimmed(trimmed.substr(separator + 1));
    if (!IsValidValueName(name) || !IsValidData(data))
        return Unreadable(line);
    read.Kind = TRegistryLine::TKind::Value;
    read.Name = name;
    read.Data = data;
    return read;
}

std::vector<TRegistryLine> RegistryLines(std::string_view text)
{
    bool const cut = text.size() > MaxRegistryTextSize;
    if (cut)
        text = text.substr(0, MaxRegistryTextSize);
    std::vector<TRegistryLine> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t const lf = text.find(LineBreak, begin);
        // What follows the last line break within the limit may be half a line, and half a line
        // could read as a different value, so it is dropped.
        if (lf == std::string_view::npos && cut)
            break;
        std::size_t const stop = lf == std::string_view::npos ? text.size() : lf;
        std::size_t const end = TextEnd(text, begin, stop);
        TRegistryLine line = ReadRegistryLine(text.substr(begin, end - begin));
        // ReadRegistryLine measured from the start of its own line; these offsets count from the
        // start of the whole text. End stops before the line ending, Next lies after it.
        line.Begin = begin;
        line.End = end;
        line.Next = lf == std::string_view::npos ? text.size() : lf + 1;
        lines.push_back(line);
        begin = line.Next;
    }
    return lines;
}

std::vector<TRegistryEntry> ParseRegistryText(std::string_view text)
{
    std::vector<TRegistryEntry> entries;
    std::unordered_set<std::string_view> names;
    for (const TRegistryLine& line : RegistryLines(text)) {
        // The first line of a name wins. MergeRegistryText replaces that same line, so a merged
        // value is the one read back even when the name occurs again further down.
        if (line.Kind != TRegistryLine::TKind::Value || !names.insert(line.Name).second)
            continue;
        entries.push_back({ std::string(line.Name), std::string(line.Data) });
    }
    return entries;
}

// Entries go in as they are and in their order; unlike in MergeRegistryText, none is checked or
// joined with another of its name.
std::string RegistryText(const std::vector<TRegistryEntry>& entries)
{
    std::string text;
    for (const auto& entry : entries) {
        text += ValueLine(entry);
        text += LineBreak;
    }
    return text;
}

std::string MergeRegistryText(std::string_view text, const std::vector<TRegistryEntry>& entries)
{
    // The last entry of a name is the one that counts, at the place of its name's first.
    std::vector<TRegistryEntry> wanted;
    for (const auto& entry : entries) {
        // An entry that would not read back as a value is left out silently. The name is also
        // checked by itself because the reader trims it: " a" would pass there, but come back as
        // "a".
        if (!IsValidValueName(entry.Name) || ReadRegistryLine(ValueLine(entry)).Kind != TRegistryLine::TKind::Value)
            continue;
        auto const same = std::find_if(wanted.begin(), wanted.end(),
            [&](const TRegistryEntry& other) { return other.Name == entry.Name; });
        if (same == wanted.end())
            wanted.push_back(entry);
        else
            same->Data = entry.Data;
    }

    std::string merged;
    std::vector<bool> placed(wanted.size(), false);
    // Everything in `text` before this offset has been dealt with, either copied to `merged` or
    // replaced.
    std::size_t copied = 0;
    for (const TRegistryLine& line : RegistryLines(text)) {
        if (line.Kind != TRegistryLine::TKind::Value)
            continue;
        auto const entry = std::find_if(wanted.begin(), wanted.end(),
            [&](const TRegistryEntry& other) { return other.Name == line.Name; });
        if (entry == wanted.end())
            continue;
        auto const index = static_cast<std::size_t>(entry - wanted.begin());
        if (placed[index])
            continue;
        placed[index] = true;
        merged.append(text.substr(copied, line.Begin - copied));
        merged += ValueLine(*entry);
        // Copying resumes at End, not Next, so the replaced line keeps its own ending. With
        // "a=dword:00000001" and CR LF at the start of the text, End is 16 and the two bytes there
        // come along with the next stretch.
        copied = line.End;
    }
    // Takes the rest of the full text, including whatever lies past the limit where RegistryLines
    // stops.
    merged.append(text.substr(copied));

    std::string_view const ending = LineEndingOf(text);
    bool first = true;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (placed[i])
            continue;
        // A last line without a line break gets one first, or the added value would run on from
        // it. An empty text needs none.
        if (first && !merged.empty() && merged.back() != LineBreak)
            merged += ending;
        first = false;
        merged += ValueLine(wanted[i]);
        merged += ending;
    }
    return merged;
}

std::string DwordData(std::uint32_t value)
{
    // Room for eight digits and the closing null. The padding matters, since ParseDwordData takes
    // exactly eight: 255 becomes "dword:000000ff".
    char digits[DwordDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value));
    return std::string(DwordPrefix) + digits;
}

std::optional<std::uint32_t> ParseDwordData(std::string_view data)
{
    if (!data.starts_with(DwordPrefix))
        return std::nullopt;
    data.remove_prefix(DwordPrefix.size());
    // Eight digits of four bits fill the 32 bits exactly, so the shifts below lose nothing.
    if (data.size() != DwordDigits)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : data) {
        int const digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        // Each digit moves the earlier ones up by four bits: "0000001f" goes from 1 to 1 * 16 + 15
        // = 31.
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

} // namespace kesto::win

/*
 * Turns the TOML text of a schema, and of the nested schemas it names, into plans and a list of
 * faults with their places. CheckSchemaFile and CheckSchemaText set up a TChecker, whose CheckText
 * screens the text, parses it and hands the document to a TSchemaReader. That reader fills one
 * plan, components before links, and passes property values to a TValueReader. A property that
 * names a nested schema leads back into the TChecker, which checks that file by the same path and
 * appends its plan to the shared result. Most faults do not stop the reading, so one run shows
 * many of them, and they are sorted by place at the end.
 */
#include "schema/SchemaChecker.h"

#include "schema/Kinds.h"
#include "schema/NearestName.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace kesto {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view ClassKey = "class";
constexpr std::string_view NestedKey = "nested";
constexpr std::string_view ComponentKey = "component";
constexpr std::string_view LinkKey = "link";
constexpr std::array<std::string_view, 4> TopKeys = { ClassKey, NestedKey, ComponentKey, LinkKey };

constexpr std::string_view IdKey = "id";
constexpr std::string_view KindKey = "kind";
constexpr std::string_view ParentKey = "parent";
constexpr std::array<std::string_view, 3> ComponentKeys = { IdKey, KindKey, ParentKey };

constexpr std::string_view FromKey = "from";
constexpr std::string_view ToKey = "to";
constexpr std::string_view IndexKey = "index";
constexpr std::array<std::string_view, 3> LinkKeys = { FromKey, ToKey, IndexKey };

constexpr std::string_view PortId = "port";
constexpr std::string_view SchemaExtension = ".toml";

// Used for suggestions only. ReadFont compares the keys one by one itself, so a key added there
// belongs here as well.
constexpr std::array<std::string_view, 5> FontKeys = { "Name", "Size", "Style", "Color", "CharSet" };
// The order matters: a style's place in the list is its bit, so Bold is 1, Italic 2, Underline 4
// and StrikeOut 8. ReadFontStyle computes the byte from these places.
constexpr std::array<std::string_view, 4> FontStyles = { "Bold", "Italic", "Underline", "StrikeOut" };
constexpr std::array<std::string_view, 2> ButtonKeys = { "Text", "Icon" };

constexpr std::int64_t MostIndex = std::numeric_limits<std::uint16_t>::max();
constexpr std::int64_t MostByte = std::numeric_limits<std::uint8_t>::max();
constexpr std::int64_t MostColor = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t ReadChunk = 64 * 1024;
// The last of these places is taken by the notice that more were left out, so at most 999 real
// faults are listed.
constexpr std::size_t MostFaults = 1000;
constexpr std::size_t MostSuggestedFaults = 100;
constexpr std::size_t HexDigitsOfClass = 7;
constexpr std::string_view ClassPrefix = "TClass";

// The default, 1:1, is also the place given to faults about a file as a whole, such as one that
// cannot be opened.
struct TPosition {
    int Line = 1;
    int Column = 1;
};

TPosition PositionOf(const toml::source_region& region)
{
    // A value made by the parser always has its place; one made by hand has none.
    if (region.begin.line == 0)
        return {};
    return { static_cast<int>(region.begin.line), static_cast<int>(std::max<toml::source_index>(region.begin.column, 1)) };
}

TPosition PositionOf(const toml::node& node)
{
    return PositionOf(node.source());
}

TPosition PositionOf(const toml::key& key)
{
    return PositionOf(key.source());
}

// "a work point", "an event point".
std::string WithArticle(TPointKind kind)
{
    std::string_view const name = PointKindName(kind);
    // Of the point kinds' names, one that starts with `e` takes `an`. The name must not be empty,
    // since its first letter is read unchecked.
    return (name.front() == 'e' ? "an " : "a ") + std::string(name);
}

std::string Quoted(std::string_view name)
{
    return "`" + std::string(name) + "`";
}

std::string TypeOfNode(const toml::node& node)
{
    switch (node.type()) {
    case toml::node_type::string:
        return "a string";
    case toml::node_type::integer:
        return "an integer";
    case toml::node_type::floating_point:
        return "a float";
    case toml::node_type::boolean:
        return "a boolean";
    case toml::node_type::table:
        return "a table";
    case toml::node_type::array:
        return "an array";
    case toml::node_type::date:
    case toml::node_type::time:
    case toml::node_type::date_time:
        return "a date or time";
    case toml::node_type::none:
        break;
    }
    return "nothing";
}

bool IsClassName(std::string_view text)
{
    if (!text.starts_with(ClassPrefix))
        return false;
    // The split is at the last underscore: `TClassSimpleForm_1B28190` gives the word `SimpleForm`
    // and the digits `1B28190`. An underscore directly after the prefix would leave an empty word
    // and is refused. The word may hold no underscore of its own, and the digits must be exactly
    // seven, with A to F in capitals.
    auto const underscore = text.rfind('_');
    if (underscore == std::string_view::npos || underscore == ClassPrefix.size())
        return false;
    std::string_view const word = text.substr(ClassPrefix.size(), underscore - ClassPrefix.size());
    std::string_view const hex = text.substr(underscore + 1);
    if (!IsIdentifier(word) || word.find('_') != std::string_view::npos || hex.size() != HexDigitsOfClass)
        return false;
    return std::all_of(hex.begin(), hex.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// The offset of the first byte that does not belong to well-formed UTF-8, or npos.
std::size_t FirstNonUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto const byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        // The smallest code that needs a sequence of this length. A smaller result means the
        // character was written longer than necessary, which UTF-8 forbids: the bytes C0 80 decode
        // to 0, below 0x80.
        std::uint32_t lowest = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            lowest = 0x80;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            lowest = 0x800;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            lowest = 0x10000;
        } else {
            return i;
        }
        // A sequence cut off by the end of the text is reported at its first byte, and the loop
        // below can then read its continuation bytes without leaving the text.
        if (i + length > text.size())
            return i;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For C3 A9 this leaves 3, and the next byte makes it (3 << 6) | 0x29 =
        // 0xE9.
        std::uint32_t code = byte & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            auto const next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses overlong forms, codes past the end of Unicode and the surrogate range. The
        // offset returned is that of the sequence's first byte, which is where a position can be
        // counted from.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += length;
    }
    return std::string_view::npos;
}

// The offset of the first character beyond ASCII outside a string or a
// comment, or npos. TOML allows them nowhere else, and the parser's own
// classification of such characters there is not to be relied on, so the
// text reaches it only without any.
std::size_t FirstBareNonAscii(std::string_view text)
{
    // A small scanner that knows just enough TOML to tell where strings and comments begin and
    // end. It does not judge the syntax; a text it lets through may still be refused by the
    // parser.
    enum class TState { Bare, Comment, Basic, Literal, MultiBasic, MultiLiteral };
    TState state = TState::Bare;
    auto const at = [&](std::size_t i, std::string_view what) { return text.substr(i, what.size()) == what; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        switch (state) {
        case TState::Bare:
            if (static_cast<unsigned char>(c) >= 0x80)
                return i;
            // The triple quotes are tested before the single ones. Otherwise `"""` would count as
            // an empty string followed by the opening of another, and the state would be wrong
            // from there on.
            if (c == '#') {
                state = TState::Comment;
            } else if (at(i, "\"\"\"")) {
                state = TState::MultiBasic;
                // Together with the loop's own step this passes the three opening quotes, so that
                // none of them is counted again as part of a closing.
                i += 2;
            } else if (at(i, "'''")) {
                state = TState::MultiLiteral;
                i += 2;
            } else if (c == '"') {
                state = TState::Basic;
            } else if (c == '\'') {
                state = TState::Literal;
            }
            break;
        case TState::Comment:
            if (c == '\n')
                state = TState::Bare;
            break;
        case TState::Basic:
            // The character after a backslash is skipped, so `\"` does not close the string. A
            // line end does close it: an unterminated string then affects its own line only, and
            // the parser is left to report it.
            if (c == '\\')
                ++i;
            else if (c == '"' || c == '\n')
                state = TState::Bare;
            break;
        case TState::Literal:
            if (c == '\'' || c == '\n')
                state = TState::Bare;
            break;
        case TState::MultiBasic:
            if (c == '\\') {
                ++i;
            } else if (at(i, "\"\"\"")) {
                // Up to two more quotes still belong to the string.
                while (i + 3 < text.size() && text[i + 3] == '"')
                    ++i;
                // At this point i stands on the first of the last three quotes. For `a"""""` the
                // loop above moves it from the first quote to the third, and the step below lands
                // on the fifth, so two quotes count as text and three as the closing.
                state = TState::Bare;
                i += 2;
            }
            break;
        case TState::MultiLiteral:
            if (at(i, "'''")) {
                while (i + 3 < text.size() && text[i + 3] == '\'')
                    ++i;
                state = TState::Bare;
                i += 2;
            }
            break;
        }
    }
    return std::string_view::npos;
}

// Line and column of a byte, the column counted in characters as the parser counts them.
TPosition PositionOfByte(std::string_view text, std::size_t offset)
{
    TPosition position;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        auto const byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++position.Line;
            position.Column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++position.Column;
        }
    }
    return position;
}

// The nearest place inside the text: a line that is there, a column at most
// one past the line's last character.
TPosition ClampInto(std::string_view text, TPosition at)
{
    int line = 1;
    int columns = 0;
    TPosition last { 1, 1 };
    // The loop runs one step past the last character, so that a last line without a line end, or
    // an empty text, is handled as a line like the others.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            last = { line, columns + 1 };
            if (line == at.Line)
                return { line, std::clamp(at.Column, 1, columns + 1) };
            ++line;
            columns = 0;
            continue;
        }
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++columns;
    }
    return last;
}

// A table's keys as the file gives them: the parser keeps them sorted by name.
using TEntries = std::vector<std::pair<const toml::key*, const toml::node*>>;

// Into a list the caller keeps: a block per component would be freed as fast as it is taken.
void InFileOrder(const toml::table& table, TEntries& entries)
{
    // Clearing keeps the capacity for the next component. The entries are pointers into the table,
    // so the document must stay alive and unchanged while they are in use.
    entries.clear();
    for (auto&& [key, value] : table)
        entries.emplace_back(&key, &value);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        TPosition const pa = PositionOf(*a.first);
        TPosition const pb = PositionOf(*b.first);
        return pa.Line != pb.Line ? pa.Line < pb.Line : pa.Column < pb.Column;
    });
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    // Lines are separated by CR LF, with none after the last: `a` and `b` give `a\r\nb`. An empty
    // list and a list of one empty line both give an empty text.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

// Reads one property value of a file into the form its Assign takes.
class TValueReader {
public:
    // Keeps references to both arguments, so they must outlive the reader. Faults go into a plain
    // list of places and messages, without a file name, which lets DefaultValue use the same
    // reader for values that come from no file.
    TValueReader(const TPropertyDescription& property, std::vector<std::pair<TPosition, std::string>>& faults)
        : m_property(property)
        , m_faults(faults)
    {
    }

    std::optional<TPropertyValue> Read(const toml::node& node)
    {
        TPropertyValue value;
        // A value that fails halfway, such as a font with one bad field, is dropped whole. The
        // caller gets nothing instead of a half-filled value, and the faults say why.
        bool const ok = ReadInto(node, value);
        if (!ok)
            return std::nullopt;
        return value;
    }

private:
    bool Fail(const toml::node& node, std::string message)
    {
        // The result is false so that a caller can return it directly, or assign it to its own
        // `ok` and go on looking for further faults.
        m_faults.emplace_back(PositionOf(node), std::move(message));
        return false;
    }

    std::string Name() const { return Quoted(m_property.Name); }

    bool WrongType(const toml::node& node, std::string_view expected)
    {
        return Fail(node, Name() + " takes " + std::string(expected) + ", not " + TypeOfNode(node));
    }

    bool InRange(const toml::node& node, std::int64_t n, std::int64_t min, std::int64_t max, std::string_view what)
    {
        if (n >= min && n <= max)
            return true;
        return Fail(node, std::string(what) + " is out of range: " + std::to_string(n) + " is not within "
                + std::to_string(min) + " ... " + std::to_string(max));
    }

    bool ReadInto(const toml::node& node, TPropertyValue& value)
    {
        switch (m_property.Type) {
        case TPropertyType::Integer:
            if (!node.is_integer())
                return WrongType(node, "an integer");
            value.Integer = node.as_integer()->get();
            return InRange(node, value.Integer, m_property.Min, m_property.Max, Name());
        case TPropertyType::Boolean:
            if (!node.is_boolean())
                return WrongType(node, "true or false");
            value.Integer = node.as_boolean()->get() ? 1 : 0;
            return true;
        case TPropertyType::InvertedBoolean:
            if (!node.is_boolean())
                return WrongType(node, "true or false");
            // An index into the list True, False.
            value.Integer = node.as_boolean()->get() ? 0 : 1;
            return true;
        case TPropertyType::Enumeration:
            return ReadEnumeration(node, value);
        case TPropertyType::Text:
        case TPropertyType::Icon:
            if (!node.is_string())
                return WrongType(node, "a string");
            value.Text = node.as_string()->get();
            return true;
        case TPropertyType::Lines:
            return ReadLines(node, value);
        case TPropertyType::Color:
            return ReadColor(node, value.Integer, Name());
        case TPropertyType::Font:
            return ReadFont(node, value);
        case TPropertyType::Value:
            return ReadData(node, value);
        case TPropertyType::IconLines:
            return ReadIconLines(node, value);
        case TPropertyType::NestedSchema:
            return ReadSchemaName(node, value);
        }
        return false;
    }

    bool ReadEnumeration(const toml::node& node, TPropertyValue& value)
    {
        // A number is checked against Min and Max, not against the names, so it may stand for a
        // value that has no name. A name must match exactly, letter case included, and is stored
        // as its place in the list: the second name gives 1.
        if (node.is_integer()) {
            value.Integer = node.as_integer()->get();
            return InRange(node, value.Integer, m_property.Min, m_property.Max, Name());
        }
        if (!node.is_string())
            return WrongType(node, "a name or an integer");
        std::string const& text = node.as_string()->get();
        auto const found = std::find(m_property.Names.begin(), m_property.Names.end(), text);
        if (found != m_property.Names.end()) {
            value.Integer = found - m_property.Names.begin();
            return true;
        }
        TNearestName nearest(text);
        nearest.ConsiderAll(m_property.Names);
        std::string names;
        for (std::string_view n : m_property.Names)
            names += (names.empty() ? "" : ", ") + std::string(n);
        return Fail(node, Name() + " has no value " + Quoted(text) + " (it takes " + names + ")" + nearest.Suggestion());
    }

    bool ReadLines(const toml::node& node, TPropertyValue& value)
    {
        // A single string is taken as it stands, with whatever line breaks it holds; an array has
        // its strings joined by JoinLines. The array is read to its end even after a bad line, so
        // that each bad line gets a fault of its own.
        if (node.is_string()) {
            value.Text = node.as_string()->get();
            return true;
        }
        if (!node.is_array())
            return WrongType(node, "a string or an array of lines");
        std::vector<std::string> lines;
        bool ok = true;
        for (const toml::node& line : *node.as_array()) {
            if (!line.is_string()) {
                ok = Fail(line, "a line of " + Name() + " is a string, not " + TypeOfNode(line));
                continue;
            }
            lines.push_back(line.as_string()->get());
        }
        value.Text = JoinLines(lines);
        return ok;
    }

    bool ReadColor(const toml::node& node, std::int64_t& color, const std::string& what)
    {
        // A number must lie within 0 ... 0xFFFFFFFF, so 0xFF00000F passes as the positive number
        // 4278190095 and a negative one is refused. The value is already stored when the range is
        // tested, so it counts only if the result is true.
        if (node.is_integer()) {
            color = node.as_integer()->get();
            return InRange(node, color, 0, MostColor, what);
        }
        if (!node.is_string())
            return Fail(node, what + " takes a colour name or a number such as 0xFF00000F, not " + TypeOfNode(node));
        std::string const& name = node.as_string()->get();
        TNearestName nearest(name);
        // One pass both looks for the exact name and gathers the nearest one. The gathered name
        // matters only when the loop ends without a match.
        for (const TColorName& known : ColorNames()) {
            if (known.Name == name) {
                color = known.Color;
                return true;
            }
            nearest.Consider(known.Name);
        }
        return Fail(node, "no colour is called " + Quoted(name) + nearest.Suggestion());
    }

    bool ReadByte(const toml::node& node, std::string_view key, std::uint8_t& byte)
    {
        std::string const what = Name() + "." + std::string(key);
        if (!node.is_integer())
            return Fail(node, what + " takes an integer, not " + TypeOfNode(node));
        std::int64_t const n = node.as_integer()->get();
        // The byte is written only once the number is known to be within 0 ... 255, so the
        // narrowing below loses nothing and a refused number leaves the old byte in place.
        if (!InRange(node, n, 0, MostByte, what))
            return false;
        byte = static_cast<std::uint8_t>(n);
        return true;
    }

    bool ReadFontStyle(const toml::node& node, std::uint8_t& style)
    {
        // A number is taken as the finished set of bits. An array is built up bit by bit: Bold and
        // Underline give 1 | 4 = 5, and a style named twice changes nothing.
        if (node.is_integer())
            return ReadByte(node, "Style", style);
        if (!node.is_array())
            return Fail(node, Name() + ".Style takes an array of Bold, Italic, Underline, StrikeOut, not "
                    + TypeOfNode(node));
        bool ok = true;
        style = 0;
        for (const toml::node& bit : *node.as_array()) {
            // An entry that is no string becomes an empty name, which matches no style, so it gets
            // the same fault as a misspelt one.
            std::string const name = bit.is_string() ? std::string(bit.as_string()->get()) : std::string();
            auto const found = std::find(FontStyles.begin(), FontStyles.end(), name);
            if (found == FontStyles.end()) {
                TNearestName nearest(name);
                nearest.ConsiderAll(FontStyles);
                ok = Fail(bit, "a font style is Bold, Italic, Underline or StrikeOut" + nearest.Suggestion());
                continue;
            }
            style = static_cast<std::uint8_t>(style | (1u << (found - FontStyles.begin())));
        }
        return ok;
    }

    bool ReadFont(const toml::node& node, TPropertyValue& value)
    {
        if (!node.is_table())
            return WrongType(node, "a table such as { Name = \"MS Sans Serif\", Size = 8 }");
        // Starts from a known font, so a field the table leaves out is an empty name or zero. Each
        // field of the table then overwrites its own part.
        value.Font = MakeFontRec("", 0, 0, 0, 0);
        bool ok = true;
        for (auto&& [key, field] : *node.as_table()) {
            std::string_view const k = key.str();
            if (k == "Name") {
                if (field.is_string())
                    value.Font.Name = RefString(std::string(field.as_string()->get()));
                else
                    ok = Fail(field, Name() + ".Name takes a string, not " + TypeOfNode(field));
            } else if (k == "Size") {
                // The read stands to the left of `&&` here and in the branches below. Turned
                // round, the first bad field would short-circuit the others, which would then be
                // neither read nor reported.
                ok = ReadByte(field, k, value.Font.Size) && ok;
            } else if (k == "Style") {
                ok = ReadFontStyle(field, value.Font.Style) && ok;
            } else if (k == "Color") {
                std::int64_t color = 0;
                ok = ReadColor(field, color, Name() + ".Color") && ok;
                value.Font.Color = static_cast<std::uint32_t>(color);
            } else if (k == "CharSet") {
                ok = ReadByte(field, k, value.Font.CharSet) && ok;
            } else {
                TNearestName nearest(k);
                nearest.ConsiderAll(FontKeys);
                m_faults.emplace_back(PositionOf(key), "a font has no " + Quoted(k) + nearest.Suggestion());
                ok = false;
            }
        }
        return ok;
    }

    bool ReadData(const toml::node& node, TPropertyValue& value)
    {
        if (node.is_string()) {
            MakeText(value.Data, RefString(std::string(node.as_string()->get())));
            return true;
        }
        if (node.is_integer()) {
            std::int64_t const n = node.as_integer()->get();
            // An integer is stored in 32 signed bits, so 2147483647 is accepted and 2147483648 is
            // a fault instead of wrapping round to a negative number.
            if (!InRange(node, n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), Name()))
                return false;
            MakeInteger(value.Data, static_cast<std::int32_t>(n));
            return true;
        }
        if (node.is_floating_point()) {
            MakeReal(value.Data, node.as_floating_point()->get());
            return true;
        }
        return WrongType(node, "a string, an integer or a float");
    }

    bool ReadIconLines(const toml::node& node, TPropertyValue& value)
    {
        if (!node.is_array())
            return WrongType(node, "an array of { Text = \"Caption=Hint\", Icon = \"ICON1\" }");
        std::vector<std::string> lines;
        bool ok = true;
        for (const toml::node& entry : *node.as_array()) {
            if (!entry.is_table()) {
                ok = Fail(entry, "an entry of " + Name() + " is a table { Text, Icon }, not " + TypeOfNode(entry));
                continue;
            }
            std::string text;
            std::string icon;
            // Text and Icon start empty for each entry, and either may be left out. The entry
            // still adds one line and one icon, which keeps the two lists in step.
            for (auto&& [key, field] : *entry.as_table()) {
                std::string_view const k = key.str();
                if (k != "Text" && k != "Icon") {
                    TNearestName nearest(k);
                    nearest.ConsiderAll(ButtonKeys);
                    m_faults.emplace_back(PositionOf(key), "an entry of " + Name() + " has no " + Quoted(k) + nearest.Suggestion());
                    ok = false;
                    continue;
                }
                if (!field.is_string()) {
                    ok = Fail(field, Name() + "." + std::string(k) + " takes a string, not " + TypeOfNode(field));
                    continue;
                }
                (k == "Text" ? text : icon) = field.as_string()->get();
            }
            // One line per entry, or the icons would land on the wrong lines.
            if (text.find_first_of("\r\n") != std::string::npos)
                ok = Fail(entry, "the Text of an entry of " + Name() + " is one line");
            lines.push_back(text);
            // The icon at place n belongs to line n of the joined text, so both lists must grow
            // together on the same path through the loop.
            value.Icons.push_back(icon);
        }
        value.Text = JoinLines(lines);
        return ok;
    }

    bool ReadSchemaName(const toml::node& node, TPropertyValue& value)
    {
        if (!node.is_string())
            return WrongType(node, "the name of a schema file beside this one");
        std::string const name = std::string(node.as_string()->get());
        // An empty name is valid and means that no nested schema is given; ReadProperty then looks
        // for no file.
        if (name.empty()) {
            value.Text.clear();
            return true;
        }
        // Only a file beside this one: a schema names no other place on the disk.
        bool const plain = name.find_first_of("/\\") == std::string::npos && name.front() != '.'
            && name.ends_with(SchemaExtension) && name.size() > SchemaExtension.size();
        // `panel.toml` passes. `sub/panel.toml` and `../panel.toml` are refused for their slash,
        // `.toml` for its leading dot, and `panel.TOML` because the extension is compared by
        // letter case.
        if (!plain)
            return Fail(node, Name() + " names a schema file beside this one, as `panel.toml`, not " + Quoted(name));
        value.Text = name;
        return true;
    }

    const TPropertyDescription& m_property;
    std::vector<std::pair<TPosition, std::string>>& m_faults;
};

std::string ShownPath(const std::string& folderShown, const std::string& name)
{
    // Gives the path as the faults show it, not the one that is opened: `forms` and `panel.toml`
    // give `forms/panel.toml`, while the current folder adds nothing.
    if (folderShown.empty() || folderShown == ".")
        return name;
    return folderShown + "/" + name;
}

// The state of one check, shared by the files it reaches: the result they add to, the files now
// being read, and those already done. Each file read gets a TSchemaReader of its own, which
// reports back here.
class TChecker {
public:
    explicit TChecker(TCheckedSchema& result)
        : m_result(result)
    {
    }

    // Reads the file; the index of its plan, or -1 when it cannot be read.
    int CheckFile(const std::string& path, const std::string& shown)
    {
        std::string text;
        if (!ReadFile(path, shown, text))
            return -1;
        fs::path const folder = fs::path(path).parent_path();
        // A bare file name has no parent folder, and `.` is put in its place. An empty folder has
        // a meaning of its own in NestedSchema: a text that came from no folder, where nested
        // files cannot be looked for.
        return CheckText(text, shown, folder.empty() ? std::string(".") : folder.string());
    }

    // Gives the index of the new plan, or -1 when the text could not be parsed or was refused
    // before that. A plan with faults still has an index.
    int CheckText(std::string_view text, const std::string& shown, const std::string& folder);

    void AddFault(const std::string& file, TPosition at, std::string message)
    {
        // A file that is all faults says so once it has shown enough of them, as compilers do.
        if (m_result.Faults.size() >= MostFaults)
            return;
        // The fault that would take the last place gives up its message to the notice but keeps
        // its file and position. Later ones are dropped by the test above.
        if (m_result.Faults.size() + 1 == MostFaults)
            message = "more faults than the " + std::to_string(MostFaults - 1) + " shown; the rest are left out";
        m_result.Faults.push_back({ file, at.Line, at.Column, std::move(message) });
    }

    // Whether a mistyped id is worth comparing with every id: not once a file
    // has shown many faults, which would make its check grow as their product.
    bool SuggestsIds() const { return m_result.Faults.size() < MostSuggestedFaults; }

    // The index must not be -1. Ask for the plan afresh instead of keeping a reference across a
    // call that may reach NestedSchema: checking a nested file appends to the same list while this
    // plan is still being filled.
    TSchemaPlan& Plan(int index) { return m_result.Schemas[static_cast<std::size_t>(index)]; }

    // A nested schema, checked once however many elements build it.
    int NestedSchema(const std::string& folder, const std::string& folderShown, const std::string& name,
        const std::string& referrer, TPosition at)
    {
        if (folder.empty()) {
            AddFault(referrer, at, "a schema read from a text has no folder to find " + Quoted(name) + " in");
            return -1;
        }
        fs::path const path = fs::path(folder) / name;
        std::error_code error;
        // Two spellings of one path should give one key, since both the loop test and the reuse of
        // a finished check compare plain strings. When the path cannot be resolved, it is used as
        // it was put together.
        fs::path canonical = fs::weakly_canonical(path, error);
        if (error)
            canonical = path;
        std::string const key = canonical.string();
        // The files being read form a chain, each named by the one before. If a.toml names b.toml
        // and b.toml names a.toml, the second a.toml is found here and the recursion ends with a
        // fault.
        if (std::find(m_open.begin(), m_open.end(), key) != m_open.end()) {
            AddFault(referrer, at, "the nested schema " + Quoted(name) + " contains itself");
            return -1;
        }
        auto const done = m_checked.find(key);
        // This may be -1: a file that could not be read is remembered too, so another element that
        // names it neither reads it again nor repeats its faults.
        if (done != m_checked.end())
            return done->second;
        // The key is open exactly while the file is being checked. It has to be gone afterwards,
        // or a second element naming the same file would be taken for a loop.
        m_open.push_back(key);
        int const index = CheckFile(path.string(), ShownPath(folderShown, name));
        m_open.pop_back();
        m_checked.emplace(key, index);
        if (index >= 0 && !Plan(index).Nested)
            AddFault(referrer, at, Quoted(name) + " is no nested schema: it does not say `nested = true`");
        return index;
    }

    // Marks the outermost file as open, since it does not come through NestedSchema. Without this,
    // a nested file that names it back would have it read a second time before the loop was
    // noticed.
    void Opening(const std::string& key) { m_open.push_back(key); }

private:
    class TSchemaReader;

    void TooLarge(const std::string& shown, std::uintmax_t size)
    {
        AddFault(shown, {}, "the file is larger than the " + std::to_string(MaxSchemaBytes / (1024 * 1024))
                + " MiB a schema may have (" + std::to_string(size) + " bytes)");
    }

    bool ReadFile(const std::string& path, const std::string& shown, std::string& text)
    {
        std::error_code error;
        fs::file_status const status = fs::status(path, error);
        // The tests run from the cheapest answer to the dearest: existence, folder, size, and only
        // then opening. A folder is refused by name here because on some systems it opens like a
        // file and fails only at the first read.
        if (error || !fs::exists(status)) {
            AddFault(shown, {}, "cannot read the file: " + (error ? error.message() : std::string("no such file")));
            return false;
        }
        if (fs::is_directory(status)) {
            AddFault(shown, {}, "cannot read the file: it is a folder");
            return false;
        }
        if (fs::is_regular_file(status)) {
            std::uintmax_t const size = fs::file_size(path, error);
            // Only a regular file has a size worth asking for beforehand. If the question fails,
            // the limit inside the read loop still holds.
            if (!error && size > MaxSchemaBytes) {
                TooLarge(shown, size);
                return false;
            }
        }
        // Binary mode leaves the bytes as they are on disk, so the size and the offsets used for
        // positions match the file.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            AddFault(shown, {}, std::string("cannot read the file: ") + std::strerror(errno));
            return false;
        }
        // Read in pieces, so that a pipe or device without a size stops at the limit too.
        std::string buffer(ReadChunk, '\0');
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            // The last read is usually short and sets the fail state, yet its bytes count. They
            // are therefore appended before the loop tests the stream again.
            text.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
            if (text.size() > MaxSchemaBytes) {
                // Here the size is what has been read so far, at most one chunk over the limit,
                // not the full length of the source.
                TooLarge(shown, text.size());
                return false;
            }
        }
        // Reaching the end also stops the loop, so only `bad` tells a real read error from an
        // ordinary end.
        if (in.bad()) {
            AddFault(shown, {}, std::string("cannot read the file: ") + std::strerror(errno));
            return false;
        }
        return true;
    }

    TCheckedSchema& m_result;
    // Keys of the files being read, outermost first; a file is on the list only while it is being
    // checked.
    std::vector<std::string> m_open;
    // The plan index of each nested file already finished, by the same key, or -1 for one that
    // gave no plan.
    std::map<std::string, int> m_checked;
};

// Reads one file's document into its plan.
class TChecker::TSchemaReader {
public:
    TSchemaReader(TChecker& checker, int index, std::string shown, std::string folder)
        : m_checker(checker)
        , m_index(index)
        , m_shown(std::move(shown))
        , m_folder(std::move(folder))
    {
        // Two folders are kept. The real one finds nested files; the one taken from the shown name
        // goes before their names in faults, so under `forms/main.toml` they are shown as
        // `forms/...`.
        fs::path const shownFolder = fs::path(m_shown).parent_path();
        m_folderShown = shownFolder.string();
    }

    void Read(const toml::table& document)
    {
        // The order is needed. The top keys settle whether the schema is nested, which changes how
        // `port` is treated as an id and in a link. The links come last because they refer to
        // components by position and may depend on their property values.
        ReadTopKeys(document);
        if (const toml::node* components = document.get(ComponentKey))
            ReadComponents(*components);
        CheckFormHost(document);
        if (const toml::node* links = document.get(LinkKey))
            ReadLinks(*links);
    }

private:
    // Every id of the file: where it is first given, and the component's
    // position once it has been read (-1 before).
    struct TIdEntry {
        int Position = -1;
        // Set when a component takes the id. An entry made by TakeAllIds for a component further
        // on has it false, so that component can still take its id without being called a
        // duplicate.
        bool Given = false;
        TPosition At;
    };
    using TIds = std::unordered_map<std::string_view, TIdEntry>;

    TSchemaPlan& Plan() { return m_checker.Plan(m_index); }

    void Fault(TPosition at, std::string message) { m_checker.AddFault(m_shown, at, std::move(message)); }
    void Fault(const toml::node& node, std::string message) { Fault(PositionOf(node), std::move(message)); }

    template <std::size_t N>
    void UnknownKey(const toml::key& key, const std::array<std::string_view, N>& known, std::string_view where)
    {
        TNearestName nearest(key.str());
        nearest.ConsiderAll(known);
        Fault(PositionOf(key), std::string(where) + " has no key " + Quoted(key.str()) + nearest.Suggestion());
    }

    void ReadTopKeys(const toml::table& document)
    {
        for (auto&& [key, node] : document) {
            if (std::find(TopKeys.begin(), TopKeys.end(), key.str()) == TopKeys.end())
                UnknownKey(key, TopKeys, "a schema");
        }
        const toml::node* className = document.get(ClassKey);
        if (!className) {
            Fault(TPosition {}, "the schema has no `class`, as `class = \"TClassSimpleForm_1B28190\"`");
        } else if (!className->is_string()) {
            Fault(*className, "`class` takes a string, not " + TypeOfNode(*className));
        } else {
            // The name is stored before it is tested, so the plan keeps it even when it is
            // malformed and a fault is given.
            Plan().ClassName = className->as_string()->get();
            if (!IsClassName(Plan().ClassName))
                Fault(*className, "`class` is TClass, a kind word, `_` and seven hexadecimal digits, as "
                                  "TClassSimpleForm_1B28190, not " + Quoted(Plan().ClassName));
        }
        if (const toml::node* nested = document.get(NestedKey)) {
            if (!nested->is_boolean())
                Fault(*nested, "`nested` takes true or false, not " + TypeOfNode(*nested));
            else
                Plan().Nested = nested->as_boolean()->get();
        }
        // Kept for CheckFormHost, which has no better place for the fault that a form host is
        // missing. Without a `class` it is the start of the file.
        m_classAt = className ? PositionOf(*className) : TPosition {};
    }

    const toml::array* ArrayOfTables(const toml::node& node, std::string_view key)
    {
        // Tests only that the node is an array. An array may mix its contents, so the callers test
        // each entry for being a table.
        const toml::array* array = node.as_array();
        if (!array) {
            Fault(node, Quoted(key) + " is a list of tables, written [[" + std::string(key) + "]], not " + TypeOfNode(node));
            return nullptr;
        }
        return array;
    }

    // Every id of the file, so that a parent given too early is told from one
    // nobody is. Only an id not found among those read asks for them: a sound
    // file is not read twice. The table is built again in the file's order, as
    // though every id had been taken first, so that it lists them in one order.
    void TakeAllIds()
    {
        if (m_allIds)
            return;
        m_allIds = true;
        if (!m_components)
            return;
        // The entries gathered so far are set aside and their contents copied back below. Entries
        // move while this happens, so a pointer to one taken earlier is no longer valid;
        // ReadComponent looks its own up again for that reason.
        TIds seen;
        seen.swap(m_ids);
        m_ids.reserve(m_components->size());
        for (const toml::node& entry : *m_components) {
            const toml::node* id = entry.is_table() ? entry.as_table()->get(IdKey) : nullptr;
            if (!id || !id->is_string())
                continue;
            auto const [taken, added] = m_ids.try_emplace(id->as_string()->get());
            // When an id is given twice, the first place stands and the later one is passed over,
            // as in RegisterId.
            if (!added)
                continue;
            // An id already read keeps its position, its place and its Given mark. One not yet
            // read stays at position -1, which is how a parent that comes too late is recognised.
            if (auto const old = seen.find(taken->first); old != seen.end())
                taken->second = old->second;
        }
    }

    TIds::iterator FindId(std::string_view id)
    {
        auto found = m_ids.find(id);
        // A miss counts as final only after all ids have been taken. The flag stays set, so
        // however many unknown ids a file has, the whole list is gone through once more at most.
        if (found != m_ids.end() || m_allIds)
            return found;
        TakeAllIds();
        return m_ids.find(id);
    }

    void ReadComponents(const toml::node& node)
    {
        const toml::array* components = ArrayOfTables(node, ComponentKey);
        if (!components)
            return;
        m_components = components;
        m_ids.reserve(components->size());
        Plan().Components.reserve(components->size());
        for (const toml::node& entry : *components) {
            if (!entry.is_table()) {
                Fault(entry, "a component is a table, written [[component]], not " + TypeOfNode(entry));
                continue;
            }
            ReadComponent(*entry.as_table());
        }
    }

    // The text stays in the document, which outlives the reader.
    std::optional<std::string_view> StringKey(const toml::table& table, std::string_view key, TPosition tableAt,
        std::string_view what, std::string_view example)
    {
        // A missing key is reported at the table that lacks it, a value of the wrong type at the
        // value itself.
        const toml::node* node = table.get(key);
        if (!node) {
            Fault(tableAt, std::string(what) + " has no " + Quoted(key) + ", as " + std::string(example));
            return std::nullopt;
        }
        if (!node->is_string()) {
            Fault(*node, Quoted(key) + " takes a string, not " + TypeOfNode(*node));
            return std::nullopt;
        }
        return std::string_view(node->as_string()->get());
    }

    void ReadComponent(const toml::table& table)
    {
        TPosition const at = PositionOf(table);
        TComponentPlan component;
        std::optional<std::string_view> id = StringKey(table, IdKey, at, "a component", "`id = \"Button1\"`");
        std::optional<std::string_view> kindWord = StringKey(table, KindKey, at, "a component", "`kind = \"Button\"`");
        // The id is registered before the parent is looked up, but its position is set only at the
        // end. A component that names itself as its parent thus meets position -1 and is refused.
        TIdEntry* idEntry = id ? RegisterId(*id, *table.get(IdKey)) : nullptr;
        if (idEntry)
            component.Id = *id;
        // A bad id or kind does not end the reading: the component goes on with an empty Id or a
        // null Kind, so that its other keys can still be checked as far as possible.
        if (kindWord)
            component.Kind = LookUpKind(*kindWord, *table.get(KindKey));
        // Components.size() is the position this component will have, since it is appended at the
        // end of this function.
        if (component.Kind && component.Kind->Role == TKindRole::FormHost)
            m_formHosts.push_back({ PositionOf(*table.get(KindKey)), component.Id, Plan().Components.size() });
        if (const toml::node* parent = table.get(ParentKey))
            component.Parent = LookUpParent(component, *parent);
        // One block of the size it needs: growing it by doubling would ask for
        // blocks large enough to make the allocator sweep its small ones each time.
        InFileOrder(table, m_entries);
        component.Values.reserve(m_entries.size());
        for (const auto& [key, value] : m_entries) {
            std::string_view const name = key->str();
            if (name == IdKey || name == KindKey || name == ParentKey)
                continue;
            ReadProperty(component, *key, *value);
        }
        // The component is appended whatever its faults, so that later parents and links can still
        // find it and do not cause faults of their own.
        int const position = static_cast<int>(Plan().Components.size());
        // The entry itself may have moved once every id was taken.
        if (idEntry)
            m_ids.find(*id)->second.Position = position;
        Plan().Components.push_back(std::move(component));
    }

    // The id's entry, or none when the id cannot be the component's.
    TIdEntry* RegisterId(std::string_view id, const toml::node& node)
    {
        if (!IsIdentifier(id)) {
            Fault(node, "an id is a name of letters, digits and `_`, not starting with a digit, not " + Quoted(id));
            return nullptr;
        }
        // In a nested schema a link uses `port` for the schema's own port, and a component of that
        // name could not be told from it. In a root schema it is an ordinary id.
        if (Plan().Nested && id == PortId) {
            Fault(node, "`port` is the nested schema's port, not a component's id");
            return nullptr;
        }
        TIdEntry& entry = m_ids[id];
        if (entry.Given) {
            Fault(node, "the id " + Quoted(id) + " is used twice; first at " + std::to_string(entry.At.Line) + ":"
                    + std::to_string(entry.At.Column));
            // The first component keeps the id. The second stays in the plan without one, so links
            // and parents that use the id mean the first.
            return nullptr;
        }
        entry.Given = true;
        entry.At = PositionOf(node);
        return &entry;
    }

    const TKindDescription* LookUpKind(std::string_view word, const toml::node& node)
    {
        const TKindDescription* kind = FindKind(word);
        // The port has a description like other kinds, so FindKind knows it, but a file may not
        // create it. It is left out of the suggestions below for the same reason.
        if (kind && kind->Role == TKindRole::Port) {
            Fault(node, Quoted(word) + " is the port of a nested schema: link to it as `port`");
            return nullptr;
        }
        if (kind)
            return kind;
        TNearestName nearest(word);
        for (const TKindDescription* k : DescribedKinds()) {
            if (k->Role != TKindRole::Port)
                nearest.Consider(k->Word);
        }
        Fault(node, "no kind is called " + Quoted(word) + nearest.Suggestion());
        return nullptr;
    }

    int LookUpParent(const TComponentPlan& component, const toml::node& node)
    {
        if (!node.is_string()) {
            Fault(node, "`parent` takes the id of a container, not " + TypeOfNode(node));
            return TComponentPlan::NoParent;
        }
        std::string_view const parent = node.as_string()->get();
        // When the kind itself was faulty this test is skipped: nothing is known about whether it
        // takes a parent, and its fault is already given.
        if (component.Kind && !component.Kind->TakesParent()) {
            Fault(node, Quoted(component.Kind->Word) + " has no window and takes no parent");
            return TComponentPlan::NoParent;
        }
        auto const found = FindId(parent);
        // An id that is known but has no position belongs to a component further down, or to this
        // one itself, and gets the message about order. An id that is not known at all gets the
        // one with a suggestion.
        if (found == m_ids.end() || found->second.Position < 0) {
            if (found != m_ids.end()) {
                Fault(node, "the parent " + Quoted(parent) + " comes after " + Quoted(component.Id)
                        + "; a container is made before what it holds");
                return TComponentPlan::NoParent;
            }
            TNearestName nearest(parent);
            if (m_checker.SuggestsIds()) {
                // Only components already read are offered, since any other would be refused as a
                // parent too.
                for (const auto& [id, entry] : m_ids) {
                    if (entry.Position >= 0)
                        nearest.Consider(id);
                }
            }
            Fault(node, "no component " + Quoted(parent) + " comes before this one" + nearest.Suggestion());
            return TComponentPlan::NoParent;
        }
        const TComponentPlan& container = Plan().Components[static_cast<std::size_t>(found->second.Position)];
        if (container.Kind && !container.Kind->HoldsOthers()) {
            Fault(node, "the parent " + Quoted(parent) + " is a " + std::string(container.Kind->Word)
                    + ", which holds no other components");
            return TComponentPlan::NoParent;
        }
        // On the form host is where a component without a parent goes.
        if (container.Kind && container.Kind->Role == TKindRole::FormHost)
            return TComponentPlan::NoParent;
        // A parent's position is lower than that of the component it holds, so making the
        // components in plan order has the container ready in time.
        return found->second.Position;
    }

    void ReadProperty(TComponentPlan& component, const toml::key& key, const toml::node& node)
    {
        // Without a kind there is no list of properties to compare with. The fault about the kind
        // is already given, and one for each property would only repeat it.
        if (!component.Kind)
            return;
        const TKindDescription& kind = *component.Kind;
        std::string_view const name = key.str();
        bool common = false;
        const TPropertyDescription* property = FindProperty(kind, name, common);
        if (!property) {
            UnknownProperty(kind, key);
            return;
        }
        std::vector<std::pair<TPosition, std::string>> faults;
        std::optional<TPropertyValue> value = TValueReader(*property, faults).Read(node);
        for (auto& [at, message] : faults)
            Fault(at, std::move(message));
        // A refused value is not stored, so whatever asks for this property later gets its
        // default, as ArraySize does.
        if (!value)
            return;
        // The nested file is checked at once, in the middle of this one. Its index may come back
        // as -1, with the reason among the faults; the property's text is stored either way.
        if (property->Type == TPropertyType::NestedSchema && !value->Text.empty())
            component.Nested = m_checker.NestedSchema(m_folder, m_folderShown, value->Text, m_shown, PositionOf(node));
        component.Values.push_back({ property, common, std::move(*value) });
    }

    void UnknownProperty(const TKindDescription& kind, const toml::key& key)
    {
        std::string_view const name = key.str();
        bool isPoint = false;
        // Giving a point as though it were a property gets a message of its own that leads to
        // [[link]], where a suggestion of some similar property would mislead.
        ForEachPoint(kind, [&](const TPointDescription& p, bool) { isPoint = isPoint || p.Name == name; });
        if (isPoint) {
            Fault(PositionOf(key), Quoted(name) + " is a point of " + Quoted(kind.Word) + ": points are linked in [[link]]");
            return;
        }
        TNearestName nearest(name);
        ForEachProperty(kind, [&](const TPropertyDescription& p, bool) { nearest.Consider(p.Name); });
        // The fixed keys are no properties of the kind but are valid in this table, so a slip such
        // as `parnt` can lead back to `parent`.
        for (std::string_view k : ComponentKeys)
            nearest.Consider(k);
        Fault(PositionOf(key), Quoted(kind.Word) + " has no property " + Quoted(name) + nearest.Suggestion());
    }

    void CheckFormHost(const toml::table&)
    {
        // A nested schema is built on the form of the schema that uses it, so each form host in it
        // is a fault and the rules for a root do not apply.
        if (Plan().Nested) {
            for (const auto& host : m_formHosts)
                Fault(host.At, "a nested schema has no form host of its own");
            return;
        }
        if (m_formHosts.empty()) {
            Fault(m_classAt, "the schema has no form host: its first component is a `SimpleForm`");
            return;
        }
        const auto& first = m_formHosts.front();
        // A host that is not first and a second host are tested separately, so one file can get
        // both faults.
        if (first.Position != 0)
            Fault(first.At, "the form host is the first component; everything else is placed on it");
        for (std::size_t i = 1; i < m_formHosts.size(); ++i)
            Fault(m_formHosts[i].At, "a second form host; the schema has one, " + Quoted(first.Id) + " at "
                    + std::to_string(first.At.Line) + ":" + std::to_string(first.At.Column));
    }

    void ReadLinks(const toml::node& node)
    {
        const toml::array* links = ArrayOfTables(node, LinkKey);
        if (!links)
            return;
        m_linked.reserve(links->size());
        Plan().Links.reserve(links->size());
        for (const toml::node& entry : *links) {
            if (!entry.is_table()) {
                Fault(entry, "a link is a table, written [[link]], not " + TypeOfNode(entry));
                continue;
            }
            ReadLink(*entry.as_table());
        }
    }

    // One end of a link once resolved. Component is a position in the plan or TLinkPlan::Port,
    // Position counts from 0 within an array point and is 0 for a single one, and Name is the
    // whole text, such as `Button1.onPress`, viewed inside the document.
    struct TEnd {
        int Component = 0;
        const TPointDescription* Point = nullptr;
        bool Common = false;
        std::size_t Position = 0;
        std::string_view Name;
    };

    // The number of points an array has: the value of the property that sizes it.
    std::int64_t ArraySize(const TComponentPlan& component, std::string_view sizedBy)
    {
        // A value given in the file wins over the default. This is why the components, with their
        // values, have to be read before any link.
        for (const TAssignment& value : component.Values) {
            if (value.Property->Name == sizedBy)
                return value.Value.Integer;
        }
        bool common = false;
        const TPropertyDescription* property = FindProperty(*component.Kind, sizedBy, common);
        return property ? DefaultValue(*property).Integer : 0;
    }

    // Stem + a number from 1, with no leading zero.
    static std::optional<std::size_t> ArrayPosition(std::string_view name, std::string_view stem)
    {
        if (!name.starts_with(stem) || name.size() == stem.size())
            return std::nullopt;
        std::string_view const digits = name.substr(stem.size());
        // `onEvent01` is refused so that a point has one spelling: the test for a point linked
        // twice compares texts and would not see that it is `onEvent1`. Nine digits at most keep
        // the number below a thousand million, clear of overflow.
        if (digits[0] == '0' || digits.size() > 9)
            return std::nullopt;
        std::size_t n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9')
                return std::nullopt;
            n = n * 10 + static_cast<std::size_t>(c - '0');
        }
        // Names count from 1 and positions from 0: with the stem `onEvent`, `onEvent3` gives 2.
        // The leading zero was refused above, so n is at least 1 and the subtraction cannot wrap.
        return n - 1;
    }

    std::optional<TEnd> ReadEnd(const toml::table& table, std::string_view key, TPosition tableAt)
    {
        std::optional<std::string_view> text = StringKey(table, key, tableAt, "a link",
            key == FromKey ? "`from = \"Button1.onPress\"`" : "`to = \"Hub1.doEvent\"`");
        if (!text)
            return std::nullopt;
        const toml::node& node = *table.get(key);
        auto const dot = text->find('.');
        // Both halves must be there: `Button1`, `.onPress` and `Button1.` are refused. The split
        // is at the first dot, so a second one stays in the point's name and is looked up with it.
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == text->size()) {
            Fault(node, Quoted(key) + " names a component and a point, as `Button1.onPress`, not " + Quoted(*text));
            return std::nullopt;
        }
        std::string_view const id = text->substr(0, dot);
        std::string_view const point = text->substr(dot + 1);
        TEnd end;
        end.Name = *text;
        if (Plan().Nested && id == PortId) {
            end.Component = TLinkPlan::Port;
            return FindPoint(end, TKSPortKind(), point, node);
        }
        auto const found = FindId(id);
        // All components have been read by now, so position -1 no longer means too early. It is
        // left for an id that no component could take, such as one starting with a digit, and that
        // counts as missing.
        if (found == m_ids.end() || found->second.Position < 0) {
            TNearestName nearest(id);
            if (m_checker.SuggestsIds()) {
                for (const auto& [known, entry] : m_ids) {
                    if (entry.Position >= 0)
                        nearest.Consider(known);
                }
            }
            if (Plan().Nested)
                nearest.Consider(PortId);
            Fault(node, "no component " + Quoted(id) + nearest.Suggestion());
            return std::nullopt;
        }
        end.Component = found->second.Position;
        const TComponentPlan& component = Plan().Components[static_cast<std::size_t>(end.Component)];
        // Its kind was reported where it was given.
        if (!component.Kind)
            return std::nullopt;
        return FindPoint(end, *component.Kind, point, node);
    }

    static const TKindDescription& TKSPortKind()
    {
        for (const TKindDescription* kind : DescribedKinds()) {
            if (kind->Role == TKindRole::Port)
                return *kind;
        }
        // Stands in when no described kind has the port's role. It has no points, so a link to the
        // port ends in a fault about the point.
        static const TKindDescription none;
        return none;
    }

    std::optional<TEnd> FindPoint(TEnd end, const TKindDescription& kind, std::string_view name, const toml::node& node)
    {
        // The port is no component of the plan and has no values, so an array point on it would
        // have the size 0.
        const TComponentPlan* component
            = end.Component >= 0 ? &Plan().Components[static_cast<std::size_t>(end.Component)] : nullptr;
        std::optional<TEnd> result;
        std::string tooFew;
        // The walk goes through all points, so once one has matched the lambda lets the rest pass
        // and the first match stands.
        ForEachPoint(kind, [&](const TPointDescription& p, bool common) {
            if (result)
                return;
            if (!p.IsArray()) {
                if (p.Name == name)
                    result = TEnd { end.Component, &p, common, 0, end.Name };
                return;
            }
            std::optional<std::size_t> const position = ArrayPosition(name, p.Name);
            if (!position)
                return;
            std::int64_t const size = component ? ArraySize(*component, p.SizedBy) : 0;
            // With a size of 3, `onEvent3` has position 2 and passes, while `onEvent4` has
            // position 3 and does not.
            if (static_cast<std::int64_t>(*position) < size) {
                result = TEnd { end.Component, &p, common, *position, end.Name };
                return;
            }
            // Only noted here, not reported, because a point that comes later in the walk may
            // still match the name. Once the walk ends without a match, this text explains the
            // fault better than a suggestion would.
            tooFew = ": its " + std::string(p.SizedBy) + " of " + std::to_string(size) + " gives "
                + (size == 0 ? std::string("none") : std::string(p.Name) + "1 ... " + std::string(p.Name) + std::to_string(size));
        });
        if (result)
            return result;
        std::string const owner = end.Component == TLinkPlan::Port ? std::string("the port") : Quoted(kind.Word);
        if (!tooFew.empty()) {
            Fault(node, owner + " has no point " + Quoted(name) + tooFew);
            return std::nullopt;
        }
        TNearestName nearest(name);
        ForEachPoint(kind, [&](const TPointDescription& p, bool) {
            // An array point is offered by its first name, stem and 1, since the bare stem would
            // not be accepted in a link.
            nearest.Consider(p.IsArray() ? std::string(p.Name) + "1" : std::string(p.Name));
        });
        Fault(node, owner + " has no point " + Quoted(name) + nearest.Suggestion());
        return std::nullopt;
    }

    void ReadLink(const toml::table& table)
    {
        TPosition const at = PositionOf(table);
        for (auto&& [key, value] : table) {
            if (std::find(LinkKeys.begin(), LinkKeys.end(), key.str()) == LinkKeys.end())
                UnknownKey(key, LinkKeys, "a link");
        }
        // Both ends and the index are read before anything is given up, so a link with several
        // mistakes shows them in one run.
        std::optional<TEnd> from = ReadEnd(table, FromKey, at);
        std::optional<TEnd> to = ReadEnd(table, ToKey, at);
        // A link without an `index` key has index 0.
        std::uint16_t index = 0;
        bool indexOk = true;
        if (const toml::node* node = table.get(IndexKey)) {
            if (!node->is_integer()) {
                Fault(*node, "`index` takes an integer, not " + TypeOfNode(*node));
                indexOk = false;
            } else if (std::int64_t const n = node->as_integer()->get(); n < 0 || n > MostIndex) {
                Fault(*node, "the index " + std::to_string(n) + " is out of 16 bits (0 ... 65535)");
                indexOk = false;
            } else {
                index = static_cast<std::uint16_t>(n);
            }
        }
        if (!from || !to || !indexOk)
            return;
        if (!CheckDirections(*from, *to, table))
            return;
        // The point is taken only after the link has passed the other tests, so a refused link
        // does not block a correct one from the same point. Only the `from` end is limited:
        // several links may lead to one `to`.
        auto const [first, added] = m_linked.emplace(from->Name, PositionOf(*table.get(FromKey)));
        if (!added) {
            Fault(*table.get(FromKey), Quoted(from->Name) + " is linked twice; a point holds one link, first at "
                    + std::to_string(first->second.Line) + ":" + std::to_string(first->second.Column));
            return;
        }
        Plan().Links.push_back({ from->Component, from->Point, from->Common, from->Position, to->Component, to->Point,
            to->Common, index });
    }

    bool CheckDirections(const TEnd& from, const TEnd& to, const toml::table& table)
    {
        if (!from.Point->IsOutgoing()) {
            Fault(*table.get(FromKey), Quoted(from.Name) + " is " + WithArticle(from.Point->Kind)
                    + "; a link goes from an event point or a data point");
            return false;
        }
        // The first end decides the second: an event point needs a work point, and the other
        // outgoing kind, a data point, needs a var point. The test above has already refused the
        // kinds that start no link.
        TPointKind const wanted = from.Point->Kind == TPointKind::Event ? TPointKind::Work : TPointKind::Var;
        if (to.Point->Kind != wanted) {
            Fault(*table.get(ToKey), Quoted(to.Name) + " is " + WithArticle(to.Point->Kind) + "; "
                    + (wanted == TPointKind::Work ? "an event point links to a work point"
                                                  : "a data point links to a var point"));
            return false;
        }
        return true;
    }

    struct TFormHostSeen {
        TPosition At;
        std::string Id;
        std::size_t Position = 0;
    };

    TChecker& m_checker;
    int m_index = 0;
    std::string m_shown;
    std::string m_folder;
    std::string m_folderShown;
    TPosition m_classAt;
    // Keyed by the document's own texts: the reader never outlives it.
    TIds m_ids;
    // The `from` texts already linked and where, viewed in the document like the ids.
    std::unordered_map<std::string_view, TPosition> m_linked;
    const toml::array* m_components = nullptr;
    bool m_allIds = false;
    // Reused from component to component. A nested file read in the middle of a component has a
    // reader, and so a list, of its own, and does not disturb the loop over this one.
    TEntries m_entries;
    std::vector<TFormHostSeen> m_formHosts;
};

int TChecker::CheckText(std::string_view text, const std::string& shown, const std::string& folder)
{
    // The tests below run in a fixed order, each relying on the one before: the size, then
    // well-formed UTF-8, then characters outside strings and comments, then the parser. The first
    // that fails gives one fault and no plan, since what follows it would be guesswork.
    if (text.size() > MaxSchemaBytes) {
        TooLarge(shown, text.size());
        return -1;
    }
    std::size_t const bad = FirstNonUtf8(text);
    if (bad != std::string_view::npos) {
        TPosition const at = PositionOfByte(text, bad);
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[bad])));
        AddFault(shown, at, std::string("the file is not UTF-8: byte ") + hex + " starts no character");
        return -1;
    }
    std::size_t const bare = FirstBareNonAscii(text);
    if (bare != std::string_view::npos) {
        AddFault(shown, PositionOfByte(text, bare), "not TOML: only strings and comments hold characters beyond ASCII");
        return -1;
    }
    // Declared outside the try block because the reader's tables hold views of its strings and
    // need it until Read has returned.
    toml::table document;
    try {
        // No source path: each value would keep a counted reference to it, and the
        // faults carry the file name themselves.
        document = toml::parse(text);
    } catch (const toml::parse_error& error) {
        std::string description(error.description());
        if (!description.empty())
            description[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(description[0])));
        // The parser may place an end it did not find past the last character.
        AddFault(shown, ClampInto(text, PositionOf(error.source())), "not TOML: " + description);
        return -1;
    }
    // The plan is appended before the document is read, so a file's own plan comes before those of
    // the nested files it leads to. The file the check started with therefore has index 0.
    int const index = static_cast<int>(m_result.Schemas.size());
    m_result.Schemas.emplace_back();
    m_result.Schemas[index].File = shown;
    TSchemaReader(*this, index, shown, folder).Read(document);
    return index;
}

void SortFaults(TCheckedSchema& result)
{
    // Each file's faults in the order of their places, the files in the order they were reached.
    std::map<std::string, std::size_t> fileOrder;
    // The number is the count of files met so far, and emplace leaves a file it already knows
    // alone. Faults from a, b, a give a the number 0 and b the number 1, even where b's faults
    // fell between those of a.
    for (const TSchemaFault& fault : result.Faults)
        fileOrder.emplace(fault.File, fileOrder.size());
    // Sorting is needed because keys are partly visited by name and links after components. Being
    // stable, it leaves faults at the same place in the order they were found.
    std::stable_sort(result.Faults.begin(), result.Faults.end(), [&](const TSchemaFault& a, const TSchemaFault& b) {
        std::size_t const fa = fileOrder[a.File];
        std::size_t const fb = fileOrder[b.File];
        if (fa != fb)
            return fa < fb;
        if (a.Line != b.Line)
            return a.Line < b.Line;
        return a.Column < b.Column;
    });
}

std::string CanonicalKey(const std::string& path)
{
    std::error_code error;
    // Must form the key the same way as NestedSchema does, or the outermost file would not be
    // recognised when a nested one names it.
    fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

} // namespace

bool IsIdentifier(std::string_view text)
{
    if (text.empty())
        return false;
    // The letters are compared as ASCII ranges, so the answer does not depend on the locale.
    // `Button1` and `_a` pass; `1Button` and the empty text do not.
    auto const letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    auto const digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!letter(text[0]))
        return false;
    return std::all_of(text.begin(), text.end(), [&](char c) { return letter(c) || digit(c); });
}

TCheckedSchema CheckSchemaFile(const std::string& path)
{
    TCheckedSchema result;
    TChecker checker(result);
    // The file is marked as open before it is checked, and the faults are sorted last, when no
    // more can be added.
    checker.Opening(CanonicalKey(path));
    checker.CheckFile(path, path);
    SortFaults(result);
    return result;
}

TCheckedSchema CheckSchemaText(std::string_view text, const std::string& name, const std::string& folder)
{
    TCheckedSchema result;
    TChecker checker(result);
    // With a folder, the text stands for the file of that name in it, so a nested schema that
    // names this file is found to be a loop. Without one nothing is opened, and each nested name
    // gets a fault instead.
    if (!folder.empty())
        checker.Opening(CanonicalKey((fs::path(folder) / fs::path(name).filename()).string()));
    checker.CheckText(text, name, folder);
    SortFaults(result);
    return result;
}

const TPropertyValue& DefaultValue(const TPropertyDescription& property, std::string* problem)
{
    struct TCached {
        TPropertyValue Value;
        std::string Problem;
    };
    // Each default is parsed once and kept under the address of its description. The descriptions
    // must therefore stay where they are, unchanged, for as long as the program asks for their
    // defaults.
    static std::unordered_map<const TPropertyDescription*, TCached> cache;
    auto found = cache.find(&property);
    if (found == cache.end()) {
        TCached cached;
        // A description without a default leaves the value as TPropertyValue makes it, with no
        // problem noted.
        if (!property.Default.empty()) {
            try {
                // The default is written as a TOML value, so it is parsed behind a made-up key:
                // `true` becomes `v = true`. It then passes the same reader as a value from a file
                // and has to meet the same type and range.
                toml::table const document = toml::parse("v = " + std::string(property.Default));
                std::vector<std::pair<TPosition, std::string>> faults;
                std::optional<TPropertyValue> value = TValueReader(property, faults).Read(*document.get("v"));
                if (value)
                    cached.Value = std::move(*value);
                else
                    cached.Problem = faults.empty() ? "unreadable" : faults.front().second;
            } catch (const toml::parse_error& error) {
                cached.Problem = std::string(error.description());
            }
        }
        // Elements of an unordered_map stay in place when it grows, so the reference returned here
        // remains valid after other defaults have been added.
        found = cache.emplace(&property, std::move(cached)).first;
    }
    // Overwritten on success as well, with an empty text, so a caller can use one string for
    // several calls. When there is a problem, the value returned is the empty one.
    if (problem)
        *problem = found->second.Problem;
    return found->second.Value;
}

const TPropertyValue& ValueOf(const TComponentPlan& component, const TPropertyDescription& property)
{
    const TAssignment* given = component.Given(property);
    // The reference may point into the component or into the cache of defaults, so it should not
    // be kept longer than the component itself.
    return given ? given->Value : DefaultValue(property);
}

} // namespace kesto

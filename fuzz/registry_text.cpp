// The current user's registry read from arbitrary file bytes, against a reading of the
// file's rules of its own, line by line: which lines are comments, values or unreadable,
// where each one lies, and the values they give (the first line of a name). Every line
// reads the same on its own as among the others, and a value line put first gives its
// value whatever follows it. A key opened on such a file gives exactly those dwords; now
// and then a save over it must change only the line of the value it sets, or add one.

#include "platform/win/Registry.h"
#include "platform/win/RegistryText.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kesto::win::TRegistryLine;
using TKind = TRegistryLine::TKind;

constexpr const char* KeyPath = "Software\\Kesto\\Debug";
constexpr std::array<const char*, 8> ValueNames { "Left", "Top", "Width", "Height", "wName", "wValue", "wType",
    "wCount" };
// One input in this many also saves over the file.
constexpr std::uint8_t SaveEvery = 16;
constexpr std::size_t TextLimit = 64 * 1024;
constexpr std::size_t LineLimit = 1024;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// ---- The rules, read on their own ------------------------------------------------------

struct Line {
    TKind kind;
    std::size_t begin, end, next;
    std::string name, data;
};

// Decodes one code point at `i`; false for anything that is not a shortest, in-range
// scalar value.
bool DecodeOne(std::string_view s, std::size_t& i, std::uint32_t& cp)
{
    auto const b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    std::uint32_t minimum = 0;
    if (b0 < 0x80) {
        cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        cp = b0 & 0x1F;
        extra = 1;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0F;
        extra = 2;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        cp = b0 & 0x07;
        extra = 3;
        minimum = 0x10000;
    } else {
        return false;
    }
    if (static_cast<std::size_t>(extra) >= s.size() - i)
        return false;
    for (int k = 1; k <= extra; ++k) {
        auto const b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

// UTF-8 text whose only control character is the tab.
bool IsLineText(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        std::uint32_t cp = 0;
        if (!DecodeOne(s, i, cp))
            return false;
        if ((cp < 0x20 && cp != '\t') || cp == 0x7F)
            return false;
    }
    return true;
}

std::string_view Strip(std::string_view s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.substr(b, e - b);
}

bool NameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || c == '.';
}

bool HexChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool DataOk(std::string_view data)
{
    std::size_t t = 0;
    while (t < data.size() && ((data[t] >= 'a' && data[t] <= 'z') || (data[t] >= '0' && data[t] <= '9')))
        ++t;
    if (t == 0 || t == data.size() || data[t] != ':')
        return false;
    if (data.substr(0, t) != "dword")
        return true;
    std::string_view const digits = data.substr(t + 1);
    if (digits.size() != 8)
        return false;
    for (char c : digits) {
        if (!HexChar(c))
            return false;
    }
    return true;
}

Line ReadOne(std::string_view text)
{
    Line line { TKind::Unreadable, 0, text.size(), text.size(), {}, {} };
    if (text.size() > LineLimit || !IsLineText(text))
        return line;
    std::string_view const content = Strip(text);
    if (content.empty() || content[0] == ';' || content[0] == '#') {
        line.kind = TKind::Comment;
        return line;
    }
    std::size_t const eq = content.find('=');
    if (eq == std::string_view::npos)
        return line;
    std::string_view const name = Strip(content.substr(0, eq));
    std::string_view const data = Strip(content.substr(eq + 1));
    if (name.empty())
        return line;
    for (char c : name) {
        if (!NameChar(c))
            return line;
    }
    if (!DataOk(data))
        return line;
    line.kind = TKind::Value;
    line.name = std::string(name);
    line.data = std::string(data);
    return line;
}

std::vector<Line> ReadAll(std::string_view text)
{
    bool const over = text.size() > TextLimit;
    if (over)
        text = text.substr(0, TextLimit);
    std::vector<Line> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t lf = at;
        while (lf < text.size() && text[lf] != '\n')
            ++lf;
        // A line the limit cuts is not read.
        if (lf == text.size() && over)
            break;
        std::size_t end = lf;
        if (end > at && text[end - 1] == '\r')
            --end;
        Line line = ReadOne(text.substr(at, end - at));
        line.begin = at;
        line.end = end;
        line.next = lf < text.size() ? lf + 1 : lf;
        lines.push_back(line);
        at = line.next;
    }
    return lines;
}

const Line* FirstOf(const std::vector<Line>& lines, std::string_view name)
{
    for (const Line& line : lines) {
        if (line.kind == TKind::Value && line.name == name)
            return &line;
    }
    return nullptr;
}

std::optional<std::uint32_t> DwordOf(const Line* line)
{
    if (!line || line->data.rfind("dword:", 0) != 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(line->data.substr(6), nullptr, 16));
}

std::string Hex8(std::uint32_t value)
{
    static const char* digits = "0123456789abcdef";
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = digits[value & 0xF];
        value >>= 4;
    }
    return out;
}

// ---- Checks ----------------------------------------------------------------------------

void CheckLines(std::string_view text, const std::vector<Line>& expected)
{
    const auto lines = kesto::win::RegistryLines(text);
    Check(lines.size() == expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TRegistryLine& got = lines[i];
        const Line& want = expected[i];
        Check(got.Kind == want.kind && got.Begin == want.begin && got.End == want.end && got.Next == want.next);
        if (want.kind == TKind::Value)
            Check(got.Name == want.name && got.Data == want.data);
        // The same line alone reads the same: nothing around it counts.
        const TRegistryLine alone = kesto::win::ReadRegistryLine(text.substr(got.Begin, got.End - got.Begin));
        Check(alone.Kind == got.Kind && alone.Name == got.Name && alone.Data == got.Data);
    }

    std::vector<kesto::win::TRegistryEntry> values;
    for (const Line& line : expected) {
        if (line.kind == TKind::Value && FirstOf(expected, line.name) == &line)
            values.push_back({ line.name, line.data });
    }
    Check(kesto::win::ParseRegistryText(text) == values);
    Check(kesto::win::ParseRegistryText(kesto::win::RegistryText(values)) == values);
}

// The input's first line put before anything else: when it reads as a value alone, it
// gives that value among any other lines, before them or after a copy of them.
void CheckFirstLineRule(std::string_view text)
{
    std::size_t const lf = text.find('\n');
    if (lf == std::string_view::npos)
        return;
    std::string_view const first = text.substr(0, lf);
    std::string_view const rest = text.substr(lf + 1);
    std::string_view const firstText = !first.empty() && first.back() == '\r' ? first.substr(0, first.size() - 1) : first;
    const Line alone = ReadOne(firstText);
    if (alone.kind != TKind::Value)
        return;
    for (const std::string& other : { std::string(rest), std::string(rest) + "\n" + std::string(rest) }) {
        const std::string joined = std::string(first) + "\n" + other;
        if (joined.size() > TextLimit)
            continue;
        const auto entries = kesto::win::ParseRegistryText(joined);
        Check(!entries.empty() && entries.front().Name == alone.name && entries.front().Data == alone.data);
    }
}

// ---- The key on a file -----------------------------------------------------------------

// A save flushes the file to disk: on a disk that is most of an input's time, in memory
// next to none.
QString ConfigTemplate()
{
    const QString memory = QStringLiteral("/dev/shm");
    const QString folder = QFileInfo(memory).isWritable() ? memory : QDir::tempPath();
    return folder + QStringLiteral("/fuzz_registry_text-XXXXXX");
}

const QString& KeyFile()
{
    static const QString file = [] {
        static QTemporaryDir config(ConfigTemplate());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        const QString path = QString::fromStdString(kesto::win::TRegistryKey::FilePath(KeyPath));
        QDir().mkpath(QFileInfo(path).absolutePath());
        return path;
    }();
    return file;
}

void WriteFile(std::string_view text)
{
    QFile out(KeyFile());
    Check(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Check(out.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()));
}

std::string ReadFile()
{
    QFile in(KeyFile());
    Check(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The file after a save of Left: its line given the new value, or a line added at the end
// in the file's own line ending. None when the save must be given up: a file too big to
// read whole, or one the new line would make so.
std::optional<std::string> SavedLeft(std::string_view text, const std::vector<Line>& lines, std::uint32_t value)
{
    if (text.size() > TextLimit)
        return std::nullopt;
    const std::string left = "Left=dword:" + Hex8(value);
    std::string saved;
    if (const Line* line = FirstOf(lines, "Left")) {
        saved = std::string(text.substr(0, line->begin)) + left + std::string(text.substr(line->end));
    } else {
        std::size_t const lf = text.find('\n');
        std::string const ending = lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
        saved = std::string(text);
        if (!saved.empty() && saved.back() != '\n')
            saved += ending;
        saved += left + ending;
    }
    if (saved.size() > TextLimit)
        return std::nullopt;
    return saved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    Check(kesto::win::MaxRegistryTextSize == TextLimit && kesto::win::MaxRegistryLineSize == LineLimit);
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const std::vector<Line> lines = ReadAll(text);
    CheckLines(text, lines);
    CheckFirstLineRule(text);

    WriteFile(text);
    {
        auto key = kesto::win::TRegistryKey::OpenCreate(KeyPath);
        Check(key != nullptr);
        for (const char* name : ValueNames)
            Check(key->ReadDword(name) == DwordOf(FirstOf(lines, name)));
        for (const Line& line : lines) {
            if (line.kind == TKind::Value)
                Check(key->ReadDword(line.name) == DwordOf(FirstOf(lines, line.name)));
        }
    }

    if (size > 0 && bytes[0] % SaveEvery == 0) {
        auto const value = static_cast<std::uint32_t>(size);
        const auto expected = SavedLeft(text, lines, value);
        auto key = kesto::win::TRegistryKey::OpenWrite(KeyPath);
        Check(key != nullptr);
        key->WriteDword("Left", value);
        Check(key->Close() == expected.has_value());
        Check(ReadFile() == expected.value_or(std::string(text)));
    }
    return 0;
}

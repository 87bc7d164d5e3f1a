#include "platform/kol/CommandLine.h"

namespace kesto::kol {

namespace {

constexpr char Quote = '"';
constexpr unsigned char LastSeparator = ' ';

// Bytes of UTF-8 sequences are above 127: compared unsigned they never count
// as separators.
bool IsSeparator(char ch)
{
    auto const code = static_cast<unsigned char>(ch);
    return code >= 1 && code <= LastSeparator;
}

std::string_view UpToNul(std::string_view text)
{
    auto const nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

bool IsLoneEmptyQuotes(std::string_view text, std::size_t at)
{
    if (text.size() < at + 2 || text[at] != Quote || text[at + 1] != Quote)
        return false;
    return text.size() == at + 2 || IsSeparator(text[at + 2]);
}

bool IsEnclosedInQuotes(std::string_view argument)
{
    return argument.size() >= 2 && argument.front() == Quote && argument.back() == Quote;
}

std::string StripEnclosingQuotes(std::string argument)
{
    if (IsEnclosedInQuotes(argument))
        return argument.substr(1, argument.size() - 2);
    return argument;
}

// Whether the splitter takes `written` as one argument that ends where it
// ends: no separator outside a quoted stretch, and no stretch left open to
// run on into the next argument, unless none follows.
bool StaysOneArgument(std::string_view written, bool last)
{
    bool quoted = false;
    for (char ch : written) {
        if (ch == Quote)
            quoted = !quoted;
        else if (!quoted && IsSeparator(ch))
            return false;
    }
    return last || !quoted;
}

std::string InQuotes(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += Quote;
    quoted += text;
    quoted += Quote;
    return quoted;
}

// The splitter drops only an enclosing pair of quotes, so the text an
// argument reads back as can be written as it stands (unless it is enclosed
// itself, and would lose its pair) or inside one added pair, and in no other
// way. An argument enclosed in quotes reads back as what they enclose.
std::optional<std::string> WrittenArgument(std::string_view argument, bool last)
{
    if (argument.empty())
        return std::string(2, Quote);
    if (StaysOneArgument(argument, last))
        return std::string(argument);
    if (IsEnclosedInQuotes(argument)) {
        std::string_view const inside = argument.substr(1, argument.size() - 2);
        if (IsEnclosedInQuotes(inside) || !StaysOneArgument(inside, last))
            return std::nullopt;
        return std::string(inside);
    }
    std::string quoted = InQuotes(argument);
    if (!StaysOneArgument(quoted, last))
        return std::nullopt;
    return quoted;
}

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine)
{
    auto const text = UpToNul(commandLine);
    std::vector<std::string> arguments;
    std::size_t at = 0;
    while (at < text.size()) {
        if (IsSeparator(text[at])) {
            ++at;
            continue;
        }
        if (IsLoneEmptyQuotes(text, at)) {
            at += 2;
            continue;
        }
        std::size_t const start = at;
        bool quoted = false;
        while (at < text.size() && (quoted || !IsSeparator(text[at]))) {
            if (text[at] == Quote)
                quoted = !quoted;
            ++at;
        }
        arguments.push_back(StripEnclosingQuotes(std::string(text.substr(start, at - start))));
    }
    return arguments;
}

std::string ParamStr(std::string_view commandLine, int index)
{
    if (index < 0)
        return {};
    auto const arguments = SplitCommandLine(commandLine);
    auto const position = static_cast<std::size_t>(index);
    return position < arguments.size() ? arguments[position] : std::string {};
}

int ParamCount(std::string_view commandLine)
{
    auto const count = SplitCommandLine(commandLine).size();
    return count == 0 ? 0 : static_cast<int>(count - 1);
}

std::optional<std::string> CommandLineFromArgs(std::span<const char* const> args)
{
    std::string line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view const argument = args[i] ? args[i] : "";
        auto const written = WrittenArgument(argument, i + 1 == args.size());
        if (!written)
            return std::nullopt;
        if (i > 0)
            line += ' ';
        line += *written;
    }
    return line;
}

std::optional<std::string> CommandLineFromArgs(int argc, const char* const* argv)
{
    if (argc <= 0 || argv == nullptr)
        return std::string {};
    return CommandLineFromArgs(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
}

} // namespace kesto::kol

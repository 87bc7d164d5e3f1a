// Splits arbitrary bytes as a command line and compares the pieces, ParamStr
// and ParamCount with a reading of the splitting rules written here on their
// own terms; then builds command lines from argument lists, quotes and all,
// and checks that each argument comes back as the splitter reads an argument,
// or that the builder refuses only where no written form would bring it back.
#include "platform/kol/CommandLine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t MaxArguments = 6;
constexpr std::size_t MaxArgumentLength = 24;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// The rules, read as a grammar over the text up to its first NUL:
//   separator := a byte of code 1 to 32
//   stretch   := '"' any bytes but '"' ( '"' | the end of the text )
//   piece     := ( stretch | a byte that is neither a separator nor '"' )+
// The pieces stand between runs of separators. A piece that is exactly "" is
// skipped; every other piece of two or more bytes that begins and ends with
// '"' loses those two; the rest are arguments as they stand.
bool Separates(unsigned char byte)
{
    return byte >= 1 && byte <= 32;
}

std::vector<std::string> ReadByTheRules(std::string_view text)
{
    if (auto const nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);
    std::vector<std::string> arguments;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && Separates(static_cast<unsigned char>(text[at])))
            ++at;
        if (at == text.size())
            return arguments;
        std::size_t const start = at;
        while (at < text.size() && !Separates(static_cast<unsigned char>(text[at]))) {
            if (text[at] != '"') {
                ++at;
                continue;
            }
            std::size_t const close = text.find('"', at + 1);
            at = close == std::string_view::npos ? text.size() : close + 1;
        }
        std::string_view piece = text.substr(start, at - start);
        if (piece == "\"\"")
            continue;
        if (piece.size() >= 2 && piece.front() == '"' && piece.back() == '"')
            piece = piece.substr(1, piece.size() - 2);
        arguments.emplace_back(piece);
    }
}

bool Enclosed(std::string_view argument)
{
    return argument.size() >= 2 && argument.front() == '"' && argument.back() == '"';
}

// How the splitter reads one argument: without an enclosing pair of quotes.
// One that reads as the empty text is not read at all.
std::optional<std::string> Reading(std::string const& argument)
{
    std::string reading = Enclosed(argument) ? argument.substr(1, argument.size() - 2) : argument;
    if (reading.empty())
        return std::nullopt;
    return reading;
}

// The splitter's pieces, checked against the rules on the way.
std::vector<std::string> Split(std::string_view text)
{
    auto pieces = kesto::kol::SplitCommandLine(text);
    Require(pieces == ReadByTheRules(text));
    return pieces;
}

// Whether `written`, followed by a plain argument unless it is the last one,
// splits back into `reading` (and that argument).
bool SplitsBackTo(std::string const& written, std::string const& reading, bool last)
{
    std::string const line = last ? written : written + " next";
    std::vector<std::string> expected { reading };
    if (!last)
        expected.push_back("next");
    return Split(line) == expected;
}

void CheckBuilt(std::vector<std::string> const& arguments)
{
    std::vector<const char*> argv;
    for (auto const& argument : arguments)
        argv.push_back(argument.c_str());
    auto const line = kesto::kol::CommandLineFromArgs(static_cast<int>(argv.size()), argv.data());

    if (line) {
        std::vector<std::string> expected;
        for (auto const& argument : arguments) {
            if (auto reading = Reading(argument))
                expected.push_back(*reading);
        }
        Require(Split(*line) == expected);
        return;
    }
    // Refused: then some argument has no written form that comes back. The
    // splitter drops only an enclosing pair, so the forms to try are the
    // reading as it stands and inside one added pair.
    bool someUnwritable = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        auto const reading = Reading(arguments[i]);
        if (!reading)
            continue;
        bool const last = i + 1 == arguments.size();
        bool const writable
            = SplitsBackTo(*reading, *reading, last) || SplitsBackTo('"' + *reading + '"', *reading, last);
        someUnwritable = someUnwritable || !writable;
    }
    Require(someUnwritable);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::string_view const text(reinterpret_cast<const char*>(bytes), size);
    auto const arguments = Split(text);
    auto const count = static_cast<int>(arguments.size());
    Require(kesto::kol::ParamCount(text) == (count == 0 ? 0 : count - 1));
    // Every call splits the whole text again: the first arguments, the last and those
    // past the end stand for the rest.
    for (int index : { -1, 0, 1, 2, count - 1, count, count + 1 }) {
        bool const present = index >= 0 && index < count;
        Require(kesto::kol::ParamStr(text, index) == (present ? arguments[static_cast<std::size_t>(index)] : ""));
    }

    // The pieces of a split, rebuilt, quotes included.
    CheckBuilt(arguments);

    // Argument lists as a process gets them: any bytes but NUL.
    FuzzedDataProvider in(bytes, size);
    std::vector<std::string> argv;
    for (std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, MaxArguments); n > 0; --n) {
        std::string argument = in.ConsumeRandomLengthString(MaxArgumentLength);
        argument = argument.substr(0, argument.find('\0'));
        argv.push_back(std::move(argument));
    }
    CheckBuilt(argv);
    return 0;
}

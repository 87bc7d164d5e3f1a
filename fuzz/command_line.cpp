// Splits arbitrary bytes as a command line and checks what every split must
// hold; then builds command lines from argument lists, quotes and all, and
// checks that each argument comes back as the splitter reads an argument, or
// that the builder refuses only where no written form would bring it back.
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

// Whether `written`, followed by a plain argument unless it is the last one,
// splits back into `reading` (and that argument).
bool SplitsBackTo(std::string const& written, std::string const& reading, bool last)
{
    std::string const line = last ? written : written + " next";
    auto const pieces = kesto::kol::SplitCommandLine(line);
    std::vector<std::string> expected { reading };
    if (!last)
        expected.push_back("next");
    return pieces == expected;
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
        Require(kesto::kol::SplitCommandLine(*line) == expected);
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
    auto const arguments = kesto::kol::SplitCommandLine(text);
    for (auto const& argument : arguments) {
        Require(!argument.empty());
        Require(argument.find('\0') == std::string::npos);
    }
    Require(kesto::kol::ParamCount(text) == (arguments.empty() ? 0 : static_cast<int>(arguments.size()) - 1));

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

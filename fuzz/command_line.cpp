// Splits arbitrary bytes as a command line and checks what every split must
// hold; then rebuilds a command line from the pieces and splits it again.
#include "platform/kol/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::string_view const text(reinterpret_cast<const char*>(bytes), size);
    auto const arguments = kesto::kol::SplitCommandLine(text);

    std::vector<const char*> argv;
    for (auto const& argument : arguments) {
        Require(!argument.empty());
        Require(argument.find('\0') == std::string::npos);
        argv.push_back(argument.c_str());
    }
    Require(kesto::kol::ParamCount(text) == (arguments.empty() ? 0 : static_cast<int>(arguments.size()) - 1));

    // Pieces free of quotes survive a rebuild and a second split unchanged.
    bool quoteFree = true;
    for (auto const& argument : arguments)
        quoteFree = quoteFree && argument.find('"') == std::string::npos;
    if (quoteFree) {
        auto const rebuilt = kesto::kol::CommandLineFromArgs(static_cast<int>(argv.size()), argv.data());
        Require(kesto::kol::SplitCommandLine(rebuilt) == arguments);
    }
    return 0;
}

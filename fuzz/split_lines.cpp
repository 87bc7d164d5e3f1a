// The zero-copy line splitter that the memo and list box use on arbitrary
// bytes: it must find exactly the lines a string list finds in the same text,
// and each line must be a piece of the text itself.

#include "platform/kol/StrList.h"
#include "platform/kol/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const auto lines = kesto::kol::SplitLines(text);

    kesto::kol::TStrList reference;
    reference.SetText(text);
    Check(static_cast<int>(lines.size()) == reference.Count());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Check(lines[i] == reference.Items(static_cast<int>(i)));
        Check(lines[i].empty() || (lines[i].data() >= text.data() && lines[i].data() + lines[i].size() <= text.data() + text.size()));
    }
    Check(kesto::kol::EndsWithLineBreak(text) == (!text.empty() && (text.back() == '\r' || text.back() == '\n')));
    return 0;
}

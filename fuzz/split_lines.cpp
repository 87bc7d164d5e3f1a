// The zero-copy line splitter that the memo, the list box and the string list
// use, on arbitrary bytes: it must find the lines that a character-by-character
// reading of the break rules finds, and each line must be a piece of the text
// itself.

#include "platform/kol/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// CR LF, a lone CR and a lone LF each end a line; what follows the last
// break is a line only when it is not empty.
std::vector<std::string> ReferenceLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char const ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        line.push_back(ch);
        open = true;
    }
    if (open)
        lines.push_back(line);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const auto lines = kesto::kol::SplitLines(text);

    const auto reference = ReferenceLines(text);
    Check(lines.size() == reference.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Check(lines[i] == reference[i]);
        Check(lines[i].empty() || (lines[i].data() >= text.data() && lines[i].data() + lines[i].size() <= text.data() + text.size()));
    }
    Check(kesto::kol::EndsWithLineBreak(text) == (!text.empty() && (text.back() == '\r' || text.back() == '\n')));
    return 0;
}

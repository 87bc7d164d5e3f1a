// String-list text splitting on arbitrary bytes: no line keeps a line break,
// the lines joined again give the text back up to the form of its breaks,
// and a list survives a round trip through its own text.

#include "platform/kol/StrList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Every CR LF, lone CR and lone LF becomes one LF.
std::string NormalizeBreaks(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    kesto::kol::TStrList list;
    list.SetText(text);

    std::string joined;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& line = list.Items(i);
        Check(line.find_first_of("\r\n") == std::string::npos);
        Check(list.Objects(i) == 0);
        joined += line;
        joined += '\n';
    }
    std::string expected = NormalizeBreaks(text);
    if (!expected.empty() && expected.back() != '\n')
        expected += '\n';
    Check(joined == expected);

    kesto::kol::TStrList again;
    again.SetText(list.Text());
    Check(again.Count() == list.Count());
    for (int i = 0; i < list.Count(); ++i)
        Check(again.Items(i) == list.Items(i));
    return 0;
}

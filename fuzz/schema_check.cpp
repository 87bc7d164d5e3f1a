// The schema file checker on arbitrary bytes, and on mutations of the test
// form's own files when started with app/forms as its corpus:
//     fuzz_schema_check -max_len=8192 CORPUS_DIR app/forms
// It must not crash or hang, and every fault it reports about the text must
// point inside it: a line the text has, a column at most one past that line's
// last character. Nested schema files are looked for beside the test form's,
// so the mutations that keep an element reach them.

#include "schema/SchemaChecker.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* FuzzFile = "fuzz.toml";

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The number of characters on each line, counted as the checker counts columns.
std::vector<int> LineLengths(std::string_view text)
{
    std::vector<int> lengths(1, 0);
    for (char c : text) {
        if (c == '\n')
            lengths.push_back(0);
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++lengths.back();
    }
    return lengths;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view const text(reinterpret_cast<const char*>(data), size);
    kesto::TCheckedSchema const checked = kesto::CheckSchemaText(text, FuzzFile, KESTO_FORMS_DIR);
    std::vector<int> const lengths = LineLengths(text);
    for (const kesto::TSchemaFault& fault : checked.Faults) {
        Check(!fault.Message.empty());
        if (fault.File != FuzzFile)
            continue;
        Check(fault.Line >= 1 && fault.Line <= static_cast<int>(lengths.size()));
        Check(fault.Column >= 1 && fault.Column <= lengths[static_cast<std::size_t>(fault.Line - 1)] + 1);
    }
    return 0;
}

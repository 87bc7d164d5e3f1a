/*
 * Checks how a command line text is split into arguments and how one is built from an argument
 * array. The splitter is tested alone first, against a table and through the indexed lookups. The
 * builder's text is then compared literally once. After that its output is fed back to the
 * splitter, so those tests fix what survives the round trip, not how the line is quoted.
 */
#include "platform/kol/CommandLine.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

using kesto::kol::CommandLineFromArgs;
using kesto::kol::ParamCount;
using kesto::kol::ParamStr;
using kesto::kol::SplitCommandLine;

namespace {

struct SplitCase {
    const char* name;
    std::string line;
    // The program name counts as the first argument, so only a line without any text expects an
    // empty list.
    std::vector<std::string> arguments;
};

// Separators are the blank and the control characters below it; 0x7f and bytes from 0x80 up belong
// to the argument. A quote switches separators off until the next one, and a pair is removed only
// when it encloses the whole argument: three quotes give one, while "a b"c keeps both. The NUL
// case passes its length, 14, because a plain literal would end at the NUL and leave nothing after
// it to test.
std::vector<SplitCase> const SplitCases = {
    { "info switch", "prog /ih", { "prog", "/ih" } },
    { "quoted info switch loses its quotes", "prog \"/ih\"", { "prog", "/ih" } },
    { "further argument stays apart", "prog /ih more", { "prog", "/ih", "more" } },
    { "capitals are kept as typed", "prog /IH", { "prog", "/IH" } },
    { "no argument", "prog", { "prog" } },
    { "empty text", "", {} },
    { "only separators", " \t\r\n\x01 ", {} },
    { "lone empty quotes are skipped", "prog \"\" /ih", { "prog", "/ih" } },
    { "empty quotes at the end are skipped", "prog /ih \"\"", { "prog", "/ih" } },
    { "empty quotes glued to text are not an empty pair", "prog \"\"x", { "prog", "\"\"x" } },
    { "runs of control characters separate", "prog\x01\x02\t\x1f /ih\x7f", { "prog", "/ih\x7f" } },
    { "a quoted stretch keeps its blanks", "\"/usr/my prog\" a", { "/usr/my prog", "a" } },
    { "inner quotes stay when the argument does not end in one", "prog a\"b c\"d", { "prog", "a\"b c\"d" } },
    { "argument that only begins with a quote keeps it", "prog \"a b\"c", { "prog", "\"a b\"c" } },
    { "unterminated quote runs to the end", "prog \"a b", { "prog", "\"a b" } },
    { "a single quote character stays", "prog \"", { "prog", "\"" } },
    { "three quotes lose the enclosing pair", "prog \"\"\"", { "prog", "\"" } },
    { "UTF-8 bytes are not separators", "prog \xd0\xa1\xd0\xb4", { "prog", "\xd0\xa1\xd0\xb4" } },
    { "text ends at a NUL", std::string("prog /ih\0 more", 14), { "prog", "/ih" } },
};

} // namespace

TEST(CommandLineSplit, TableOfCommandLines)
{
    for (auto const& c : SplitCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitCommandLine(c.line), c.arguments);
    }
}

TEST(CommandLineSplit, ParamStrGivesEmptyTextForMissingArguments)
{
    std::string const line = "prog \"/ih\" x";
    EXPECT_EQ(ParamStr(line, 0), "prog");
    EXPECT_EQ(ParamStr(line, 1), "/ih");
    EXPECT_EQ(ParamStr(line, 2), "x");
    // The arguments stand at 0 to 2, so 3 is the first index past the end.
    EXPECT_EQ(ParamStr(line, 3), "");
    EXPECT_EQ(ParamStr(line, -1), "");
    EXPECT_EQ(ParamStr("", 1), "");
    // The program name is not counted: three arguments give 2, and an empty line gives 0, not -1.
    EXPECT_EQ(ParamCount(line), 2);
    EXPECT_EQ(ParamCount("prog"), 0);
    EXPECT_EQ(ParamCount(""), 0);
}

TEST(CommandLineBuild, QuotesOnlyWhatNeedsIt)
{
    std::array<const char*, 5> const argv = { "/opt/k/Kesto", "/ih", "two words", "", "tab\there" };
    EXPECT_EQ(CommandLineFromArgs(argv), "/opt/k/Kesto /ih \"two words\" \"\" \"tab\there\"");
    // No arguments give an empty line, which differs from a refusal: an optional without a value
    // would not equal "".
    EXPECT_EQ(CommandLineFromArgs(0, nullptr), "");
}

struct QuoteCase {
    const char* name;
    std::vector<const char*> argv;
    // What the splitter gives back from the built line; none when the
    // builder must refuse.
    std::optional<std::vector<std::string>> arguments;
};

// An argument is refused when no quoting brings it back. In a"b /ih the open quote would swallow
// the blank and /ih, yet as the last argument a"b has nothing to swallow. With an outer pair, a"b"
// c becomes "a"b" c", where the blank falls inside quotes; a"b c" d fails either way, since one of
// its blanks is always outside.
std::vector<QuoteCase> const QuoteCases = {
    { "odd quote before a further argument is refused", { "prog", "a\"b", "/ih" }, std::nullopt },
    { "lone quote before a further argument is refused", { "prog", "\"", "x" }, std::nullopt },
    { "odd quote in the program path is refused", { "/opt/a\"b/prog", "/ih" }, std::nullopt },
    { "odd quote in the last argument runs to the end", { "prog", "x", "a\"b" }, { { "prog", "x", "a\"b" } } },
    { "lone quote as the last argument", { "prog", "\"" }, { { "prog", "\"" } } },
    { "balanced inner quotes come back whole", { "prog", "a\"b\"c", "/ih" }, { { "prog", "a\"b\"c", "/ih" } } },
    { "a quoted info switch loses its quotes", { "prog", "\"/ih\"", "x" }, { { "prog", "/ih", "x" } } },
    { "blank inside the quoted stretch stays", { "prog", "a\"b c\"d", "x" }, { { "prog", "a\"b c\"d", "x" } } },
    { "blank outside the quoted stretch gets a pair", { "prog", "a\"b\" c", "x" }, { { "prog", "a\"b\" c", "x" } } },
    { "leading quote with a blank after its stretch", { "prog", "\"a\" b", "x" }, { { "prog", "\"a\" b", "x" } } },
    { "blanks inside and outside the stretches are refused", { "prog", "a\"b c\" d", "x" }, std::nullopt },
    { "enclosed argument with a blank between its stretches is written without its pair",
        { "prog", "\"a\" \"b\"", "x" }, { { "prog", "a\" \"b", "x" } } },
    { "enclosed argument whose inside cannot stand alone is refused", { "prog", "\"a\" b\"", "x" }, std::nullopt },
};

TEST(CommandLineBuild, ArgumentsWithQuotesComeBackWholeOrAreRefused)
{
    for (auto const& c : QuoteCases) {
        SCOPED_TRACE(c.name);
        auto const line = CommandLineFromArgs(std::span<const char* const>(c.argv));
        // Must stop the test on a mismatch: the comparison below reads both optionals after
        // testing only the built line.
        ASSERT_EQ(line.has_value(), c.arguments.has_value()) << (line ? *line : "no line");
        if (line) {
            EXPECT_EQ(SplitCommandLine(*line), *c.arguments) << *line;
        }
    }
}

TEST(CommandLineBuild, SplitGivesBackEveryNonEmptyArgument)
{
    // An empty argument is quoted, and the splitter skips a lone empty pair:
    // so it vanishes, as it does from any command line the splitter reads.
    std::array<const char*, 6> const argv = { "/path with blank/Kesto", "", "/ih", "a b", "\"/ih\"", "x" };
    // Six arguments go in and five come back; the quoted /ih also returns without its quotes.
    std::vector<std::string> const expected = { "/path with blank/Kesto", "/ih", "a b", "/ih", "x" };
    auto const line = CommandLineFromArgs(static_cast<int>(argv.size()), argv.data());
    ASSERT_TRUE(line);
    EXPECT_EQ(SplitCommandLine(*line), expected);
}

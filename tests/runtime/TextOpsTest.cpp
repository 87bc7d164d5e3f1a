/*
 * Checks string operations on RefString: cutting at a character, searching from a position, and
 * replacing with or without a filter that may refuse an occurrence. Value tables drive the plain
 * cases; for filtered replacement, small callbacks get a log or the live string through their
 * void* argument and note what they were asked and what they saw. Positions are counted from 1.
 * Some tests also compare allocation counts for ten and a thousand occurrences, so that the cost
 * is held steady as well as the resulting text.
 */
#include "runtime/TextOps.h"

#include "tests/runtime/AllocationCount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

struct CutCase {
    std::string text;
    char ch;
    std::string head;
    std::string rest;
};

class CutAtCharTest : public testing::TestWithParam<CutCase> { };

TEST_P(CutAtCharTest, SplitsAtTheFirstOccurrence)
{
    RefString s(GetParam().text);
    EXPECT_EQ(CutAtChar(s, GetParam().ch), GetParam().head);
    EXPECT_EQ(s, GetParam().rest);
}

// The head is what the call returns and the rest is what stays in the string. Without the
// character the two are the same: "abc" is returned whole and also left in place, so a caller
// can't tell this from the head alone. Just the first occurrence cuts: "a=b=c" leaves "b=c".
INSTANTIATE_TEST_SUITE_P(Cases, CutAtCharTest,
    testing::Values(
        CutCase { "Test1=Hint test button1", '=', "Test1", "Hint test button1" },
        CutCase { "abc", '=', "abc", "abc" },
        CutCase { "abc=", '=', "abc", "" },
        CutCase { "=abc", '=', "", "abc" },
        CutCase { "a=b=c", '=', "a", "b=c" },
        CutCase { "", '=', "", "" },
        CutCase { "=", '=', "", "" },
        CutCase { std::string("a\0b", 3), '\0', "a", "b" }));

struct PosCase {
    std::string sub;
    std::string text;
    std::int32_t start;
    std::int32_t position;
};

class PosFromTest : public testing::TestWithParam<PosCase> { };

TEST_P(PosFromTest, FindsTheFirstOccurrenceFromStart)
{
    EXPECT_EQ(PosFrom(GetParam().sub, GetParam().text, GetParam().start), GetParam().position);
}

// A result of 0 means not found, which is also the answer for an empty search text. A start below
// 1 counts as 1. In "abab" a search for "ab" from 2 finds 3, while from 4 just "b" is left and the
// answer is 0.
INSTANTIATE_TEST_SUITE_P(Cases, PosFromTest,
    testing::Values(
        PosCase { "ab", "abab", 1, 1 },
        PosCase { "ab", "abab", 2, 3 },
        PosCase { "ab", "abab", 3, 3 },
        PosCase { "ab", "abab", 4, 0 },
        PosCase { "ab", "abab", 5, 0 },
        PosCase { "ab", "abab", 1000, 0 },
        PosCase { "b", "abab", 4, 4 },
        PosCase { "", "abab", 1, 0 },
        PosCase { "", "abab", 2, 0 },
        PosCase { "x", "abab", 1, 0 },
        PosCase { "abc", "ab", 1, 0 },
        PosCase { "A", "abA", 1, 3 },
        PosCase { "ab", "abab", 0, 1 },
        PosCase { "ab", "abab", -5, 1 }));

struct ReplaceCase {
    std::string text;
    std::string sub;
    std::string repl;
    std::string result;
};

class ReplaceAllTest : public testing::TestWithParam<ReplaceCase> { };

bool AcceptAll(void*, std::int32_t)
{
    return true;
}

TEST_P(ReplaceAllTest, ReplacesLeftToRightWithoutRescanning)
{
    RefString plain(GetParam().text);
    ReplaceAll(plain, GetParam().sub, GetParam().repl);
    EXPECT_EQ(plain, GetParam().result);

    // A filter that accepts everything takes the other path to the same text.
    RefString filtered(GetParam().text);
    ReplaceAll(filtered, GetParam().sub, GetParam().repl, &AcceptAll, nullptr);
    EXPECT_EQ(filtered, GetParam().result);
}

// The search goes on behind the inserted text, so a replacement that contains the search text
// ends: "a" becomes "aa" and stops there. In "aaa" the first two characters become "b" and the
// single "a" left over is too short to match.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAllTest,
    testing::Values(
        ReplaceCase { "aaaa", "aa", "b", "bb" },
        ReplaceCase { "aaa", "aa", "b", "ba" },
        ReplaceCase { "a", "a", "aa", "aa" },
        ReplaceCase { "abab", "ab", "abab", "abababab" },
        ReplaceCase { "xyz", "q", "r", "xyz" },
        ReplaceCase { "xyz", "", "r", "xyz" },
        ReplaceCase { "", "a", "b", "" },
        ReplaceCase { "a%%b%%", "%%", std::string(1, '\0'), std::string("a\0b\0", 4) },
        ReplaceCase { "\x01" "x\x01" "y\x01", "\x01", "", "xy" },
        ReplaceCase { "Add %1 %2", "%1", "str", "Add str %2" }));

struct FilterLog {
    std::vector<std::int32_t> asked;
    // The position to refuse. Positions start at 1, so 0 refuses nothing.
    std::int32_t reject;
};

bool RejectOne(void* data, std::int32_t position)
{
    auto* log = static_cast<FilterLog*>(data);
    log->asked.push_back(position);
    return position != log->reject;
}

TEST(ReplaceAll, RejectedOccurrenceIsSteppedOverByOneCharacter)
{
    RefString s("aaaa");
    FilterLog log { {}, 1 };
    // Position 1 is refused, so the search moves to 2, where "aa" matches again and becomes "b".
    // The last "a" can't match alone, which gives "a" + "b" + "a".
    ReplaceAll(s, "aa", "b", &RejectOne, &log);
    EXPECT_EQ(s, "aba");
    EXPECT_EQ(log.asked, (std::vector<std::int32_t> { 1, 2 }));
}

TEST(ReplaceAll, FilterIsAskedWithPositionsInTheCurrentText)
{
    RefString s("xx-xx-xx");
    FilterLog log { {}, 0 };
    // Each replacement is one character longer than what it replaces, so the later occurrences
    // move: the second from 4 to 5, the third from 7 to 9.
    ReplaceAll(s, "xx", "yyy", &RejectOne, &log);
    EXPECT_EQ(s, "yyy-yyy-yyy");
    EXPECT_EQ(log.asked, (std::vector<std::int32_t> { 1, 5, 9 }));
}

// The formatter's filter: an occurrence counts only when no digit follows it
// in the text as it stands at that moment.
struct DigitFilter {
    const RefString* text;
    std::size_t subLength;
};

bool NoDigitAfter(void* data, std::int32_t position)
{
    auto* filter = static_cast<DigitFilter*>(data);
    std::string_view text = filter->text->view();
    // The position counts from 1 and the view from 0, hence the - 1. For "%1" at position 4 of "%1
    // %10 %1" this is 3 + 2 = 5, the index of the "0", so that occurrence is refused. An index at
    // or past the end means nothing follows, and the occurrence counts.
    std::size_t after = static_cast<std::size_t>(position) - 1 + filter->subLength;
    return after >= text.size() || text[after] < '0' || text[after] > '9';
}

TEST(ReplaceAll, FilterSeesTheTextAsReplacedSoFar)
{
    RefString s("%1 %10 %1");
    DigitFilter filter { &s, 2 };
    // The literal is written in two parts because a hex escape takes as many hex digits as follow
    // it, and "a" and "b" are hex digits.
    ReplaceAll(s, "%1", "\x01" "ab", &NoDigitAfter, &filter);
    EXPECT_EQ(s, "\x01" "ab %10 \x01" "ab");

    // The filter reads the shifted text: after "9" is inserted, the second
    // "%1" sits at position 2 and is followed by "0".
    RefString t("%1%10");
    DigitFilter second { &t, 2 };
    ReplaceAll(t, "%1", "9", &NoDigitAfter, &second);
    EXPECT_EQ(t, "9%10");
}

// Both filter forms, asked at every occurrence, record the text as they see
// it at that moment; they must see the same current text.
struct SeenLog {
    // Needed by RecordLiveText alone; RecordCurrentText is handed the text and works with a null
    // pointer here.
    const RefString* live = nullptr;
    std::int32_t reject = 0;
    std::vector<std::int32_t> asked;
    std::vector<std::string> seen;
};

bool RecordLiveText(void* data, std::int32_t position)
{
    auto* log = static_cast<SeenLog*>(data);
    log->asked.push_back(position);
    log->seen.push_back(log->live->str());
    return position != log->reject;
}

bool RecordCurrentText(void* data, const TReplaceText& current, std::int32_t position)
{
    auto* log = static_cast<SeenLog*>(data);
    log->asked.push_back(position);
    std::string text;
    for (std::int32_t p = 1; p <= current.Length(); ++p)
        text.push_back(current.At(p));
    log->seen.push_back(text);
    return position != log->reject;
}

TEST(ReplaceAll, BothFilterFormsSeeTheCurrentTextAtEveryOccurrence)
{
    // The first "xx" is accepted at 1 and grows the text, so the second is asked at 5. Refusing it
    // changes nothing, which is why the same text is seen again at 8.
    const std::vector<std::string> seen { "xx-xx-xx", "yyy-xx-xx", "yyy-xx-xx" };
    const std::vector<std::int32_t> asked { 1, 5, 8 };

    RefString live("xx-xx-xx");
    SeenLog liveLog { &live, 5, {}, {} };
    ReplaceAll(live, "xx", "yyy", &RecordLiveText, &liveLog);
    EXPECT_EQ(live, "yyy-xx-yyy");
    EXPECT_EQ(liveLog.asked, asked);
    EXPECT_EQ(liveLog.seen, seen);

    RefString viewed("xx-xx-xx");
    SeenLog viewLog { nullptr, 5, {}, {} };
    ReplaceAll(viewed, "xx", "yyy", &RecordCurrentText, &viewLog);
    EXPECT_EQ(viewed, "yyy-xx-yyy");
    EXPECT_EQ(viewLog.asked, asked);
    EXPECT_EQ(viewLog.seen, seen);
}

TEST(ReplaceAll, CurrentTextReadsNulOutsideItself)
{
    // The text is made of two pieces read as one: position 2 is the last character of the first
    // piece and position 3 falls in the second.
    TReplaceText current("ab", "c");
    EXPECT_EQ(current.Length(), 3);
    EXPECT_EQ(current.At(2), 'b');
    EXPECT_EQ(current.At(3), 'c');
    EXPECT_EQ(current.At(0), '\0');
    EXPECT_EQ(current.At(4), '\0');
}

bool NoDigitAfterCurrent(void*, const TReplaceText& current, std::int32_t position)
{
    // "%1" is two characters long, so position + 2 is the character behind it. Behind the end At
    // gives NUL, which is below '0', so an occurrence at the end is accepted.
    const char after = current.At(position + 2);
    return after < '0' || after > '9';
}

// The filter reads the text it is shown, not s, so the result is built once
// however many occurrences are accepted.
TEST(ReplaceAll, TextFilterFormAllocatesAlikeForFewAndManyOccurrences)
{
    auto allocationsFor = [](int occurrences) {
        std::string text;
        for (int i = 0; i < occurrences; ++i)
            text += "%1 ";
        RefString s(text);
        const std::size_t before = test::AllocationCount();
        ReplaceAll(s, "%1", "ab", &NoDigitAfterCurrent, nullptr);
        const std::size_t counted = test::AllocationCount() - before;
        // "ab" is as long as "%1", so an unchanged size together with no '%' left shows that each
        // occurrence was replaced by text of the right length.
        EXPECT_EQ(s.size(), text.size());
        EXPECT_EQ(s.view().find('%'), std::string_view::npos);
        return counted;
    };
    EXPECT_EQ(allocationsFor(1000), allocationsFor(10));
}

struct FirstOnly {
    const RefString* live;
    std::size_t originalSize;
};

bool AcceptOnlyTheFirst(void* data, std::int32_t position)
{
    auto* filter = static_cast<FirstOnly*>(data);
    // What the filter reads must still be current: the one replacement made
    // the text a character longer.
    EXPECT_EQ(filter->live->size(), filter->originalSize + (position == 1 ? 0 : 1));
    return position == 1;
}

// A rejected occurrence leaves the text as it is, so the filter that reads s
// costs one copy after the accepted occurrence, not one at every later ask.
TEST(ReplaceAll, PlainFilterFormCopiesTheTextOnlyAfterAnAcceptedOccurrence)
{
    auto allocationsFor = [](int rejected) {
        std::string text = "%1";
        for (int i = 0; i < rejected; ++i)
            text += " %1";
        RefString s(text);
        FirstOnly filter { &s, text.size() };
        const std::size_t before = test::AllocationCount();
        ReplaceAll(s, "%1", "abc", &AcceptOnlyTheFirst, &filter);
        const std::size_t counted = test::AllocationCount() - before;
        EXPECT_EQ(s, "abc" + text.substr(2));
        return counted;
    };
    EXPECT_EQ(allocationsFor(1000), allocationsFor(10));
}

// A filter that reads s may also keep it: what it kept is the text of that
// moment, whatever becomes of s after.
struct KeptTexts {
    const RefString* live;
    // Holds RefString copies, not std::string ones, so a replacement that wrote into a buffer
    // still held here would alter what was kept.
    std::vector<RefString> kept;
};

bool KeepEveryText(void* data, std::int32_t)
{
    auto* keep = static_cast<KeptTexts*>(data);
    keep->kept.push_back(*keep->live);
    return true;
}

TEST(ReplaceAll, TextsAFilterKeptStayAsTheyWereWhenItWasAsked)
{
    // The replacements are as long as "xx", shorter, longer and empty, since the length decides
    // whether the text behind an occurrence has to move.
    for (std::string const repl : { "yy", "y", "yyy", "" }) {
        RefString s("xx-xx-xx");
        KeptTexts keep { &s, {} };
        ReplaceAll(s, "xx", repl, &KeepEveryText, &keep);
        EXPECT_EQ(s, repl + "-" + repl + "-" + repl) << repl;
        std::vector<std::string> kept;
        for (const RefString& text : keep.kept)
            kept.push_back(text.str());
        EXPECT_EQ(kept, (std::vector<std::string> { "xx-xx-xx", repl + "-xx-xx", repl + "-" + repl + "-xx" })) << repl;
    }
}

TEST(ReplaceAll, AFilteredReplacementThatLeavesNothingGivesTheEmptyText)
{
    RefString s("aaa");
    ReplaceAll(s, "a", "", &AcceptAll, nullptr);
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.RefCount(), 0u) << "the empty text holds no buffer";
}

// Accepting every occurrence changes the text where it stands: as many
// allocations for a thousand occurrences as for ten.
TEST(ReplaceAll, PlainFilterAcceptingEveryOccurrenceWorksOnOneCopy)
{
    // One replacement keeps the length of "%1" and the other shortens the text.
    for (std::string const repl : { "ab", "a" }) {
        auto allocationsFor = [&](int occurrences) {
            std::string text, expected;
            for (int i = 0; i < occurrences; ++i) {
                text += "%1 ";
                expected += repl + " ";
            }
            RefString s(text);
            const std::size_t before = test::AllocationCount();
            ReplaceAll(s, "%1", repl, &AcceptAll, nullptr);
            const std::size_t counted = test::AllocationCount() - before;
            EXPECT_EQ(s, expected);
            return counted;
        };
        EXPECT_EQ(allocationsFor(1000), allocationsFor(10)) << repl;
    }
}

TEST(ReplaceAll, SearchTextMayPointIntoTheTextItself)
{
    RefString s("abcabc");
    // The view points into the buffer of s, so it has to stay readable until the last match is
    // found, even though s changes during the call. Below, the replacement is such a view: "abc"
    // goes in for each "b", giving "a" + "abc" + "c" twice.
    std::string_view sub = s.view().substr(0, 3);
    ReplaceAll(s, sub, "x");
    EXPECT_EQ(s, "xx");

    RefString t("abcabc");
    std::string_view repl = t.view().substr(3, 3);
    ReplaceAll(t, "b", repl, &AcceptAll, nullptr);
    EXPECT_EQ(t, "aabccaabcc");
}

TEST(ReplaceAll, NoMatchKeepsTheSameBuffer)
{
    RefString s("unchanged");
    // Comparing the address, not the text, shows that a search without a match makes no copy.
    const char* buffer = s.c_str();
    ReplaceAll(s, "zz", "y");
    EXPECT_EQ(s.c_str(), buffer);
}

} // namespace
} // namespace kesto

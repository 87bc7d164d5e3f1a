/*
 * Pins down how a list of text lines behaves when it is filled, read back, edited and indexed, and
 * how a list is built with one number per line. Lines copies a list out through Count and Items,
 * so a test can compare the whole content with a vector. The split cases feed one parameterised
 * test, while the other tests build their own list step by step. Lists from MakeObjectList and
 * NewStrList belong to the caller, so they go straight into a unique_ptr.
 */
#include "platform/kol/StrList.h"
#include "runtime/ObjectList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kesto {
namespace {

using kol::TStrList;

std::vector<std::string> Lines(const TStrList& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list.Items(i));
    return lines;
}

struct SplitCase {
    std::string text;
    std::vector<std::string> lines;
};

class StrListSplitTest : public testing::TestWithParam<SplitCase> { };

TEST_P(StrListSplitTest, SplitsAtEveryKindOfLineBreak)
{
    TStrList list;
    // The list starts with a line and a value, so a SetText that added to the old content, or left
    // 9 behind as the first line's value, would fail.
    list.Add("stale", 9);
    list.SetText(GetParam().text);
    EXPECT_EQ(Lines(list), GetParam().lines);
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Objects(i), 0u);
}

// CR LF counts as one break, a lone CR or LF as one each, and LF CR as two, so "A\n\rB" has an
// empty line in the middle. A break ends a line rather than starting another: "A\r" is one line,
// and "\r\n" is one empty line where "" gives none.
INSTANTIATE_TEST_SUITE_P(Cases, StrListSplitTest,
    testing::Values(
        SplitCase { "", {} },
        SplitCase { "one", { "one" } },
        SplitCase { "A\r\nB", { "A", "B" } },
        SplitCase { "A\r\nB\r\n", { "A", "B" } },
        SplitCase { "A\nB\rC", { "A", "B", "C" } },
        SplitCase { "A\n\rB", { "A", "", "B" } },
        SplitCase { "\r\n", { "" } },
        SplitCase { "\r\n\r\n", { "", "" } },
        SplitCase { "A\r\r\nB", { "A", "", "B" } },
        SplitCase { "\nA", { "", "A" } },
        SplitCase { "A\r", { "A" } },
        SplitCase { std::string("a\0b", 3), { std::string("a\0b", 3) } }));

TEST(StrList, TextEndsEveryLineWithCrLf)
{
    TStrList list;
    EXPECT_EQ(list.Text(), "");
    list.Add("A");
    list.Add("");
    list.Add("B");
    EXPECT_EQ(list.Text(), "A\r\n\r\nB\r\n");

    TStrList copy;
    copy.SetText(list.Text());
    EXPECT_EQ(Lines(copy), Lines(list));
}

TEST(StrList, LinesCarryTheirValues)
{
    TStrList list;
    EXPECT_EQ(list.Add("a", 1), 0);
    EXPECT_EQ(list.Add("c", 3), 1);
    list.Insert(1, "b", 2);
    EXPECT_EQ(Lines(list), (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_EQ(list.Objects(1), 2u);
    EXPECT_EQ(list.Objects(2), 3u);

    list.Delete(0);
    EXPECT_EQ(list.Items(0), "b");
    EXPECT_EQ(list.Objects(0), 2u);
    list.SetItem(0, "B");
    list.SetObject(0, 0xFFFFFFFFu);
    EXPECT_EQ(list.Items(0), "B");
    EXPECT_EQ(list.Objects(0), 0xFFFFFFFFu);
    EXPECT_EQ(list.IndexOf("c"), 1);
    EXPECT_EQ(list.IndexOf("a"), -1);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StrList, IndexesOutsideTheListAreHarmless)
{
    TStrList list;
    list.Add("only", 4);
    for (int bad : { -1, 1, 1000, -2147483647 - 1 }) {
        EXPECT_EQ(list.Items(bad), "");
        EXPECT_EQ(list.Objects(bad), 0u);
        list.SetItem(bad, "x");
        list.SetObject(bad, 5);
        list.Delete(bad);
    }
    // With one line in the list, 5 and -1 lie outside it and insert nothing, while 1 equals the
    // count and so appends.
    list.Insert(5, "far");
    list.Insert(-1, "before");
    list.Insert(1, "end", 7);
    EXPECT_EQ(Lines(list), (std::vector<std::string> { "only", "end" }));
    EXPECT_EQ(list.Objects(0), 4u);
    EXPECT_EQ(list.Objects(1), 7u);
}

TEST(ObjectList, AttachesOneValuePerLine)
{
    const std::uint32_t values[] = { 5, 6 };
    std::unique_ptr<TStrList> list(MakeObjectList("A\r\nB", values));
    EXPECT_EQ(Lines(*list), (std::vector<std::string> { "A", "B" }));
    EXPECT_EQ(list->Objects(0), 5u);
    EXPECT_EQ(list->Objects(1), 6u);
}

TEST(ObjectList, LinesBeyondTheValuesGetZeroAndSpareValuesAreIgnored)
{
    const std::uint32_t one[] = { 11 };
    std::unique_ptr<TStrList> list(MakeObjectList("x\r\ny\r\nz\r\n", one));
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Objects(0), 11u);
    EXPECT_EQ(list->Objects(1), 0u);
    EXPECT_EQ(list->Objects(2), 0u);

    const std::uint32_t many[] = { 1, 2, 3 };
    std::unique_ptr<TStrList> empty(MakeObjectList("", many));
    EXPECT_EQ(empty->Count(), 0);

    std::unique_ptr<TStrList> fresh(NewStrList());
    EXPECT_EQ(fresh->Count(), 0);
}

} // namespace
} // namespace kesto

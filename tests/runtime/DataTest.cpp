/*
 * Checks the data record itself: what the Make functions write, how kinds are read, and how copies
 * share text. The constructor cases start from the record that Filled returns, so a field that was
 * wrongly cleared or wrongly kept shows up. The sharing tests compare allocation counts, buffer
 * addresses and reference counts, because equal text alone would not reveal a copy.
 */
#include "runtime/Data.h"
#include "runtime/Link.h"

#include "tests/runtime/AllocationCount.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kesto {
namespace {

using test::AllocationCount;

// A record with every field set to something a constructor must either
// overwrite or leave alone.
TData Filled()
{
    // Static, because the returned record keeps pointers to both after this function ends.
    static const TPointLink someLink {};
    static const TData someItem {};
    TData data;
    data.Kind = dkReal;
    data.IntValue = 99;
    data.StrValue = "kept text";
    data.RealValue = 2.5;
    data.NextLink = &someLink;
    data.NextData = &someItem;
    return data;
}

// Holds the expected state after the call. A case that does not write a field lists the value from
// Filled, 99 or "kept text".
struct ConstructorCase {
    const char* name;
    std::function<void(TData&)> make;
    std::uint8_t kind;
    std::int32_t intValue;
    std::string strValue;
};

class ConstructorTest : public testing::TestWithParam<ConstructorCase> { };

// RealValue is not written by these constructors, so 2.5 survives, while both pointers must be
// null or the new value would drag along an old chain.
TEST_P(ConstructorTest, SetsItsFieldsClearsTheReferencesKeepsTheRest)
{
    TData data = Filled();
    GetParam().make(data);
    EXPECT_EQ(data.Kind, GetParam().kind);
    EXPECT_EQ(data.IntValue, GetParam().intValue);
    EXPECT_EQ(data.StrValue, GetParam().strValue);
    EXPECT_EQ(data.RealValue, 2.5);
    EXPECT_EQ(data.NextLink, nullptr);
    EXPECT_EQ(data.NextData, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConstructorTest,
    testing::Values(
        ConstructorCase { "Null", [](TData& d) { MakeNull(d); }, dkNull, 99, "kept text" },
        ConstructorCase { "Integer", [](TData& d) { MakeInteger(d, -5); }, dkInteger, -5, "kept text" },
        ConstructorCase { "Text", [](TData& d) { MakeText(d, "new"); }, dkString, 99, "new" },
        ConstructorCase { "TextFirst", [](TData& d) { MakeText("first", d); }, dkString, 99, "first" },
        ConstructorCase { "EmptyText", [](TData& d) { MakeText(d, ""); }, dkString, 99, "" }),
    [](const auto& info) { return std::string(info.param.name); });

// The old text stays in StrValue, so the conversions have to go by Kind and not by which field is
// filled.
TEST(Data, IntegerOverATextConvertsAsTheInteger)
{
    TData data;
    MakeText(data, "text");
    MakeInteger(data, 12);
    EXPECT_EQ(data.StrValue, "text");
    EXPECT_EQ(ToText(data), "12");
    EXPECT_EQ(ToInteger(data), 12);
}

TEST(Data, FreshRecordAndEmptyDataAreNull)
{
    TData fresh;
    EXPECT_TRUE(IsNull(fresh));
    EXPECT_TRUE(fresh.StrValue.empty());
    EXPECT_EQ(fresh.NextLink, nullptr);
    EXPECT_EQ(fresh.NextData, nullptr);
    EXPECT_TRUE(IsNull(EmptyData));
    EXPECT_EQ(ValueText(EmptyData), "NULL");
}

TEST(Data, KindOfReturnsTheMarkAndIsNullOnlyCodeZero)
{
    TData data;
    // The mark is a bit on top of the kind, giving 0x81 for an integer. A marked null is therefore
    // not zero and does not count as null.
    data.Kind = dkInteger | ForwardMark;
    EXPECT_EQ(KindOf(data), 0x81);
    EXPECT_FALSE(IsNull(data));
    data.Kind = dkNull | ForwardMark;
    EXPECT_FALSE(IsNull(data));
    data.Kind = dkBreak;
    EXPECT_FALSE(IsNull(data));
}

TEST(Data, CopySharesTheTextAndAllocatesNothing)
{
    TData big;
    MakeText(big, std::string(1 << 20, 'a'));
    // Taken after the text is built, so its own allocation is not counted.
    std::size_t before = AllocationCount();
    TData copy = big;
    TData assigned;
    assigned = copy;
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(assigned.StrValue.view().data(), big.StrValue.view().data());
    // The three holders are big, copy and assigned.
    EXPECT_EQ(big.StrValue.RefCount(), 3u);
}

TEST(Data, ToTextOfAStringSharesItsText)
{
    TData data;
    MakeText(data, "shared");
    std::size_t before = AllocationCount();
    RefString text = ToText(data);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(text.view().data(), data.StrValue.view().data());
}

TEST(Data, OverwritingReleasesTheOldText)
{
    RefString text("held");
    TData data;
    MakeText(data, text);
    // One reference is held by the local and one by the record. Overwriting the record must drop
    // the second, or the text would leak.
    EXPECT_EQ(text.RefCount(), 2u);
    MakeText(data, "other");
    EXPECT_EQ(text.RefCount(), 1u);
}

} // namespace
} // namespace kesto

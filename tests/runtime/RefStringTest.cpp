#include "runtime/RefString.h"

#include "tests/runtime/AllocationCount.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace kesto {
namespace {

using test::AllocationCount;

TEST(RefString, EmptyTextAllocatesNothing)
{
    std::size_t before = AllocationCount();
    RefString fromNothing;
    RefString fromEmptyView { std::string_view() };
    RefString fromEmptyLiteral { "" };
    RefString fromNullPointer { static_cast<const char*>(nullptr) };
    RefString copy = fromEmptyLiteral;
    EXPECT_EQ(AllocationCount(), before);

    for (const RefString* s : { &fromNothing, &fromEmptyView, &fromEmptyLiteral, &fromNullPointer, &copy }) {
        EXPECT_TRUE(s->empty());
        EXPECT_EQ(s->size(), 0u);
        EXPECT_STREQ(s->c_str(), "");
        EXPECT_EQ(s->RefCount(), 0u);
    }
}

TEST(RefString, CopiesShareTheBufferWithoutAllocating)
{
    RefString original(std::string(1 << 20, 'x'));
    std::size_t before = AllocationCount();
    RefString copy = original;
    RefString assigned;
    assigned = copy;
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(copy.view().data(), original.view().data());
    EXPECT_EQ(assigned.view().data(), original.view().data());
    EXPECT_EQ(original.RefCount(), 3u);
}

TEST(RefString, ReleasingCopiesLeavesTheOthersIntact)
{
    RefString kept;
    {
        RefString first("shared text");
        RefString second = first;
        kept = second;
        EXPECT_EQ(kept.RefCount(), 3u);
    }
    EXPECT_EQ(kept.RefCount(), 1u);
    EXPECT_EQ(kept, "shared text");
}

TEST(RefString, MoveTakesTheBufferAndEmptiesTheSource)
{
    RefString source("moved");
    const char* buffer = source.c_str();
    RefString target(std::move(source));
    EXPECT_EQ(target.c_str(), buffer);
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(target.RefCount(), 1u);

    RefString other("old");
    other = std::move(target);
    EXPECT_EQ(other.c_str(), buffer);
    EXPECT_EQ(other.RefCount(), 1u);
}

TEST(RefString, SelfAssignmentKeepsTheText)
{
    RefString s("self");
    RefString& alias = s;
    s = alias;
    EXPECT_EQ(s, "self");
    EXPECT_EQ(s.RefCount(), 1u);
    s = std::move(alias);
    EXPECT_EQ(s, "self");
}

TEST(RefString, KeepsEmbeddedNulsAndTerminates)
{
    std::string withNul("a\0b", 3);
    RefString s(withNul);
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s.view(), std::string_view(withNul));
    EXPECT_EQ(s.c_str()[3], '\0');
    EXPECT_EQ(s.str(), withNul);
}

TEST(RefString, ComparesByContent)
{
    RefString a("text");
    RefString b(std::string("text"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, std::string_view("text"));
    EXPECT_EQ(a, "text");
    EXPECT_EQ(a, std::string("text"));
    EXPECT_FALSE(a == "tex");
    EXPECT_FALSE(a == RefString());
    EXPECT_EQ(RefString(), "");
    EXPECT_EQ(RefString("x") + "yz", "xyz");
    EXPECT_EQ(RefString() + "", "");
}

TEST(RefString, KeepsUtf8BytesAsTheyAre)
{
    RefString s("Сделано");
    EXPECT_EQ(s.size(), std::string_view("Сделано").size());
    EXPECT_EQ(s, "Сделано");
}

} // namespace
} // namespace kesto

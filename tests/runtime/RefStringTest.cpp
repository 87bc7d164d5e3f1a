/*
 * Checks a string type whose copies share one counted buffer. Copying, assigning and moving are
 * judged by allocation counts, buffer addresses and RefCount, since the text would look the same
 * after a real copy. The rest covers the content: empty text, embedded NULs, comparison and raw
 * bytes.
 */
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
    // Nothing between the two counts may allocate, so the checks that might do so come afterwards.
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
        // Empty text has no buffer to count, so the result is 0 even though a copy exists. c_str
        // still has to return a valid empty string.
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

// The buffer belongs to whichever holders remain. Here first and second go away at the end of the
// block, and the count falls from 3 to 1 without freeing the text.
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
    // The target already holds "old", which has to be let go, while the moved buffer keeps its
    // address and its count of 1.
    other = std::move(target);
    EXPECT_EQ(other.c_str(), buffer);
    EXPECT_EQ(other.RefCount(), 1u);
}

// If assignment released the old buffer before taking the new one, the single reference would drop
// to zero and the text would be freed while still needed.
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
    // The length is given because the literal would otherwise end at the first NUL and leave just
    // "a".
    std::string withNul("a\0b", 3);
    RefString s(withNul);
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s.view(), std::string_view(withNul));
    EXPECT_EQ(s.c_str()[3], '\0');
    EXPECT_EQ(s.str(), withNul);
}

TEST(RefString, ComparesByContent)
{
    // The two strings are built separately, so equality has to come from the characters and not
    // from a shared buffer.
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
    // Spelled out byte by byte, so a text that went through any conversion
    // (to UTF-16, a locale, a code page) and back shows: seven Cyrillic
    // letters of two bytes each, then bytes that are no valid UTF-8 at all.
    std::string const bytes = "\xD0\xA1\xD0\xB4\xD0\xB5\xD0\xBB\xD0\xB0\xD0\xBD\xD0\xBE" "\xFF\xC0\x80";
    RefString s(bytes);
    // Seven letters of two bytes make 14, and the three stray bytes bring it to 17. The byte at
    // index 14 is therefore the first stray one, and the terminator sits at index 17.
    ASSERT_EQ(s.size(), 17u);
    EXPECT_EQ(s.view(), bytes);
    EXPECT_EQ(s, "Сделано\xFF\xC0\x80");
    EXPECT_EQ(static_cast<unsigned char>(s.c_str()[14]), 0xFFu);
    EXPECT_EQ(s.c_str()[17], '\0');
}

} // namespace
} // namespace kesto

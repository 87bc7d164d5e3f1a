/*
 * Fills templates through doString: %1, %2 and so on take the values of the data points, %%
 * becomes a single percent sign, and the text goes out through onString. Points take effect in
 * order, so a value may bring in a placeholder that a later point fills. Linked points are read
 * through their var point, and unlinked ones draw items from the incoming value. Most tests build
 * a fixture from a template and a list of points, fire one value and compare the recorded text or
 * LastResult, which is set even when nothing is fired.
 */
#include "components/logic/ksFormatStr.h"
#include "tests/logic/LogicProbes.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace kesto {
namespace {

using probes::Recorder;
using probes::Source;

// One data point: unset (the incoming value feeds it) or linked to a var
// point yielding the given value.
using Point = std::optional<TData>;

Point unset()
{
    return std::nullopt;
}

// Takes a C string, which ends at the first zero character. Text holding one has to go to TextData
// as a std::string, as the marker case does.
Point text(char const* s)
{
    return probes::TextData(s);
}

struct FormatCase {
    char const* name;
    std::string templateText;
    // Counted from 0 while placeholders count from 1: points[0] fills %1.
    std::vector<Point> points;
    // Items of the incoming value; none gives a NULL incoming value.
    std::vector<std::string> incoming;
    std::string expected;
};

void PrintTo(FormatCase const& c, std::ostream* os)
{
    *os << c.name;
}


// The formatter, its data points' var points and the receiver of onString.
class FormatFixture {
public:
    // The links made here hold the addresses of this object's own members, so a fixture must stay
    // where it was built; a copy would still be wired to the first one.
    FormatFixture(std::string const& templateText, std::vector<Point> const& points)
    {
        // The count comes first because it creates the entries of Str that the loop links.
        formatter.SetDataCount(static_cast<std::int32_t>(points.size()));
        formatter.Template = templateText;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // An unset point gets no source, so indexes into sources count linked points only and
            // can differ from those of Str.
            if (!points[i])
                continue;
            auto& source = sources.emplace_back(*points[i]);
            MakeLink<&Source::read>(0, formatter.Str[i], &source);
        }
        MakeLink<&Recorder::doRecord>(0, formatter.onString, &out);
    }

    // The link's index reaches doString as its second argument, which is how a test asks for
    // SilentIndex. The value is passed by reference, so the caller can check what is left in it.
    void fire(TData& value, std::uint16_t index = 0)
    {
        TPointLink toFormatter;
        MakeLink<&TKSFormatStr::doString>(index, toFormatter, &formatter);
        FireData(toFormatter, value);
    }

    TKSFormatStr formatter;
    // A deque keeps the sources where the links point while more are added.
    std::deque<Source> sources;
    Recorder out;
};

class FormatStrFillTest : public probes::DispatchOnTest, public ::testing::WithParamInterface<FormatCase> { };

TEST_P(FormatStrFillTest, FiresTheFilledTemplate)
{
    auto const& c = GetParam();
    FormatFixture f(c.templateText, c.points);
    // Has to outlive the fire: the value's copy of the first item points into it for the rest.
    probes::Chain chain(c.incoming);
    TData value = chain.head();

    f.fire(value);

    ASSERT_EQ(f.out.got.size(), 1u);
    EXPECT_EQ(f.out.got[0].kind, dkString);
    EXPECT_EQ(f.out.got[0].text, c.expected);
    EXPECT_EQ(f.out.got[0].next, nullptr);
    EXPECT_EQ(f.formatter.LastResult(), c.expected);
}

// A linked NULL counts as a value and gives "[]", while a linked break counts as none and lets the
// incoming "in" through. A placeholder without a point stays as written, so with two points "%1
// %3" becomes "a %3".
INSTANTIATE_TEST_SUITE_P(Basics, FormatStrFillTest,
    ::testing::Values(
        FormatCase { "IncomingAndLinkedInteger", "%1 %2", { unset(), probes::IntegerData(5) }, { "Add str demo" }, "Add str demo 5" },
        FormatCase { "NullIncomingGivesEmpty", "%1 %2", { unset(), probes::IntegerData(5) }, {}, " 5" },
        FormatCase { "NoDataPointsOnlyUnescapes", "a%%b%1", {}, { "unused" }, "a%b%1" },
        FormatCase { "PlaceholderAtTheVeryEnd", "x%1", { text("y") }, {}, "xy" },
        FormatCase { "EveryOccurrenceFilled", "%1-%1", { text("7") }, {}, "7-7" },
        FormatCase { "EmptyTemplate", "", { text("y") }, {}, "" },
        FormatCase { "RealInItsTextForm", "[%1]", { probes::RealData(0.5) }, {}, "[0.5]" },
        FormatCase { "LinkedNullIsEmptyNotTheIncoming", "[%1]", { TData {} }, { "in" }, "[]" },
        FormatCase { "LinkedBreakFallsBackToIncoming", "[%1]", { probes::BreakData() }, { "in" }, "[in]" },
        FormatCase { "PlaceholderAboveDataCountStays", "%1 %3", { text("a"), text("b") }, {}, "a %3" }),
    [](auto const& info) { return std::string(info.param.name); });

// Percent signs pair up from the left: in "%%%1" the first two give a literal sign and the rest is
// %1, hence "%X". Pairs inside a value are not unescaped, so "a%%b" stays, yet the second sign of
// "%%2" can still start a placeholder for point 2, giving "%Z". The characters 1 and 0 are
// markers: the first vanishes and the second comes out as a percent sign. The literal is split
// after \x01 because b would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(Escapes, FormatStrFillTest,
    ::testing::Values(
        FormatCase { "EscapedPercentBeforeNumberIsLiteral", "%%1", { text("X") }, {}, "%1" },
        FormatCase { "ThreePercentSignsGiveTwo", "%%%", {}, {}, "%%" },
        FormatCase { "OddPercentBeforePlaceholder", "%%%1", { text("X") }, {}, "%X" },
        FormatCase { "DoubledPercentInValueStays", "%1", { text("a%%b") }, {}, "a%%b" },
        FormatCase { "DoubledPercentInValueFilledByLaterStep", "%1", { text("%%2"), text("Z") }, {}, "%Z" },
        FormatCase { "MarkersInTheTemplate", std::string("a\x01" "b") + '\0' + "c", {}, {}, "ab%c" },
        FormatCase { "MarkersInAValue", "%1", { probes::TextData(std::string("p\x01q") + '\0') }, {}, "pq%" }),
    [](auto const& info) { return std::string(info.param.name); });

// A placeholder is left alone when a template digit follows it, so %1 does not eat the front of
// %10. A digit brought in by a value does not count: in "%2%1" with "7" and "B", the 7 lands right
// behind %2, and the result is still "B7".
INSTANTIATE_TEST_SUITE_P(DigitFilter, FormatStrFillTest,
    ::testing::Values(
        FormatCase { "TenthPointFillsPercentTen", "%10|%1",
            { text("v1"), text("v2"), text("v3"), text("v4"), text("v5"), text("v6"), text("v7"), text("v8"),
                text("v9"), text("v10") },
            {}, "v10|v1" },
        FormatCase { "PercentOneDoesNotMatchFrontOfPercentTen", "%10 %1", { text("A") }, {}, "%10 A" },
        FormatCase { "PercentOneBeforeAnyDigitStays", "%12 %1x", { text("A") }, {}, "%12 Ax" },
        FormatCase { "ValueStartingWithDigitAfterPlaceholder", "%2%1", { text("7"), text("B") }, {}, "B7" },
        FormatCase { "ValueOfDigitsBetweenPlaceholders", "%1%2", { text("3"), text("4") }, {}, "34" },
        // The digit after a later occurrence is read where the earlier
        // replacements have moved it, whether they lengthened or shortened the text.
        FormatCase { "DigitReadBehindALongerValue", "%1%10", { text("xyz") }, {}, "xyz%10" },
        FormatCase { "DigitReadBehindAnEmptyValue", "%1%1", { text("") }, {}, "" }),
    [](auto const& info) { return std::string(info.param.name); });

// Each point gets one turn. Point 1 puts in "<%2>" and point 2 then fills it, but a %1 that
// arrives with point 1 or point 2 comes too late and stays.
INSTANTIATE_TEST_SUITE_P(ValuesHoldingPlaceholders, FormatStrFillTest,
    ::testing::Values(
        FormatCase { "LaterPlaceholderInValueIsFilled", "%1", { text("<%2>"), text("two") }, {}, "<two>" },
        FormatCase { "EarlierPlaceholderInValueStays", "%2", { text("one"), text("<%1>") }, {}, "<%1>" },
        FormatCase { "OwnPlaceholderInValueStays", "%1", { text("<%1>") }, {}, "<%1>" }),
    [](auto const& info) { return std::string(info.param.name); });

// Each unset point takes one item whether or not its placeholder occurs: for "%2" the first point
// uses up "a" and the second fills in "b". Linked points take none, and once the items run out the
// text is empty.
INSTANTIATE_TEST_SUITE_P(MultiItemIncoming, FormatStrFillTest,
    ::testing::Values(
        FormatCase { "UnsetPointsTakeItemsInOrder", "%1-%2-%3", { unset(), text("S"), unset() }, { "a", "b", "c" }, "a-S-b" },
        FormatCase { "AbsentPlaceholderStillConsumes", "%2", { unset(), unset() }, { "a", "b" }, "b" },
        FormatCase { "ItemsRunOut", "%1|%2|%3", { unset(), unset(), unset() }, { "a", "b" }, "a|b|" }),
    [](auto const& info) { return std::string(info.param.name); });

class FormatStrTest : public probes::DispatchOnTest { };

TEST_F(FormatStrTest, SilentIndexReadsEveryPointConsumesButFiresNothing)
{
    // Only the middle point is linked, so it is the single entry in sources. Its placeholder is
    // missing from the template, yet it must still be read once.
    FormatFixture f("%1", { unset(), text("unused"), unset() });
    probes::Chain chain({ "a", "b", "c" });
    TData value = chain.head();

    f.fire(value, TKSFormatStr::SilentIndex);

    EXPECT_TRUE(f.out.got.empty());
    ASSERT_EQ(f.sources.size(), 1u);
    EXPECT_EQ(f.sources[0].reads, 1);
    // Two unset points took "a" and "b"; what is left is the last item.
    EXPECT_EQ(value.Kind, dkString);
    EXPECT_EQ(value.StrValue, "c");
    EXPECT_EQ(value.NextData, nullptr);
    EXPECT_EQ(f.formatter.LastResult(), "a");
}

TEST_F(FormatStrTest, OtherIndexesFire)
{
    for (std::uint16_t index : { 0, 1, 3, 0xFFFF }) {
        // A new fixture for each index, so the one recorded text can only come from that index.
        FormatFixture f("%1!", { text("x") });
        TData value;
        f.fire(value, index);
        EXPECT_EQ(f.out.texts(), std::vector<std::string> { "x!" }) << "index " << index;
    }
}

TEST_F(FormatStrTest, NoDataPointsLeaveTheIncomingValueUnread)
{
    FormatFixture f("%%", {});
    f.formatter.onString = EmptyLink;
    probes::Chain chain({ "a", "b" });
    TData value = chain.head();

    f.fire(value, TKSFormatStr::SilentIndex);

    // With no points nothing draws on the input, so "a" is still in front and still chained to
    // "b".
    EXPECT_EQ(value.StrValue, "a");
    EXPECT_NE(value.NextData, nullptr);
    EXPECT_EQ(f.formatter.LastResult(), "%");
}

TEST_F(FormatStrTest, WithoutAReceiverTheCallerKeepsTheTextUnmarked)
{
    FormatFixture f("<%1>", { unset() });
    f.formatter.onString = EmptyLink;
    // An integer taken by an unset point goes in as its text, so 12 turns into "<12>" and the kind
    // changes to string.
    TData value = probes::IntegerData(12);

    f.fire(value);

    EXPECT_EQ(value.Kind, dkString);
    EXPECT_EQ(value.StrValue, "<12>");
}

TEST_F(FormatStrTest, ForwardsInsteadOfNestingADispatch)
{
    FormatFixture f("%1", { text("x") });
    probes::DepthMeter meter;
    TData value;
    f.fire(value);

    EXPECT_EQ(meter.maxDepth(), 1);
    EXPECT_EQ(f.out.texts(), std::vector<std::string> { "x" });
}

TEST_F(FormatStrTest, NegativeDataCountGivesNoDataPoints)
{
    TKSFormatStr formatter;
    // Grows to three first, so the negative count has entries to remove.
    formatter.SetDataCount(3);
    formatter.SetDataCount(-4);
    formatter.Template = "%1%%";
    EXPECT_EQ(formatter.DataCount, 0);
    EXPECT_TRUE(formatter.Str.empty());

    TData value = probes::TextData("in");
    formatter.doString(value, TKSFormatStr::SilentIndex);
    EXPECT_EQ(formatter.LastResult(), "%1%");
    EXPECT_EQ(value.StrValue, "in");
}

TEST_F(FormatStrTest, ValuesNestingPlaceholdersDeeplyNeedNoDeepStack)
{
    // Each value holds the placeholder of the next, 100,000 deep: a fill
    // that recursed once per level would run out of stack long before the end.
    constexpr int Depth = 100'000;
    std::vector<Point> points;
    points.reserve(Depth);
    // Point i holds "<%" and the number i + 1. With a depth of 3 the values are "<%2", "<%3" and
    // "end", which build up to "<<end|%".
    for (int i = 1; i < Depth; ++i)
        points.push_back(probes::TextData("<%" + std::to_string(i + 1)));
    points.push_back(text("end"));
    FormatFixture f("%1|%%", points);
    TData value;

    // Nothing is fired with this index, so the text is read from LastResult.
    f.fire(value, TKSFormatStr::SilentIndex);

    std::string const expected = std::string(Depth - 1, '<') + "end|%";
    EXPECT_EQ(f.formatter.LastResult(), expected);
}

TEST_F(FormatStrTest, VarPointCallingBackIntoTheFormatterDoesNotSpoilTheOuterText)
{
    // Calling back is not meant to be done, but it must stay harmless.
    TKSFormatStr formatter;
    struct Reentrant {
        TKSFormatStr* formatter = nullptr;
        int depth = 0;
        void read(TData& data, std::uint16_t)
        {
            // The inner fill reads the same point and comes back here with depth 2, which skips
            // the call; without this test the two would call each other without end.
            if (++depth == 1) {
                TData inner;
                // Silent, so the recorder sees only the outer text.
                formatter->doString(inner, TKSFormatStr::SilentIndex);
            }
            MakeText(data, "r");
        }
    } reentrant { &formatter };
    formatter.SetDataCount(1);
    formatter.Template = "<%1>";
    MakeLink<&Reentrant::read>(0, formatter.Str[0], &reentrant);
    Recorder out;
    MakeLink<&Recorder::doRecord>(0, formatter.onString, &out);

    TPointLink toFormatter;
    MakeLink<&TKSFormatStr::doString>(0, toFormatter, &formatter);
    FireNull(toFormatter);

    // Exactly one text, with a single pair of brackets: the inner fill neither fired nor left its
    // own result in the outer one.
    EXPECT_EQ(out.texts(), std::vector<std::string> { "<r>" });
}

} // namespace
} // namespace kesto

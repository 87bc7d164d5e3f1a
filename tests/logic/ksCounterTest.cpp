/*
 * Sends pulses to a counter's doNext through real links and checks the value that comes out of
 * onCount, the one left in Value and the one Count offers. The parameterised cases build a fresh
 * counter each time and cover the bounds, odd steps and 32-bit wrap-around. The single tests share
 * a counter with a maximum of 100 and look at reading back, at the caller's own value and at
 * dispatch depth. The base fixture switches dispatch on before each test, so the pulses get
 * through.
 */
#include "components/logic/ksCounter.h"
#include "tests/logic/LogicProbes.h"

#include <gtest/gtest.h>

#include <limits>

namespace kesto {
namespace {

using probes::Recorder;

constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();
// Down is just one non-zero direction: a case below expects 255 to count down as well.
constexpr std::uint8_t Up = 0;
constexpr std::uint8_t Down = 1;

struct StepCase {
    char const* name;
    std::int32_t value, min, max, step;
    std::uint8_t direction;
    // One entry per pulse, so its length also sets how often the counter is stepped. It must not
    // be empty, because the test reads its last entry.
    std::vector<std::int32_t> expected;
};

void PrintTo(StepCase const& c, std::ostream* os)
{
    *os << c.name;
}


class CounterStepTest : public probes::DispatchOnTest, public ::testing::WithParamInterface<StepCase> { };

TEST_P(CounterStepTest, StepsAndFiresEachNewValue)
{
    auto const& c = GetParam();
    TKSCounter counter;
    counter.Value = c.value;
    counter.Min = c.min;
    counter.Max = c.max;
    counter.Step = c.step;
    counter.Direction = c.direction;
    Recorder out;
    MakeLink<&Recorder::doRecord>(0, counter.onCount, &out);
    TPointLink toCounter;
    MakeLink<&TKSCounter::doNext>(0, toCounter, &counter);

    for (std::size_t i = 0; i < c.expected.size(); ++i)
        FireNull(toCounter);

    ASSERT_EQ(out.got.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(out.got[i].kind, dkInteger) << "step " << i;
        EXPECT_EQ(out.got[i].integer, c.expected[i]) << "step " << i;
    }
    EXPECT_EQ(counter.Value, c.expected.back());
}

// A step past the bound lands on the opposite bound and drops the excess: 90 + 30 = 120 is above
// 100, so the next value is 0, not 20. With Min 10 above Max 5, counting up goes 5, then 6 is too
// high and gives 10, then 11 is too high and gives 10 again.
INSTANTIATE_TEST_SUITE_P(Bounds, CounterStepTest,
    ::testing::Values(
        StepCase { "ReachingMaxExactlyKeepsIt", 98, 0, 100, 1, Up, { 99, 100, 0, 1 } },
        StepCase { "ReachingMinExactlyKeepsIt", 2, 0, 100, 1, Down, { 1, 0, 100, 99 } },
        StepCase { "PastMaxJumpsToMinWithoutRemainder", 0, 0, 100, 30, Up, { 30, 60, 90, 0, 30 } },
        StepCase { "DownFromMinJumpsToMax", 0, 0, 100, 1, Down, { 100, 99 } },
        StepCase { "AnyNonZeroDirectionCountsDown", 50, 0, 100, 10, 255, { 40, 30 } },
        StepCase { "StartBelowMinIsNotPulledIn", -5, 0, 100, 1, Up, { -4, -3, -2 } },
        StepCase { "OnlyTheBoundAheadIsTested", 0, 0, 100, -1, Up, { -1, -2 } },
        StepCase { "StepZeroUpStillFires", 7, 0, 100, 0, Up, { 7, 7 } },
        StepCase { "StepZeroDownStillFires", 7, 0, 100, 0, Down, { 7, 7 } },
        StepCase { "MinAboveMaxSticksAtMin", 0, 10, 5, 1, Up, { 1, 2, 3, 4, 5, 10, 10, 10 } },
        StepCase { "MinAboveMaxDown", 20, 10, 5, 5, Down, { 15, 10, 5, 5 } }),
    [](auto const& info) { return std::string(info.param.name); });

// Stepping wraps modulo 2^32 and the wrapped value is compared like any
// other: these overflow signed 32-bit arithmetic.
INSTANTIATE_TEST_SUITE_P(Wrap, CounterStepTest,
    ::testing::Values(
        StepCase { "UpPastHighestWrapsToLowest", Highest - 1, Lowest, Highest, 1, Up, { Highest, Lowest, Lowest + 1 } },
        StepCase { "WrappedValueIsNotAboveMax", Highest, 0, 100, 1, Up, { Lowest, Lowest + 1 } },
        StepCase { "DownPastLowestWrapsToHighest", Lowest, Lowest, Highest, 1, Down, { Highest, Highest - 1 } },
        StepCase { "WrappedDownValueIsNotBelowMin", Lowest, 0, 100, 1, Down, { Highest, Highest - 1 } },
        StepCase { "LargeStepWrapsNegative", Highest, 0, Highest, Highest, Up, { -2, Highest - 2, -4 } },
        StepCase { "SubtractingLowest", 0, Lowest, Highest, Lowest, Down, { Lowest, 0, Lowest } }),
    [](auto const& info) { return std::string(info.param.name); });

class CounterTest : public probes::DispatchOnTest {
protected:
    CounterTest()
    {
        // Min, Direction and Value keep their initial values, and the full run below depends on
        // them: it expects 1 after the first pulse and 0 after passing 100.
        counter.Max = 100;
        counter.Step = 1;
        MakeLink<&TKSCounter::doNext>(0, toCounter, &counter);
        MakeLink<&TKSCounter::Count>(0, toCount, &counter);
    }

    TKSCounter counter;
    TPointLink toCounter;
    TPointLink toCount;
};

TEST_F(CounterTest, FullRunUpToMaxThenBackToMin)
{
    std::vector<std::int32_t> seen;
    // The first 100 pulses climb from 1 to 100, so seen[i] is i + 1; the 101st would make 101 and
    // goes back to 0.
    for (int i = 0; i < 101; ++i) {
        FireNull(toCounter);
        seen.push_back(PullPlainInteger(toCount));
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[99], 100);
    EXPECT_EQ(seen[100], 0);
}

TEST_F(CounterTest, CountOffersTheLastValueWithoutStepping)
{
    counter.Value = 41;
    FireNull(toCounter);

    EXPECT_EQ(PullPlainInteger(toCount), 42);
    EXPECT_EQ(PullPlainInteger(toCount), 42);
    EXPECT_EQ(counter.Value, 42);

    // Whatever the reader's value held before, Count makes it an Integer.
    TData reader = probes::TextData("old");
    // Any non-null address would do here: it lets the last check show that Count clears the chain
    // pointer.
    reader.NextData = &EmptyData;
    counter.Count(reader, 0);
    EXPECT_EQ(reader.Kind, dkInteger);
    EXPECT_EQ(reader.IntValue, 42);
    EXPECT_EQ(reader.NextData, nullptr);
}

TEST_F(CounterTest, IncomingValueIsIgnoredAndUnsetOutputLeavesTheCallerTheNewValue)
{
    counter.Value = 9;
    // The items differ from 9 and 10, so a counter that took its value from the input would show
    // up.
    probes::Chain chain({ "50", "60" });
    TData value = chain.head();
    FireData(toCounter, value);

    EXPECT_EQ(counter.Value, 10);
    EXPECT_EQ(value.Kind, dkInteger);
    EXPECT_EQ(value.IntValue, 10);
    EXPECT_EQ(value.NextData, nullptr);
}

TEST_F(CounterTest, ForwardsInsteadOfNestingADispatch)
{
    Recorder out;
    MakeLink<&Recorder::doRecord>(0, counter.onCount, &out);

    probes::DepthMeter meter;
    FireNull(toCounter);

    // The one level is the FireNull above. Firing onCount from inside doNext would make it 2.
    EXPECT_EQ(meter.maxDepth(), 1);
    ASSERT_EQ(out.got.size(), 1u);
    EXPECT_EQ(out.got[0].integer, 1);
}

} // namespace
} // namespace kesto

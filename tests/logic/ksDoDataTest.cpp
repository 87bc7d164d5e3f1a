/*
 * Triggers a data holder through doData and checks what it fires from onEventData: the value read
 * through Data, or DefaultData when that read gives none. The table pairs kinds of source with
 * defaults and triggers each holder twice. The single tests cover chained items, a missing
 * receiver and dispatch depth. Throughout, the incoming value is a mere trigger, and its content
 * must not reach the output.
 */
#include "components/logic/ksDoData.h"
#include "tests/logic/LogicProbes.h"

#include <gtest/gtest.h>

#include <optional>

namespace kesto {
namespace {

using probes::Recorder;
using probes::Source;

// What the data point is linked to: nothing, or a var point yielding a value.
struct DoDataCase {
    char const* name;
    // No value here leaves Data unlinked, while an empty TData links it to a var point that yields
    // NULL. The two differ once there is a default: the first gives the default, the second gives
    // NULL.
    std::optional<TData> source;
    TData defaultData;
    std::uint8_t expectedKind;
    std::string expectedText;
};

void PrintTo(DoDataCase const& c, std::ostream* os)
{
    *os << c.name;
}


class DoDataReadTest : public probes::DispatchOnTest, public ::testing::WithParamInterface<DoDataCase> { };

TEST_P(DoDataReadTest, FiresWhatTheDataPointYieldsElseTheDefaultNeverTheIncomingValue)
{
    auto const& c = GetParam();
    TKSDoData holder;
    holder.DefaultData = c.defaultData;
    // Built even when Data stays unlinked, so the read count can be checked as 0 in those cases
    // too.
    Source source(c.source.value_or(TData {}));
    if (c.source)
        MakeLink<&Source::read>(0, holder.Data, &source);
    Recorder out;
    MakeLink<&Recorder::doRecord>(0, holder.onEventData, &out);
    TPointLink toHolder;
    MakeLink<&TKSDoData::doData>(0, toHolder, &holder);

    // Twice: the default must survive being fired, and the read is made anew.
    FireText(toHolder, "incoming");
    // A second trigger of another kind: neither "incoming" nor "99" is an expected text in the
    // table, so a leak of either would fail.
    FireInteger(toHolder, 99);

    ASSERT_EQ(out.got.size(), 2u);
    for (auto const& r : out.got) {
        EXPECT_EQ(r.kind, c.expectedKind);
        EXPECT_EQ(r.text, c.expectedText);
    }
    EXPECT_EQ(source.reads, c.source ? 2 : 0);
}

// Texts are compared as the recorder converts them, so the linked integer 7 is expected as "7"
// with kind dkInteger.
INSTANTIATE_TEST_SUITE_P(Sources, DoDataReadTest,
    ::testing::Values(
        DoDataCase { "UnsetNoDefault", std::nullopt, TData {}, dkNull, "" },
        DoDataCase { "UnsetStringDefault", std::nullopt, probes::TextData("held"), dkString, "held" },
        DoDataCase { "LinkedInteger", probes::IntegerData(7), probes::TextData("held"), dkInteger, "7" },
        DoDataCase { "LinkedBreakFallsBackToDefault", probes::BreakData(), probes::TextData("held"), dkString, "held" },
        DoDataCase { "LinkedBreakNoDefault", probes::BreakData(), TData {}, dkNull, "" },
        // A var point that yields NULL has given a value: the default is not taken.
        DoDataCase { "LinkedNullBeatsDefault", TData {}, probes::TextData("held"), dkNull, "" }),
    [](auto const& info) { return std::string(info.param.name); });

class DoDataTest : public probes::DispatchOnTest {
protected:
    DoDataTest() { MakeLink<&TKSDoData::doData>(0, toHolder, &holder); }

    TKSDoData holder;
    TPointLink toHolder;
};

TEST_F(DoDataTest, OnlyTheFirstItemOfALinkedValueIsPassedOn)
{
    probes::Chain chain({ "first", "second" });
    // The copy of the head still points at "second" inside the chain, so the null next pointer
    // checked below has to come from the holder.
    Source source(chain.head());
    MakeLink<&Source::read>(0, holder.Data, &source);
    Recorder out;
    MakeLink<&Recorder::doRecord>(0, holder.onEventData, &out);

    FireNull(toHolder);

    ASSERT_EQ(out.got.size(), 1u);
    EXPECT_EQ(out.got[0].text, "first");
    EXPECT_EQ(out.got[0].next, nullptr);
}

TEST_F(DoDataTest, IncomingItemsAreDiscardedNotFedToTheRead)
{
    // With Data unset and no default, the read would take the incoming
    // value; it must find it already emptied.
    probes::Chain chain({ "a", "b" });
    Recorder out;
    MakeLink<&Recorder::doRecord>(0, holder.onEventData, &out);

    TData value = chain.head();
    FireData(toHolder, value);

    ASSERT_EQ(out.got.size(), 1u);
    // A read that fell back to the incoming value would record "a" as a string here.
    EXPECT_EQ(out.got[0].kind, dkNull);
    EXPECT_EQ(out.got[0].next, nullptr);
}

TEST_F(DoDataTest, WithoutAReceiverTheCallerKeepsTheResultUnmarked)
{
    holder.DefaultData = probes::TextData("held");

    // Starts as an integer, so both the kind and the content must change for the checks to pass.
    TData value = probes::IntegerData(5);
    FireData(toHolder, value);

    EXPECT_EQ(value.Kind, dkString);
    EXPECT_EQ(value.StrValue, "held");
    EXPECT_EQ(value.NextData, nullptr);
    // The caller gets a copy: firing must leave the stored default intact for the next trigger.
    EXPECT_EQ(holder.DefaultData.StrValue, "held");
}

TEST_F(DoDataTest, ForwardsInsteadOfNestingADispatch)
{
    Recorder out;
    MakeLink<&Recorder::doRecord>(0, holder.onEventData, &out);
    holder.DefaultData = probes::IntegerData(1);

    probes::DepthMeter meter;
    FireNull(toHolder);

    // Only the FireNull above may count. A nested fire of onEventData from within doData would
    // raise this to 2.
    EXPECT_EQ(meter.maxDepth(), 1);
    ASSERT_EQ(out.got.size(), 1u);
    EXPECT_EQ(out.got[0].integer, 1);
}

} // namespace
} // namespace kesto

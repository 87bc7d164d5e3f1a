/*
 * Checks how the hub passes one incoming event on to its outputs: in index order, each with the
 * value as it came in, even when a receiver interferes. A test sizes the outputs with SetOutCount,
 * binds receivers to slots of onEvent and fires a value into doEvent through a link. Some
 * receivers only record what reaches them, while others change their data, resize the hub or
 * switch dispatch off in the middle of the fan-out. Sizing has to come before linking, because the
 * links live in the array that SetOutCount resizes.
 */
#include "components/logic/ksHub.h"
#include "tests/logic/LogicProbes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kesto {
namespace {

using probes::Chain;
using probes::Recorder;
using probes::Scribbler;

class HubTest : public probes::DispatchOnTest {
protected:
    // Enters the hub through a link instead of calling doEvent directly, so the hub already runs
    // inside a dispatch; the depth of 2 expected further down counts this outer level.
    void fire(TData& value)
    {
        TPointLink toHub;
        MakeLink<&TKSHub::doEvent>(0, toHub, &hub);
        FireData(toHub, value);
    }

    TKSHub hub;
    // Shared by the recorders that are given its address, so entries from different receivers form
    // one sequence and their relative order can be compared.
    std::vector<std::string> log;
};

TEST_F(HubTest, FiresEveryOutputInOrderEachChainFinishedBeforeTheNext)
{
    // onEvent1 leads through a forwarding receiver to "deep"; "deep" must
    // have run before onEvent2 fires at all.
    Scribbler scribbler;
    Recorder deep("deep", &log), second("second", &log), third("third", &log);
    hub.SetOutCount(3);
    MakeLink<&Scribbler::doScribble>(0, hub.onEvent[0], &scribbler);
    MakeLink<&Recorder::doRecord>(0, scribbler.onOut, &deep);
    MakeLink<&Recorder::doRecord>(0, hub.onEvent[1], &second);
    MakeLink<&Recorder::doRecord>(0, hub.onEvent[2], &third);

    TData value = probes::TextData("Add");
    fire(value);

    // The order is depth first: a hub that queued its outputs could log "second:Add" ahead of
    // "deep:scribbled".
    EXPECT_EQ(log, (std::vector<std::string> { "deep:scribbled", "second:Add", "third:Add" }));
}

TEST_F(HubTest, ReceiversCannotDisturbEachOthersCopyNorTheCaller)
{
    // The first receiver forwards a different value; the second consumes
    // its copy item by item. Neither may reach the third or the caller.
    Scribbler scribbler;
    Recorder afterScribble, consumer, last;
    hub.SetOutCount(3);
    MakeLink<&Scribbler::doScribble>(0, hub.onEvent[0], &scribbler);
    MakeLink<&Recorder::doRecord>(0, scribbler.onOut, &afterScribble);

    struct Consumer {
        std::vector<std::string> items;
        void doConsume(TData& data, std::uint16_t)
        {
            // Each pull takes the current item and moves data on, so two pulls on the chain a, b
            // give "a" and then "b".
            items.push_back(PullText(data, EmptyLink, RefString()).str());
            items.push_back(PullText(data, EmptyLink, RefString()).str());
        }
    } consume;
    MakeLink<&Consumer::doConsume>(0, hub.onEvent[1], &consume);
    MakeLink<&Recorder::doRecord>(0, hub.onEvent[2], &last);

    Chain chain({ "a", "b" });
    TData value = chain.head();
    // Kept for a comparison by address: the copies must point to this very item, not to another
    // one with equal text.
    TData const* const secondItem = value.NextData;
    fire(value);

    EXPECT_EQ(afterScribble.texts(), std::vector<std::string> { "scribbled" });
    EXPECT_EQ(consume.items, (std::vector<std::string> { "a", "b" }));
    ASSERT_EQ(last.got.size(), 1u);
    EXPECT_EQ(last.got[0].kind, dkString);
    EXPECT_EQ(last.got[0].text, "a");
    // The copy carries the whole value, further items included.
    EXPECT_EQ(last.got[0].next, secondItem);

    EXPECT_EQ(value.Kind, dkString);
    EXPECT_EQ(value.StrValue, "a");
    EXPECT_EQ(value.NextData, secondItem);
}

// What the first receiver does to its copy, field by field, down to fields
// the Kind does not use; the second must still get every field as it came in.
struct ChangeCase {
    char const* name;
    // A plain function pointer, so the lambdas in the case list must not capture anything.
    void (*change)(TData& data);
};

// googletest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the bytes of the struct.
void PrintTo(ChangeCase const& c, std::ostream* os)
{
    *os << c.name;
}

// These two live at namespace scope because the captureless lambdas below store their addresses in
// the data, and the addresses must stay valid for as long as the tests run.
TData const FarItem = probes::TextData("far");
TPointLink const SomeLink {};

class HubCopyTest : public probes::DispatchOnTest, public ::testing::WithParamInterface<ChangeCase> { };

TEST_P(HubCopyTest, NextReceiverGetsEveryFieldAsItCameIn)
{
    struct Changer {
        void (*change)(TData& data);
        void doChange(TData& data, std::uint16_t) { change(data); }
    } changer { GetParam().change };
    // Copies the whole TData during the call, so what output 2 does afterwards cannot alter what
    // was seen. A copy shares the string buffer, which the buffer check below relies on.
    struct Snapshot {
        std::vector<TData> seen;
        void doTake(TData& data, std::uint16_t) { seen.push_back(data); }
    } snapshot;
    TKSHub hub;
    hub.SetOutCount(3);
    MakeLink<&Changer::doChange>(0, hub.onEvent[0], &changer);
    MakeLink<&Snapshot::doTake>(0, hub.onEvent[1], &snapshot);
    // The same change runs again on the last output; if the last receiver were handed the caller's
    // own value instead of a copy, the checks on value would show it.
    MakeLink<&Changer::doChange>(0, hub.onEvent[2], &changer);

    TData value = probes::TextData("in");
    // A text value does not use these two fields, but they get known contents so that a change
    // shows: 5 turns into 6, and 0.0 into -0.0.
    value.IntValue = 5;
    value.RealValue = 0.0;
    TData const original = value;
    TPointLink toHub;
    MakeLink<&TKSHub::doEvent>(0, toHub, &hub);
    FireData(toHub, value);

    ASSERT_EQ(snapshot.seen.size(), 1u);
    for (TData const* got : { &snapshot.seen[0], &value }) {
        EXPECT_EQ(got->Kind, original.Kind);
        EXPECT_EQ(got->IntValue, original.IntValue);
        // Equal text is not enough here: the TextOfEqualContent case puts "in" into a new buffer,
        // which a comparison by content would take for unchanged.
        EXPECT_TRUE(got->StrValue.SharesBufferWith(original.StrValue));
        // 0.0 == -0.0 is true, so only the sign bit tells the two apart.
        EXPECT_FALSE(std::signbit(got->RealValue));
        EXPECT_EQ(got->NextLink, original.NextLink);
        EXPECT_EQ(got->NextData, original.NextData);
    }
}

// Each case except "Nothing" touches a single field, so a failing test names the field that
// leaked. The names become part of the test names, where googletest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Fields, HubCopyTest,
    ::testing::Values(
        ChangeCase { "Kind", [](TData& d) { d.Kind = dkBreak; } },
        ChangeCase { "UnusedInteger", [](TData& d) { d.IntValue = 6; } },
        ChangeCase { "TextOfEqualContent", [](TData& d) { d.StrValue = RefString(std::string("in")); } },
        ChangeCase { "UnusedRealToMinusZero", [](TData& d) { d.RealValue = -0.0; } },
        ChangeCase { "NextLink", [](TData& d) { d.NextLink = &SomeLink; } },
        ChangeCase { "NextData", [](TData& d) { d.NextData = &FarItem; } },
        ChangeCase { "Nothing", [](TData&) {} }),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(HubTest, UnsetOutputIsSkippedAndTheNextStillGetsTheValue)
{
    Recorder first, third;
    hub.SetOutCount(3);
    // Slot 1 stays unlinked between two linked ones, so a hub that stopped at the first unset
    // output would leave third empty.
    MakeLink<&Recorder::doRecord>(0, hub.onEvent[0], &first);
    MakeLink<&Recorder::doRecord>(0, hub.onEvent[2], &third);

    TData value = probes::IntegerData(42);
    fire(value);

    ASSERT_EQ(third.got.size(), 1u);
    EXPECT_EQ(third.got[0].kind, dkInteger);
    EXPECT_EQ(third.got[0].integer, 42);
    EXPECT_EQ(first.got.size(), 1u);
}

TEST_F(HubTest, FiresByNestedDispatchSoEachOutputIsAChainOfItsOwn)
{
    Recorder a, b;
    hub.SetOutCount(2);
    MakeLink<&Recorder::doRecord>(0, hub.onEvent[0], &a);
    MakeLink<&Recorder::doRecord>(0, hub.onEvent[1], &b);

    probes::DepthMeter meter;
    TData value = probes::TextData("x");
    fire(value);

    // Firing into the hub is level 1 and the hub firing an output is level 2. The second output
    // stays at 2 as well, because the first one's dispatch has ended by then.
    EXPECT_EQ(meter.maxDepth(), 2);
    EXPECT_EQ(a.got.size() + b.got.size(), 2u);
}

TEST_F(HubTest, LinkIndexIsIgnoredAndReceiversSeeTheirOwnLinkIndex)
{
    Recorder r;
    hub.SetOutCount(1);
    // The two indexes are far apart on purpose: 7 belongs to the output link and must reach the
    // recorder, while 500 arrives at the hub and would be out of range for one output if it were
    // used to pick a slot.
    MakeLink<&Recorder::doRecord>(7, hub.onEvent[0], &r);

    TPointLink toHub;
    MakeLink<&TKSHub::doEvent>(500, toHub, &hub);
    FireText(toHub, "t");

    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0].index, 7);
    EXPECT_EQ(r.got[0].text, "t");
}

TEST_F(HubTest, ShrinkingToZeroOutputsDropsEarlierLinks)
{
    Recorder r;
    hub.SetOutCount(2);
    MakeLink<&Recorder::doRecord>(0, hub.onEvent[0], &r);
    hub.SetOutCount(0);

    TData value = probes::TextData("x");
    fire(value);

    EXPECT_TRUE(r.got.empty());
    EXPECT_TRUE(hub.onEvent.empty());
}

TEST_F(HubTest, ReceiverThatShrinksTheHubMidFanOutEndsItSafely)
{
    // Outputs beyond the new count must not fire, and nothing may index past
    // the shrunk array (the address sanitizer watches the freed storage).
    struct Shrinker {
        TKSHub* hub = nullptr;
        int calls = 0;
        void doShrink(TData&, std::uint16_t)
        {
            ++calls;
            hub->SetOutCount(1);
            // Lowering the count may leave the capacity as it was; this asks the container to give
            // the storage back, so that a stale reference held by the running fan-out would point
            // to freed memory.
            hub->onEvent.shrink_to_fit();
        }
    } shrinker { &hub };
    Recorder later;
    hub.SetOutCount(3);
    // The shrinker sits on output 0, the one that survives a count of 1, while outputs 1 and 2
    // disappear during its call. Both of those lead to later, so a stray call from either shows
    // there.
    MakeLink<&Shrinker::doShrink>(0, hub.onEvent[0], &shrinker);
    MakeLink<&Recorder::doRecord>(0, hub.onEvent[1], &later);
    MakeLink<&Recorder::doRecord>(0, hub.onEvent[2], &later);

    TData value = probes::TextData("x");
    fire(value);

    EXPECT_EQ(shrinker.calls, 1);
    EXPECT_TRUE(later.got.empty());
}

TEST_F(HubTest, ReceiverThatGrowsTheHubMidFanOutLeavesTheRestFiringFromTheNewLinks)
{
    // Growing moves every link to new storage: the outputs already linked
    // still fire, once each and with the value that came in, and the new
    // unset ones are skipped (the address sanitizer watches the old storage).
    struct Grower {
        TKSHub* hub = nullptr;
        int calls = 0;
        void doGrow(TData& data, std::uint16_t)
        {
            ++calls;
            // Overwrites its own copy before the links move, so the two "later:x" entries also
            // prove that the value is handed out afresh after the growth.
            MakeInteger(data, 99);
            hub->SetOutCount(TKSHub::MaxOutCount);
        }
    } grower { &hub };
    Recorder later("later", &log);
    hub.SetOutCount(3);
    MakeLink<&Grower::doGrow>(0, hub.onEvent[0], &grower);
    MakeLink<&Recorder::doRecord>(0, hub.onEvent[1], &later);
    MakeLink<&Recorder::doRecord>(0, hub.onEvent[2], &later);
    // Only compared as an address after firing and never dereferenced, since the growth may free
    // what it points to.
    TPointLink const* const before = hub.onEvent.data();

    TData value = probes::TextData("x");
    fire(value);

    EXPECT_NE(hub.onEvent.data(), before) << "the links did not move; the test shows nothing";
    EXPECT_EQ(grower.calls, 1);
    EXPECT_EQ(log, (std::vector<std::string> { "later:x", "later:x" }));
    EXPECT_EQ(hub.OutCount, TKSHub::MaxOutCount);
}

TEST_F(HubTest, ReceiverThatSwitchesDispatchOffEndsTheFanOut)
{
    // The form's close handling switches dispatch off inside a chain; no
    // later output may be called after that.
    struct Closer {
        int calls = 0;
        void doClose(TData&, std::uint16_t)
        {
            ++calls;
            DispatchOff();
        }
    } closer;
    Recorder later;
    hub.SetOutCount(3);
    MakeLink<&Recorder::doRecord>(0, hub.onEvent[0], &later);
    MakeLink<&Closer::doClose>(0, hub.onEvent[1], &closer);
    MakeLink<&Recorder::doRecord>(0, hub.onEvent[2], &later);

    TData value = probes::TextData("x");
    fire(value);

    EXPECT_EQ(closer.calls, 1);
    // The same recorder stands before and after the closer, so a single "x" means that output 0
    // fired and output 2 did not.
    EXPECT_EQ(later.texts(), std::vector<std::string> { "x" });
}

struct OutCountCase {
    // An int, so that requests outside the range of a byte reach SetOutCount unchanged.
    int requested;
    std::uint8_t expected;
};

void PrintTo(OutCountCase const& c, std::ostream* os)
{
    *os << c.requested;
}

class HubOutCountTest : public ::testing::TestWithParam<OutCountCase> { };

TEST_P(HubOutCountTest, SizesTheOutputsWithinOneByte)
{
    TKSHub hub;
    hub.SetOutCount(GetParam().requested);
    EXPECT_EQ(hub.OutCount, GetParam().expected);
    EXPECT_EQ(hub.onEvent.size(), GetParam().expected);
    for (auto const& link : hub.onEvent)
        EXPECT_FALSE(link.IsSet());
}

// 255 is the largest count that fits. Merely cut to a byte, 256 would become 0, 100000 would
// become 160 and -1 would become 255; the hub has to clamp instead, to 255, 255 and 0.
INSTANTIATE_TEST_SUITE_P(Counts, HubOutCountTest,
    ::testing::Values(OutCountCase { 0, 0 }, OutCountCase { 3, 3 }, OutCountCase { 255, 255 },
        OutCountCase { 256, 255 }, OutCountCase { 100000, 255 }, OutCountCase { -1, 0 }));

} // namespace
} // namespace kesto

/*
 * Drives links from end to end: a Fire call sends a value to a work point, a Forward call inside
 * that point names the next link, and a Pull call asks a var point for a value. Forward calls just
 * mark the record and store the next link, and the dispatcher follows the mark after the point
 * returns, so a chain runs as a loop. Pull calls do not follow marks. Probe records what arrived,
 * and Nesting shows how deep the calls went. Dispatch has to be switched on first, which the
 * fixture does for each test.
 */
#include "runtime/Dispatch.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

namespace kesto {
namespace {

// Counts how deeply work points are nested, so a test can tell a forwarding
// loop from recursion.
struct Nesting {
    // Shared by all work points in the program, so the fixture sets both back to zero before a
    // test. They are plain ints, and a test that fires from another thread must join it before
    // reading them.
    static inline int depth = 0;
    static inline int deepest = 0;
    Nesting()
    {
        ++depth;
        deepest = std::max(deepest, depth);
    }
    ~Nesting() { --depth; }
};

struct Call {
    std::string value;
    std::uint16_t index;
    bool operator==(const Call&) const = default;
};

// Lets a failed comparison of call lists print values and indexes in readable form.
std::ostream& operator<<(std::ostream& out, const Call& call)
{
    return out << "{" << call.value << ", " << call.index << "}";
}

// A component with one work point, one var point and one event point. What
// the point does with the value is up to the test.
struct Probe {
    TPointLink onOut;
    std::vector<Call> calls;
    std::function<void(Probe&, TData&)> action;

    // The value is logged before the action runs, so calls shows what arrived and not what the
    // action made of it. Text is logged through ValueText and keeps its quotes: "t" is text, while
    // 10 without quotes is an integer. With no action set the record is left as it came.
    void doWork(TData& data, std::uint16_t index)
    {
        Nesting nesting;
        calls.push_back({ ValueText(data).str(), index });
        if (action)
            action(*this, data);
    }
};

class Dispatch : public testing::Test {
protected:
    // Dispatch is a global setting, so it is switched on here and off again in TearDown to keep
    // one test from affecting the next.
    void SetUp() override
    {
        DispatchOn();
        Nesting::depth = 0;
        Nesting::deepest = 0;
    }
    void TearDown() override { DispatchOff(); }

    // The link stores the address of the probe, so the probe must outlive it.
    static TPointLink LinkTo(Probe& probe, std::uint16_t index = 0)
    {
        TPointLink link;
        MakeLink<&Probe::doWork>(index, link, &probe);
        return link;
    }
};

TEST_F(Dispatch, ZeroedLinkIsUnsetAndMakeLinkSetsIt)
{
    TPointLink link;
    EXPECT_FALSE(link.IsSet());
    EXPECT_FALSE(EmptyLink.IsSet());
    Probe probe;
    MakeLink<&Probe::doWork>(7, link, &probe);
    EXPECT_TRUE(link.IsSet());
    EXPECT_EQ(link.Target, &probe);
    EXPECT_EQ(link.Index, 7);
    EXPECT_EQ(link.Reserved, 0u);
}

// Padding comes first in Derived, so the Probe part does not start at the address of the whole
// object. A link that stored the unadjusted address would run doWork on the padding, and the call
// would not land in derived.calls.
TEST_F(Dispatch, MakeLinkAdjustsTheTargetToTheMembersClass)
{
    struct Padding {
        virtual ~Padding() = default;
        double pad[3] {};
    };
    struct Derived : Padding, Probe { };
    Derived derived;
    TPointLink link;
    MakeLink<&Probe::doWork>(0, link, &derived);
    FireInteger(link, 4);
    ASSERT_EQ(derived.calls.size(), 1u);
    EXPECT_EQ(derived.calls[0].value, "4");
}

// Since C++17 noexcept is part of a function's type, and const is too, so MakeLink has to accept
// four distinct member pointer types. The log is mutable, though the const points here write to
// the record instead.
TEST_F(Dispatch, ConstAndNoexceptPointsLinkToo)
{
    struct Points {
        mutable std::string log;
        // Appended piece by piece: "p" + std::to_string trips a false
        // -Wrestrict of GCC 12 at -O3.
        void plain(TData&, std::uint16_t index)
        {
            log += 'p';
            log += std::to_string(index);
        }
        void sealed(TData&, std::uint16_t index) noexcept
        {
            log += 'n';
            log += std::to_string(index);
        }
        void offered(TData& data, std::uint16_t) const { MakeInteger(data, 12); }
        void offeredSealed(TData& data, std::uint16_t) const noexcept { MakeInteger(data, 13); }
    };
    Points points;
    TPointLink link;
    MakeLink<&Points::plain>(1, link, &points);
    FireNull(link);
    MakeLink<&Points::sealed>(2, link, &points);
    FireNull(link);
    EXPECT_EQ(points.log, "p1n2");
    MakeLink<&Points::offered>(0, link, &points);
    EXPECT_EQ(PullPlainInteger(link), 12);
    MakeLink<&Points::offeredSealed>(0, link, &points);
    EXPECT_EQ(PullPlainInteger(link), 13);
}

// With dispatch off, a set link still counts as set. A read through it gives an empty result and
// does not go on to the default or the incoming value, so the text is empty and not "x".
TEST_F(Dispatch, OffDropsFiresAndReadsOfSetLinks)
{
    Probe probe;
    probe.action = [](Probe&, TData& data) { MakeText(data, "offered"); };
    TPointLink link = LinkTo(probe);
    DispatchOff();

    FireText(link, "lost");
    FireInteger(link, 1);
    FireNull(link);
    TData incoming;
    MakeText(incoming, "in");
    EXPECT_EQ(PullText(incoming, link, "x"), "");
    EXPECT_EQ(PullInteger(incoming, link, 5), 0);
    EXPECT_TRUE(IsNull(PullData(incoming, link, &incoming)));
    EXPECT_EQ(PullPlainInteger(link), 0);
    EXPECT_TRUE(probe.calls.empty());
    // The reads above must not have consumed the incoming value either.
    EXPECT_EQ(incoming.StrValue, "in");

    // An unset data point falls back to the default even with dispatch off.
    EXPECT_EQ(PullText(incoming, EmptyLink, "x"), "x");

    DispatchOn();
    FireText(link, "heard");
    EXPECT_EQ(probe.calls, (std::vector<Call> { { "\"heard\"", 0 } }));
}

// At namespace scope because DispatchEvent takes a plain function, which has no object to keep a
// count in.
int installedCalls = 0;

void CountingDispatcher(const TPointLink&, TData&)
{
    ++installedCalls;
}

TEST_F(Dispatch, AnyInstalledProcedureReceivesEveryFire)
{
    Probe probe;
    TPointLink link = LinkTo(probe);
    installedCalls = 0;
    // Replaces the dispatcher that SetUp switched on. The Fire operations go through this one
    // pointer, so five fires give five counts and the probe hears nothing.
    DispatchEvent = &CountingDispatcher;
    TData value;
    FireData(link, value);
    FireCopy(link, value);
    FireInteger(link, 1);
    FireText(link, "t");
    FireNull(link);
    EXPECT_EQ(installedCalls, 5);
    EXPECT_TRUE(probe.calls.empty());
}

// The four fires use different kinds in a row, so a value left over from an earlier fire would
// show in the log.
TEST_F(Dispatch, FireOperationsDeliverFreshValues)
{
    Probe probe;
    TPointLink link = LinkTo(probe);
    TData original;
    MakeReal(original, 0.5);
    FireCopy(link, original);
    FireInteger(link, -3);
    FireText(link, "t");
    FireNull(link);
    EXPECT_EQ(probe.calls,
        (std::vector<Call> { { "0.5", 0 }, { "-3", 0 }, { "\"t\"", 0 }, { "NULL", 0 } }));
}

// The action overwrites the record it is given. After FireCopy the caller still has "mine",
// because the point worked on a copy; after FireData the caller sees 99. Callers that want a
// result back need FireData.
TEST_F(Dispatch, FireDataSharesTheCallersValueAndFireCopyDoesNot)
{
    Probe probe;
    probe.action = [](Probe&, TData& data) { MakeInteger(data, 99); };
    TPointLink link = LinkTo(probe);

    TData value;
    MakeText(value, "mine");
    FireCopy(link, value);
    EXPECT_EQ(value.Kind, dkString);
    EXPECT_EQ(value.StrValue, "mine");

    FireData(link, value);
    EXPECT_EQ(value.Kind, dkInteger);
    EXPECT_EQ(value.IntValue, 99);
}

TEST_F(Dispatch, UnsetLinksAreSkipped)
{
    TData value;
    MakeInteger(value, 1);
    FireData(EmptyLink, value);
    FireText(EmptyLink, "x");
    EXPECT_EQ(value.Kind, dkInteger);
    EXPECT_EQ(value.IntValue, 1);
}

// One fire and four reads make five calls, and each must arrive with the index 3 stored in the
// link.
TEST_F(Dispatch, IndexTravelsWithEveryFireAndRead)
{
    Probe probe;
    probe.action = [](Probe&, TData& data) { MakeInteger(data, 8); };
    TPointLink link = LinkTo(probe, 3);
    FireNull(link);
    TData incoming;
    PullText(incoming, link, "");
    PullInteger(incoming, link, 0);
    PullData(incoming, link, nullptr);
    PullPlainInteger(link);
    ASSERT_EQ(probe.calls.size(), 5u);
    for (const Call& call : probe.calls)
        EXPECT_EQ(call.index, 3);
}

// The point leaves the kind as 0x81. The dispatcher clears the mark before it finds that onOut is
// unset, so the caller gets a plain dkInteger with the value 5. NextLink is not reset and still
// points at onOut.
TEST_F(Dispatch, ForwardToAnUnsetLinkStopsWithTheMarkCleared)
{
    Probe probe;
    probe.action = [](Probe& self, TData& data) { ForwardInteger(data, self.onOut, 5); };
    TPointLink link = LinkTo(probe);
    TData value;
    MakeText(value, "start");
    FireData(link, value);
    EXPECT_EQ(value.Kind, dkInteger);
    EXPECT_EQ(value.IntValue, 5);
    EXPECT_EQ(value.NextLink, &probe.onOut);
}

// The value 10 reaches a with index 0 and b with index 1, then b replaces it and c gets "from b"
// with index 2. A deepest level of 1 proves that each point had returned before the next one
// started.
TEST_F(Dispatch, ForwardingChainRunsInOneLoop)
{
    Probe a, b, c;
    a.onOut = LinkTo(b, 1);
    b.onOut = LinkTo(c, 2);
    a.action = [](Probe& self, TData& data) { ForwardSame(data, self.onOut); };
    b.action = [](Probe& self, TData& data) { ForwardText(data, self.onOut, "from b"); };
    FireInteger(LinkTo(a), 10);

    EXPECT_EQ(a.calls, (std::vector<Call> { { "10", 0 } }));
    EXPECT_EQ(b.calls, (std::vector<Call> { { "10", 1 } }));
    EXPECT_EQ(c.calls, (std::vector<Call> { { "\"from b\"", 2 } }));
    EXPECT_EQ(Nesting::deepest, 1);
}

// No dispatcher runs here, so the mark stays visible in Kind. ForwardSame keeps the next item,
// ForwardInteger and ForwardText drop it, and ForwardCopy takes over the one from its source.
TEST_F(Dispatch, ForwardOperationsSetValueMarkAndNextLink)
{
    static const TData item {};
    TData data;
    MakeText(data, "old");
    data.NextData = &item;
    TPointLink own;

    ForwardSame(data, own);
    EXPECT_EQ(data.Kind, dkString | ForwardMark);
    EXPECT_EQ(data.NextLink, &own);
    EXPECT_EQ(data.NextData, &item);

    ForwardInteger(data, own, 5);
    EXPECT_EQ(data.Kind, 0x81);
    EXPECT_EQ(data.IntValue, 5);
    EXPECT_EQ(data.NextData, nullptr);

    // Set again because ForwardInteger has just cleared it; otherwise the check after ForwardText
    // would prove nothing.
    data.NextData = &item;
    ForwardText(data, own, "s");
    EXPECT_EQ(data.Kind, 0x82);
    EXPECT_EQ(data.StrValue, "s");
    EXPECT_EQ(data.NextData, nullptr);

    TData source;
    MakeReal(source, 1.5);
    source.NextData = &item;
    ForwardCopy(data, own, source);
    EXPECT_EQ(data.Kind, dkReal | ForwardMark);
    EXPECT_EQ(data.RealValue, 1.5);
    EXPECT_EQ(data.NextData, &item);
    EXPECT_EQ(data.NextLink, &own);
}

// The mark has to be set as a bit and not added or toggled. Toggling it on 0x86 or on an already
// marked integer would remove it and end the chain. Two Forward calls in one action still give b a
// single call, since they write to the same record.
TEST_F(Dispatch, ForwardingAValueThatIsAlreadyMarkedStillForwards)
{
    Probe a, b;
    a.onOut = LinkTo(b);
    a.action = [](Probe& self, TData& data) {
        TData marked;
        MakeInteger(marked, 6);
        marked.Kind |= ForwardMark;
        ForwardCopy(data, self.onOut, marked);
        ForwardSame(data, self.onOut);
    };
    FireNull(LinkTo(a));
    EXPECT_EQ(b.calls, (std::vector<Call> { { "6", 0 } }));
}

// MakeInteger clears NextLink, so the mark set afterwards leads nowhere. The dispatcher has to
// cope with the null pointer and still hand back an unmarked kind.
TEST_F(Dispatch, MarkWithoutNextLinkEndsTheChain)
{
    Probe probe;
    probe.action = [](Probe&, TData& data) {
        MakeInteger(data, 2);
        data.Kind |= ForwardMark;
    };
    TData value;
    FireData(LinkTo(probe), value);
    EXPECT_EQ(value.Kind, dkInteger);
}

// Firing inside a work point starts a second chain with its own record, so the text written by
// inner does not disturb the 7 held by outer. This is real recursion, and the deepest level is 2,
// unlike the forwarding tests.
TEST_F(Dispatch, NestedFiringKeepsEachChainsValue)
{
    Probe outer, inner;
    outer.onOut = LinkTo(inner);
    inner.action = [](Probe&, TData& data) { MakeText(data, "inner changed its own"); };
    outer.action = [](Probe& self, TData& data) {
        FireText(self.onOut, "nested");
        EXPECT_EQ(ValueText(data), "7");
        ForwardSame(data, EmptyLink);
    };
    TData value;
    MakeInteger(value, 7);
    FireData(LinkTo(outer), value);
    EXPECT_EQ(inner.calls, (std::vector<Call> { { "\"nested\"", 0 } }));
    EXPECT_EQ(value.Kind, dkInteger);
    EXPECT_EQ(Nesting::deepest, 2);
}

// A read returns what the var point left, so the result keeps the mark as 0x81 and the bystander
// is not called.
TEST_F(Dispatch, ReadsDoNotFollowForwardingMarks)
{
    Probe varPoint, bystander;
    varPoint.onOut = LinkTo(bystander);
    varPoint.action = [](Probe& self, TData& data) { ForwardInteger(data, self.onOut, 5); };
    TData incoming;
    TData result = PullData(incoming, LinkTo(varPoint), nullptr);
    EXPECT_EQ(result.Kind, 0x81);
    EXPECT_TRUE(bystander.calls.empty());
}

// --- reading data points -------------------------------------------------

enum class Source { Unset, Silent, Break, Value };

// Describes one mix of link, default and incoming value. An empty defaultText or a zero
// defaultInteger means that there is no default. The consumes field tells whether the read is
// expected to take the incoming item.
struct PullCase {
    const char* name;
    Source source;
    std::string defaultText;
    std::int32_t defaultInteger;
    bool incomingIsNull;
    std::string expectText;
    std::int32_t expectInteger;
    bool consumes;
};

class Pull : public Dispatch, public testing::WithParamInterface<PullCase> {
protected:
    // Silent leaves the probe without an action, so it is called but writes nothing. This differs
    // from Break, where the point declines and the read moves on to the default. The probe is a
    // fixture member so that the returned link stays valid.
    TPointLink SourceLink()
    {
        switch (GetParam().source) {
        case Source::Unset:
            return {};
        case Source::Silent:
            break;
        case Source::Break:
            m_var.action = [](Probe&, TData& data) { data.Kind = dkBreak; };
            break;
        case Source::Value:
            m_var.action = [](Probe&, TData& data) { MakeText(data, "31"); };
            break;
        }
        return LinkTo(m_var);
    }

    // The text "42" serves both reads: it comes back as it is from PullText and converts to 42 in
    // PullInteger.
    TData Incoming()
    {
        TData incoming;
        if (!GetParam().incomingIsNull)
            MakeText(incoming, "42");
        return incoming;
    }

private:
    Probe m_var;
};

TEST_P(Pull, TextRanksLinkThenDefaultThenIncoming)
{
    TData incoming = Incoming();
    bool wasNull = IsNull(incoming);
    EXPECT_EQ(PullText(incoming, SourceLink(), GetParam().defaultText), GetParam().expectText);
    // An incoming value that was null beforehand is null afterwards too, so consumption can be
    // seen only when it started out with a value.
    EXPECT_EQ(IsNull(incoming), wasNull || GetParam().consumes);
}

TEST_P(Pull, IntegerRanksLinkThenDefaultThenIncoming)
{
    TData incoming = Incoming();
    bool wasNull = IsNull(incoming);
    EXPECT_EQ(PullInteger(incoming, SourceLink(), GetParam().defaultInteger), GetParam().expectInteger);
    EXPECT_EQ(IsNull(incoming), wasNull || GetParam().consumes);
}

// The order can be followed through the numbers: 31 comes from the link, 9 or "d" from the default
// and 42 from the incoming value. A silent var point yields an empty value and stops there, so
// neither the default nor the 42 is used.
INSTANTIATE_TEST_SUITE_P(Cases, Pull,
    testing::Values(
        PullCase { "LinkedValueWins", Source::Value, "d", 9, false, "31", 31, false },
        PullCase { "SilentVarPointIsAnEmptyValue", Source::Silent, "d", 9, false, "", 0, false },
        PullCase { "BreakFallsBackToTheDefault", Source::Break, "d", 9, false, "d", 9, false },
        PullCase { "BreakWithoutDefaultTakesIncoming", Source::Break, "", 0, false, "42", 42, true },
        PullCase { "UnsetTakesTheDefault", Source::Unset, "d", 9, false, "d", 9, false },
        PullCase { "UnsetWithoutDefaultTakesIncoming", Source::Unset, "", 0, false, "42", 42, true },
        PullCase { "NothingAtAllIsEmpty", Source::Unset, "", 0, true, "", 0, false }),
    [](const auto& info) { return std::string(info.param.name); });

// Taking an item replaces the record with the next one in its chain. After "a" is read the record
// holds "b" with no successor, then it is null, and further reads give empty text.
TEST_F(Dispatch, PullTextTakesOneItemPerRead)
{
    TData second;
    MakeText(second, "b");
    TData data;
    MakeText(data, "a");
    data.NextData = &second;

    EXPECT_EQ(PullText(data, EmptyLink, ""), "a");
    EXPECT_EQ(data.StrValue, "b");
    EXPECT_EQ(data.NextData, nullptr);
    EXPECT_EQ(PullText(data, EmptyLink, ""), "b");
    EXPECT_TRUE(IsNull(data));
    EXPECT_EQ(PullText(data, EmptyLink, ""), "");
}

// While the default is 50 the record is not touched, so it can be read twice with the same result.
// With 0, meaning no default, the reads take 1, then 2, then find nothing.
TEST_F(Dispatch, PullIntegerConsumesOnlyWithoutDefault)
{
    TData second;
    MakeInteger(second, 2);
    TData data;
    MakeInteger(data, 1);
    data.NextData = &second;

    EXPECT_EQ(PullInteger(data, EmptyLink, 50), 50);
    EXPECT_EQ(PullInteger(data, EmptyLink, 50), 50);
    EXPECT_EQ(data.IntValue, 1);
    EXPECT_EQ(PullInteger(data, EmptyLink, 0), 1);
    EXPECT_EQ(PullInteger(data, EmptyLink, 0), 2);
    EXPECT_EQ(PullInteger(data, EmptyLink, 0), 0);
}

// An incoming Break or marked value is not NULL, so with no link and no
// default it is what a read takes: its text is empty and its integer 0 (the
// conversions' rule for Break and for marked kinds), and the read consumes it
// like any other item.
struct UnusualIncomingCase {
    const char* name;
    std::uint8_t kind;
    bool hasNext;
};

// The next item is a member because the record from Incoming points at it after that function
// returns. Call Incoming once at the start of a test, as it fills that member.
class PullUnusualIncoming : public Dispatch, public testing::WithParamInterface<UnusualIncomingCase> {
protected:
    TData Incoming()
    {
        MakeInteger(m_next, 8);
        m_next.StrValue = "8";
        TData incoming;
        incoming.Kind = GetParam().kind;
        // Both fields hold 77, so a conversion that looked at the fields and ignored the unusual
        // kind would show up at once.
        incoming.IntValue = 77;
        incoming.StrValue = "77";
        incoming.NextData = GetParam().hasNext ? &m_next : nullptr;
        return incoming;
    }

private:
    TData m_next;
};

TEST_P(PullUnusualIncoming, TextIsEmptyAndTheItemIsConsumed)
{
    TData incoming = Incoming();
    EXPECT_EQ(PullText(incoming, EmptyLink, ""), "");
    // The item behind the unusual one must move up unharmed and read as a normal 8.
    if (GetParam().hasNext) {
        EXPECT_EQ(incoming.Kind, dkInteger);
        EXPECT_EQ(PullText(incoming, EmptyLink, ""), "8");
    }
    EXPECT_TRUE(IsNull(incoming));
}

TEST_P(PullUnusualIncoming, IntegerIsZeroAndTheItemIsConsumed)
{
    TData incoming = Incoming();
    EXPECT_EQ(PullInteger(incoming, EmptyLink, 0), 0);
    if (GetParam().hasNext) {
        EXPECT_EQ(incoming.Kind, dkInteger);
        EXPECT_EQ(PullInteger(incoming, EmptyLink, 0), 8);
    }
    EXPECT_TRUE(IsNull(incoming));
}

// Neither read takes the item, so one record can serve for both and its kind must be unchanged at
// the end.
TEST_P(PullUnusualIncoming, DefaultStillWinsAndLeavesItInPlace)
{
    TData incoming = Incoming();
    EXPECT_EQ(PullText(incoming, EmptyLink, "d"), "d");
    EXPECT_EQ(PullInteger(incoming, EmptyLink, 9), 9);
    EXPECT_EQ(incoming.Kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Cases, PullUnusualIncoming,
    testing::Values(UnusualIncomingCase { "Break", dkBreak, false },
        UnusualIncomingCase { "BreakBeforeAnotherItem", dkBreak, true },
        UnusualIncomingCase { "MarkedString", dkString | ForwardMark, false },
        UnusualIncomingCase { "MarkedIntegerBeforeAnotherItem", dkInteger | ForwardMark, true },
        UnusualIncomingCase { "MarkedNull", dkNull | ForwardMark, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dispatch, PullDataDropsTheNextItemOfALinkedValue)
{
    // Static because the action has no captures, and because the record keeps a pointer to it.
    static TData tail;
    MakeText(tail, "tail");
    Probe var;
    var.action = [](Probe&, TData& data) {
        MakeText(data, "head");
        data.NextData = &tail;
    };
    TData incoming;
    TData result = PullData(incoming, LinkTo(var), nullptr);
    EXPECT_EQ(result.StrValue, "head");
    // The read hands over one item. If the pointer stayed, the caller would hold a chain that
    // belongs to the var point.
    EXPECT_EQ(result.NextData, nullptr);
}

// Runs through the fallbacks in order with one incoming chain. The integer 3 is used while the
// default has a value, and then "first" and "second" are taken one by one.
TEST_F(Dispatch, PullDataFallsBackToDefaultThenIncomingItems)
{
    Probe breaker;
    breaker.action = [](Probe&, TData& data) { data.Kind = dkBreak; };
    TPointLink link = LinkTo(breaker);

    TData second;
    MakeText(second, "second");
    TData incoming;
    MakeText(incoming, "first");
    incoming.NextData = &second;

    TData fallback;
    MakeInteger(fallback, 3);
    TData result = PullData(incoming, link, &fallback);
    EXPECT_EQ(ValueText(result), "3");
    EXPECT_EQ(incoming.StrValue, "first");

    // A default record that is null counts as no default, just like a null pointer, so the read
    // goes on to the incoming value.
    TData nullDefault;
    result = PullData(incoming, link, &nullDefault);
    EXPECT_EQ(ValueText(result), "\"first\"");
    EXPECT_EQ(result.NextData, nullptr);
    EXPECT_EQ(ValueText(incoming), "\"second\"");

    result = PullData(incoming, EmptyLink, nullptr);
    EXPECT_EQ(ValueText(result), "\"second\"");
    EXPECT_TRUE(IsNull(incoming));
    EXPECT_TRUE(IsNull(PullData(incoming, EmptyLink, nullptr)));
}

// A null record counts as the end even if it points to another item. The read must not step over
// it to reach that item, and it clears the pointer in the result and in the incoming record.
TEST_F(Dispatch, PullDataOfANullIncomingValueDropsItsChain)
{
    TData item;
    MakeText(item, "unreachable");
    TData incoming;
    incoming.NextData = &item;
    TData result = PullData(incoming, EmptyLink, nullptr);
    EXPECT_TRUE(IsNull(result));
    EXPECT_EQ(result.NextData, nullptr);
    EXPECT_TRUE(IsNull(incoming));
    EXPECT_EQ(incoming.NextData, nullptr);
}

// There is no default or incoming value to turn to, so an unset link, a silent point and a Break
// all give 0. The 5 stored beside the Break must not come through.
TEST_F(Dispatch, PullPlainIntegerHasNoFallback)
{
    Probe var;
    TPointLink link = LinkTo(var);
    EXPECT_EQ(PullPlainInteger(EmptyLink), 0);
    EXPECT_EQ(PullPlainInteger(link), 0);
    var.action = [](Probe&, TData& data) { data.Kind = dkBreak; data.IntValue = 5; };
    EXPECT_EQ(PullPlainInteger(link), 0);
    var.action = [](Probe&, TData& data) { MakeInteger(data, 9); };
    EXPECT_EQ(PullPlainInteger(link), 9);
}

// --- a long chain on a small stack -----------------------------------------

struct ChainNode {
    // One step of the long chain: it adds one to the value and forwards it, so the final number
    // equals the count of steps that ran.
    TPointLink onNext;
    void doStep(TData& data, std::uint16_t)
    {
        Nesting nesting;
        ForwardInteger(data, onNext, data.IntValue + 1);
    }
};

// Carries the input and the result through the single void pointer that a thread function
// receives. The nodes are borrowed and must outlive the thread.
struct ChainRun {
    std::vector<ChainNode>* nodes;
    TData result;
};

// Fires the first node and returns when the whole chain is done. FireData is needed here, because
// the final value has to come back in run->result.
void* RunChain(void* argument)
{
    auto* run = static_cast<ChainRun*>(argument);
    TPointLink first;
    MakeLink<&ChainNode::doStep>(0, first, run->nodes->data());
    MakeInteger(run->result, 0);
    FireData(first, run->result);
    return nullptr;
}

// A stack of 262144 bytes shared by a million calls would leave about a quarter of a byte for
// each, so the test can pass only if the points run one after another.
TEST_F(Dispatch, MillionForwardingWorkPointsRunOnA256KiBStack)
{
    constexpr std::size_t ChainLength = 1'000'000;
    constexpr std::size_t StackSize = 256 * 1024;
    // Created at full size before linking, because the links hold addresses of the elements and a
    // growing vector would move them.
    std::vector<ChainNode> nodes(ChainLength);
    // Stops one short of the end, so the last node keeps an unset link and the chain ends there.
    for (std::size_t i = 0; i + 1 < ChainLength; ++i)
        MakeLink<&ChainNode::doStep>(0, nodes[i].onNext, &nodes[i + 1]);

    ChainRun run { &nodes, {} };
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, StackSize), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, &RunChain, &run), 0);
    // The join must come before the checks below, since the thread writes both the result and the
    // nesting counters.
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);

    EXPECT_EQ(run.result.Kind, dkInteger);
    EXPECT_EQ(run.result.IntValue, static_cast<std::int32_t>(ChainLength));
    EXPECT_EQ(Nesting::deepest, 1);
}

} // namespace
} // namespace kesto

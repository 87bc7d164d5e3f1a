// Firing a link through the dispatcher beside the two calls users compare it
// with: a plain std::function (the floor) and a Qt signal delivered over a
// direct connection (the peer). All three end in the same trivial work point.
// Also: a hub fanning one value out beside a plain loop of std::function
// calls; a chain of a million forwarding work points on a 256 KiB stack
// beside as many plain fires; copying a TData whose text is 1 MiB against one
// whose text is empty; and conversions beside making their result text, with
// every global allocation counted.
#include "components/logic/ksHub.h"
#include "runtime/Share.h"
#include "tests/runtime/AllocationCount.h"

#include <QObject>
#include <benchmark/benchmark.h>
#include <pthread.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace {

using kesto::TData;

struct Sink {
    std::int64_t sum = 0;
    void doWork(TData& data, std::uint16_t index) { sum += data.IntValue + index; }
};

class Emitter : public QObject {
    Q_OBJECT
signals:
    void fired(kesto::TData& data, std::uint16_t index);
};

class Receiver : public QObject {
    Q_OBJECT
public:
    Sink* sink = nullptr;
public slots:
    void onFired(kesto::TData& data, std::uint16_t index) { sink->doWork(data, index); }
};

void BM_FireDataThroughDispatcher(benchmark::State& state)
{
    Sink sink;
    kesto::TPointLink link;
    kesto::MakeLink<&Sink::doWork>(1, link, &sink);
    kesto::DispatchOn();
    TData data;
    kesto::MakeInteger(data, 1);
    for (auto _ : state) {
        kesto::FireData(link, data);
        benchmark::ClobberMemory();
    }
    kesto::DispatchOff();
    benchmark::DoNotOptimize(sink.sum);
}
BENCHMARK(BM_FireDataThroughDispatcher);

void BM_StdFunctionCall(benchmark::State& state)
{
    Sink sink;
    std::function<void(TData&, std::uint16_t)> call = [&sink](TData& data, std::uint16_t index) {
        sink.doWork(data, index);
    };
    benchmark::DoNotOptimize(call);
    TData data;
    kesto::MakeInteger(data, 1);
    for (auto _ : state) {
        call(data, 1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sink.sum);
}
BENCHMARK(BM_StdFunctionCall);

void BM_QtSignalDirectSlot(benchmark::State& state)
{
    Sink sink;
    Emitter emitter;
    Receiver receiver;
    receiver.sink = &sink;
    QObject::connect(&emitter, &Emitter::fired, &receiver, &Receiver::onFired, Qt::DirectConnection);
    TData data;
    kesto::MakeInteger(data, 1);
    for (auto _ : state) {
        emit emitter.fired(data, 1);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sink.sum);
}
BENCHMARK(BM_QtSignalDirectSlot);

// --- fan-out ----------------------------------------------------------------

// The value a hub passes on in the test form: the button's text.
TData ButtonText()
{
    TData value;
    kesto::MakeText(value, "Add str demo");
    return value;
}

benchmark::Counter PerReceiver(benchmark::State const& state)
{
    return benchmark::Counter(static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A hub whose every output leads to the trivial work point, fired by what
// `makeFire` makes of it; each receiver gets its own copy of the value.
template <class MakeFire>
void HubFanOut(benchmark::State& state, MakeFire makeFire)
{
    auto const receivers = static_cast<int>(state.range(0));
    Sink sink;
    kesto::TKSHub hub;
    hub.SetOutCount(receivers);
    for (auto& link : hub.onEvent)
        kesto::MakeLink<&Sink::doWork>(1, link, &sink);
    auto fire = makeFire(hub);
    kesto::DispatchOn();
    TData data = ButtonText();
    for (auto _ : state) {
        fire(data);
        benchmark::ClobberMemory();
    }
    kesto::DispatchOff();
    benchmark::DoNotOptimize(sink.sum);
    state.counters["per_receiver"] = PerReceiver(state);
}

// doEvent called straight.
void BM_HubFanOut(benchmark::State& state)
{
    HubFanOut(state, [](kesto::TKSHub& hub) { return [&hub](TData& data) { hub.doEvent(data, 0); }; });
}
BENCHMARK(BM_HubFanOut)->Arg(3)->Arg(16)->Arg(255);

using TCalls = std::vector<std::function<void(TData&, std::uint16_t)>>;

// As many std::function calls of the same work point as the hub has
// receivers, fired by what `makeFire` makes of them.
template <class MakeFire>
void StdFunctionFanOut(benchmark::State& state, MakeFire makeFire)
{
    Sink sink;
    TCalls calls(static_cast<std::size_t>(state.range(0)),
        [&sink](TData& data, std::uint16_t index) { sink.doWork(data, index); });
    benchmark::DoNotOptimize(calls.data());
    auto fire = makeFire(calls);
    TData data = ButtonText();
    for (auto _ : state) {
        fire(data);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sink.sum);
    state.counters["per_receiver"] = PerReceiver(state);
}

// Every call handed the value by reference or a fresh copy of it.
template <bool GiveCopies>
void CallEach(const TCalls& calls, TData& data)
{
    for (auto const& call : calls) {
        if constexpr (GiveCopies) {
            TData copy = data;
            call(copy, 1);
        } else {
            call(data, 1);
        }
    }
}

template <bool GiveCopies>
void StdFunctionLoop(benchmark::State& state)
{
    StdFunctionFanOut(state, [](const TCalls& calls) { return [&calls](TData& data) { CallEach<GiveCopies>(calls, data); }; });
}

// The floor: the same value by reference, no copies.
void BM_StdFunctionLoop(benchmark::State& state) { StdFunctionLoop<false>(state); }
BENCHMARK(BM_StdFunctionLoop)->Arg(3)->Arg(16)->Arg(255);

// A fresh copy of the value for every call, as the hub must promise its
// receivers.
void BM_StdFunctionLoopOfCopies(benchmark::State& state) { StdFunctionLoop<true>(state); }
BENCHMARK(BM_StdFunctionLoopOfCopies)->Arg(3)->Arg(16)->Arg(255);

// The same fan-outs as an event's source reaches them: the hub through a
// link to its work point, as the button fires it; the peer's loop of copies
// behind one std::function, as a handler connected to the source would run it.
void BM_HubFanOutThroughLink(benchmark::State& state)
{
    HubFanOut(state, [](kesto::TKSHub& hub) {
        kesto::TPointLink toHub;
        kesto::MakeLink<&kesto::TKSHub::doEvent>(0, toHub, &hub);
        return [toHub](TData& data) { kesto::FireData(toHub, data); };
    });
}
BENCHMARK(BM_HubFanOutThroughLink)->Arg(3)->Arg(16)->Arg(255);

void BM_StdFunctionLoopOfCopiesThroughCall(benchmark::State& state)
{
    StdFunctionFanOut(state, [](const TCalls& calls) {
        std::function<void(TData&, std::uint16_t)> fanOut = [&calls](TData& data, std::uint16_t) { CallEach<true>(calls, data); };
        benchmark::DoNotOptimize(fanOut);
        return [fanOut = std::move(fanOut)](TData& data) { fanOut(data, 0); };
    });
}
BENCHMARK(BM_StdFunctionLoopOfCopiesThroughCall)->Arg(3)->Arg(16)->Arg(255);

// --- a million forwarding links on a small stack -----------------------------

constexpr std::int64_t ChainLength = 1'000'000;
constexpr std::size_t SmallStack = 256 * 1024;

// A work point that does the sink's work and forwards the value to the next.
struct Relay {
    std::int64_t sum = 0;
    kesto::TPointLink onNext;
    void doRelay(TData& data, std::uint16_t index)
    {
        sum += data.IntValue + index;
        kesto::ForwardSame(data, onNext);
    }
};

// Runs `work` on a thread whose whole stack is SmallStack: a chain that
// nested one call per link would overflow it long before its end.
template <class Work>
void OnSmallStack(Work& work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, SmallStack);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<Work*>(argument))();
        return nullptr;
    };
    if (pthread_create(&thread, &attributes, run, &work) == 0)
        pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

benchmark::Counter PerLink()
{
    return benchmark::Counter(
        static_cast<double>(ChainLength), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One fire runs the whole chain in the dispatcher's loop.
void BM_ForwardingChainMillionLinks(benchmark::State& state)
{
    std::vector<Relay> relays(static_cast<std::size_t>(ChainLength));
    for (std::size_t i = 0; i + 1 < relays.size(); ++i)
        kesto::MakeLink<&Relay::doRelay>(1, relays[i].onNext, &relays[i + 1]);
    kesto::TPointLink first;
    kesto::MakeLink<&Relay::doRelay>(1, first, relays.data());
    kesto::DispatchOn();
    auto work = [&] {
        for (auto _ : state) {
            TData data;
            kesto::MakeInteger(data, 1);
            kesto::FireData(first, data);
            benchmark::DoNotOptimize(data.Kind);
        }
    };
    OnSmallStack(work);
    kesto::DispatchOff();
    benchmark::DoNotOptimize(relays.back().sum);
    state.counters["per_link"] = PerLink();
}
BENCHMARK(BM_ForwardingChainMillionLinks)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: the plain fire of BM_FireDataThroughDispatcher, one link into
// the same work with one value, made as many times on the same small stack.
void BM_PlainFireMillionTimes(benchmark::State& state)
{
    Sink sink;
    kesto::TPointLink link;
    kesto::MakeLink<&Sink::doWork>(1, link, &sink);
    kesto::DispatchOn();
    auto work = [&] {
        TData data;
        kesto::MakeInteger(data, 1);
        for (auto _ : state) {
            for (std::int64_t i = 0; i < ChainLength; ++i) {
                kesto::FireData(link, data);
                benchmark::ClobberMemory();
            }
        }
    };
    OnSmallStack(work);
    kesto::DispatchOff();
    benchmark::DoNotOptimize(sink.sum);
    state.counters["per_link"] = PerLink();
}
BENCHMARK(BM_PlainFireMillionTimes)->Unit(benchmark::kMillisecond)->UseRealTime();

void CopyData(benchmark::State& state, std::size_t textSize)
{
    TData source;
    kesto::MakeText(source, std::string(textSize, 'x'));
    std::size_t before = kesto::test::AllocationCount();
    for (auto _ : state) {
        TData copy = source;
        benchmark::DoNotOptimize(copy);
    }
    std::size_t counted = kesto::test::AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(counted);
    state.counters["text_bytes"] = static_cast<double>(source.StrValue.size());
}

void BM_CopyDataEmptyText(benchmark::State& state) { CopyData(state, 0); }
BENCHMARK(BM_CopyDataEmptyText);

void BM_CopyData1MiBText(benchmark::State& state) { CopyData(state, 1 << 20); }
BENCHMARK(BM_CopyData1MiBText);

// --- conversions --------------------------------------------------------------

// A conversion beside the floor for what it must do: making its result text
// from the finished characters, which is one allocation.
void Convert(benchmark::State& state, TData const& value, kesto::RefString (*convert)(TData const&))
{
    kesto::RefString const expected = convert(value);
    std::size_t const before = kesto::test::AllocationCount();
    for (auto _ : state) {
        kesto::RefString text = convert(value);
        benchmark::DoNotOptimize(text.size());
    }
    std::size_t const counted = kesto::test::AllocationCount() - before;
    state.counters["allocations_per_call"] = static_cast<double>(counted) / static_cast<double>(state.iterations());
    state.counters["result_bytes"] = static_cast<double>(expected.size());
}

void MakeResult(benchmark::State& state, std::string const& text)
{
    std::size_t const before = kesto::test::AllocationCount();
    for (auto _ : state) {
        kesto::RefString result(text);
        benchmark::DoNotOptimize(result.size());
    }
    std::size_t const counted = kesto::test::AllocationCount() - before;
    state.counters["allocations_per_call"] = static_cast<double>(counted) / static_cast<double>(state.iterations());
}

TData RealThird()
{
    TData value;
    kesto::MakeReal(value, 1.0 / 3.0);
    return value;
}

TData HundredCharacters()
{
    TData value;
    kesto::MakeText(value, std::string(100, 's'));
    return value;
}

void BM_ToTextOfAReal(benchmark::State& state) { Convert(state, RealThird(), &kesto::ToText); }
BENCHMARK(BM_ToTextOfAReal);

void BM_ResultOfToTextOfAReal(benchmark::State& state) { MakeResult(state, "0.333333333333333"); }
BENCHMARK(BM_ResultOfToTextOfAReal);

void BM_ValueTextOfAString(benchmark::State& state) { Convert(state, HundredCharacters(), &kesto::ValueText); }
BENCHMARK(BM_ValueTextOfAString);

void BM_ResultOfValueTextOfAString(benchmark::State& state) { MakeResult(state, '"' + std::string(100, 's') + '"'); }
BENCHMARK(BM_ResultOfValueTextOfAString);

void BM_ValueTextOfNull(benchmark::State& state) { Convert(state, TData {}, &kesto::ValueText); }
BENCHMARK(BM_ValueTextOfNull);

} // namespace

BENCHMARK_MAIN();

#include "runtime_dispatch.moc"

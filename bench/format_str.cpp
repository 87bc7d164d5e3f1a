// What one "Add" click costs in the logic components, beside the same work
// written by hand; and how filling a template grows with the number of
// placeholder occurrences, beside an unfiltered replacement of the same text.

#include "components/logic/ksCounter.h"
#include "components/logic/ksFormatStr.h"
#include "components/logic/ksHub.h"
#include "runtime/Share.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kesto;

struct Sink {
    RefString last;
    void doRecord(TData& data, std::uint16_t) { last = ToText(data); }
};

// Button text -> hub -> counter, formatter (numbered by the counter), status.
struct AddRoad {
    AddRoad()
    {
        counter.Max = 100;
        counter.Step = 1;
        formatter.SetDataCount(2);
        formatter.Template = "%1 %2";
        hub.SetOutCount(3);
        MakeLink<&TKSHub::doEvent>(0, toHub, &hub);
        MakeLink<&Sink::doRecord>(0, formatter.onString, &memo);
        MakeLink<&TKSCounter::Count>(0, formatter.Str[1], &counter);
        MakeLink<&TKSCounter::doNext>(0, hub.onEvent[0], &counter);
        MakeLink<&TKSFormatStr::doString>(0, hub.onEvent[1], &formatter);
        MakeLink<&Sink::doRecord>(0, hub.onEvent[2], &status);
        MakeText(buttonText, "Add str demo");
    }

    TKSCounter counter;
    TKSFormatStr formatter;
    TKSHub hub;
    Sink memo;
    Sink status;
    TPointLink toHub;
    TData buttonText;
};

void BM_AddRoadThroughComponents(benchmark::State& state)
{
    DispatchOn();
    AddRoad road;
    for (auto _ : state) {
        TData value = road.buttonText;
        FireData(road.toHub, value);
        benchmark::DoNotOptimize(road.memo.last.size());
    }
    DispatchOff();
}
BENCHMARK(BM_AddRoadThroughComponents);

// The floor: the same counter step and text, no links and no template.
void BM_AddRoadByHand(benchmark::State& state)
{
    std::string const buttonText = "Add str demo";
    std::int32_t value = 0;
    RefString memo, status;
    for (auto _ : state) {
        if (++value > 100)
            value = 0;
        memo = RefString(buttonText + " " + std::to_string(value));
        status = RefString(buttonText);
        benchmark::DoNotOptimize(memo.size());
    }
}
BENCHMARK(BM_AddRoadByHand);

std::string repeatedPlaceholders(std::int64_t occurrences)
{
    std::string text;
    for (std::int64_t i = 0; i < occurrences; ++i)
        text += "%1 ";
    return text;
}

void BM_FillOccurrences(benchmark::State& state)
{
    DispatchOn();
    TKSFormatStr formatter;
    formatter.SetDataCount(1);
    formatter.Template = repeatedPlaceholders(state.range(0));
    TData value;
    MakeText(value, "x");
    for (auto _ : state) {
        TData incoming = value;
        formatter.doString(incoming, TKSFormatStr::SilentIndex);
        benchmark::DoNotOptimize(formatter.LastResult().size());
    }
    state.SetComplexityN(state.range(0));
    DispatchOff();
}
BENCHMARK(BM_FillOccurrences)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

// The peer: one unfiltered pass over the same text with the same replacement.
void BM_UnfilteredReplaceOccurrences(benchmark::State& state)
{
    RefString const text = repeatedPlaceholders(state.range(0));
    for (auto _ : state) {
        RefString s = text;
        ReplaceAll(s, "%1", "\x01x");
        benchmark::DoNotOptimize(s.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnfilteredReplaceOccurrences)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

} // namespace

BENCHMARK_MAIN();

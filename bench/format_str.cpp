// What one "Add" click costs in the logic components, beside the same work
// written by hand; how filling a template grows with the number of
// placeholder occurrences, beside an unfiltered replacement of the same text;
// a template of N distinct placeholders beside one of the same length that
// repeats one placeholder N times; and ReplaceAll with either filter form
// over one accepted occurrence followed by rejected ones, allocations counted.

#include "components/logic/ksCounter.h"
#include "components/logic/ksFormatStr.h"
#include "components/logic/ksHub.h"
#include "runtime/Share.h"
#include "tests/runtime/AllocationCount.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// --- N distinct placeholders against N copies of one ------------------------

// A var point offering the same short String to every data point.
struct Offer {
    TData value;
    void read(TData& data, std::uint16_t) { data = value; }
};

// "%1 %2 ... %N " and a template of the same length that repeats "%1", each
// copy padded with blanks to the width of the distinct placeholder it stands
// in for; the first reads N data points, the second one.
struct DistinctAndCopies {
    explicit DistinctAndCopies(std::int64_t n)
    {
        MakeText(offer.value, "x");
        std::string distinctText, copiesText;
        for (std::int64_t i = 1; i <= n; ++i) {
            // Appended piece by piece: "%" + std::to_string trips a false
            // -Wrestrict of GCC 12 at -O3.
            std::string placeholder = "%";
            placeholder += std::to_string(i);
            placeholder += ' ';
            distinctText += placeholder;
            copiesText += "%1";
            copiesText.append(placeholder.size() - 2, ' ');
        }
        distinct.SetDataCount(static_cast<std::int32_t>(n));
        distinct.Template = distinctText;
        for (auto& link : distinct.Str)
            MakeLink<&Offer::read>(0, link, &offer);
        copies.SetDataCount(1);
        copies.Template = copiesText;
        MakeLink<&Offer::read>(0, copies.Str[0], &offer);
    }

    Offer offer;
    TKSFormatStr distinct;
    TKSFormatStr copies;
};

double SecondsOf(TKSFormatStr& formatter)
{
    auto const start = std::chrono::steady_clock::now();
    TData incoming;
    formatter.doString(incoming, TKSFormatStr::SilentIndex);
    benchmark::DoNotOptimize(formatter.LastResult().size());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration fills both templates, one right after the other, so the
// ratio compares the two under the same conditions.
void BM_FillDistinctVsCopies(benchmark::State& state)
{
    DispatchOn();
    DistinctAndCopies templates(state.range(0));
    double distinctSeconds = 0;
    double copiesSeconds = 0;
    for (auto _ : state) {
        distinctSeconds += SecondsOf(templates.distinct);
        copiesSeconds += SecondsOf(templates.copies);
    }
    DispatchOff();
    auto const iterations = static_cast<double>(state.iterations());
    state.counters["distinct_us"] = distinctSeconds / iterations * 1e6;
    state.counters["copies_us"] = copiesSeconds / iterations * 1e6;
    state.counters["distinct_over_copies"] = distinctSeconds / copiesSeconds;
    state.counters["template_bytes"] = static_cast<double>(templates.distinct.Template.size());
}
BENCHMARK(BM_FillDistinctVsCopies)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// --- ReplaceAll: one accepted occurrence, then rejected ones -----------------

struct AcceptFirst {
    const RefString* live;
    std::int64_t asked = 0;
};

// Reads the text it is shown through s itself, as a plain filter may.
bool AcceptFirstReadingS(void* data, std::int32_t position)
{
    auto* filter = static_cast<AcceptFirst*>(data);
    ++filter->asked;
    benchmark::DoNotOptimize(filter->live->size());
    return position == 1;
}

bool AcceptFirstReadingCurrent(void* data, const TReplaceText& current, std::int32_t position)
{
    auto* filter = static_cast<AcceptFirst*>(data);
    ++filter->asked;
    benchmark::DoNotOptimize(current.Length());
    return position == 1;
}

template <class Filter>
void OneAcceptThenRejects(benchmark::State& state, Filter filter)
{
    RefString const text = repeatedPlaceholders(state.range(0));
    std::size_t counted = 0;
    for (auto _ : state) {
        RefString s = text;
        AcceptFirst answers { &s };
        std::size_t const before = kesto::test::AllocationCount();
        ReplaceAll(s, "%1", "ab", filter, &answers);
        counted += kesto::test::AllocationCount() - before;
        benchmark::DoNotOptimize(s.size());
    }
    state.counters["allocations_per_call"] = static_cast<double>(counted) / static_cast<double>(state.iterations());
    state.SetComplexityN(state.range(0));
}

// The filter that may read s: the text is brought up to date after the one
// accepted occurrence and stays so while the rest are rejected.
void BM_ReplaceAllPlainFilterOneAccept(benchmark::State& state)
{
    OneAcceptThenRejects(state, &AcceptFirstReadingS);
}
BENCHMARK(BM_ReplaceAllPlainFilterOneAccept)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond)->Complexity();

// The peer: the filter that reads the current text it is shown.
void BM_ReplaceAllTextFilterOneAccept(benchmark::State& state)
{
    OneAcceptThenRejects(state, &AcceptFirstReadingCurrent);
}
BENCHMARK(BM_ReplaceAllTextFilterOneAccept)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond)->Complexity();

// --- ReplaceAll: every occurrence accepted -----------------------------------

// Accepts every occurrence, reading the text through s as a plain filter may.
bool AcceptReadingS(void* data, std::int32_t position)
{
    auto* filter = static_cast<AcceptFirst*>(data);
    ++filter->asked;
    benchmark::DoNotOptimize(filter->live->view()[static_cast<std::size_t>(position) - 1]);
    return true;
}

// The replacement is as long as "%1" (range 1 = 0), one character longer
// (1) or one shorter (-1).
std::string_view ReplacementOf(std::int64_t lengthChange)
{
    if (lengthChange > 0)
        return "abc";
    if (lengthChange < 0)
        return "a";
    return "ab";
}

template <class Filter>
void AcceptAll(benchmark::State& state, Filter filter)
{
    RefString const text = repeatedPlaceholders(state.range(0));
    std::string_view const repl = ReplacementOf(state.range(1));
    for (auto _ : state) {
        RefString s = text;
        AcceptFirst answers { &s };
        ReplaceAll(s, "%1", repl, filter, &answers);
        benchmark::DoNotOptimize(s.size());
    }
    state.SetComplexityN(state.range(0));
}

void BM_ReplaceAllPlainFilterAcceptAll(benchmark::State& state)
{
    AcceptAll(state, &AcceptReadingS);
}
BENCHMARK(BM_ReplaceAllPlainFilterAcceptAll)
    ->ArgsProduct({ { 1'000, 10'000, 100'000 }, { 0, 1, -1 } })
    ->Unit(benchmark::kMicrosecond);

// Accepts every occurrence, reading the same character through the current
// text it is shown, as the formatter's filter does.
bool AcceptReadingCurrent(void* data, const TReplaceText& current, std::int32_t position)
{
    auto* filter = static_cast<AcceptFirst*>(data);
    ++filter->asked;
    benchmark::DoNotOptimize(current.At(position));
    return true;
}

// The same filter's work through the text it is shown: s itself is written
// once, at the end.
void BM_ReplaceAllTextFilterAcceptAll(benchmark::State& state)
{
    AcceptAll(state, &AcceptReadingCurrent);
}
BENCHMARK(BM_ReplaceAllTextFilterAcceptAll)
    ->ArgsProduct({ { 1'000, 10'000, 100'000 }, { 0, 1, -1 } })
    ->Unit(benchmark::kMicrosecond);

// The peer: the same replacement without a filter.
void BM_ReplaceAllNoFilter(benchmark::State& state)
{
    RefString const text = repeatedPlaceholders(state.range(0));
    std::string_view const repl = ReplacementOf(state.range(1));
    for (auto _ : state) {
        RefString s = text;
        ReplaceAll(s, "%1", repl);
        benchmark::DoNotOptimize(s.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReplaceAllNoFilter)
    ->ArgsProduct({ { 1'000, 10'000, 100'000 }, { 0, 1, -1 } })
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// The schema generator against itself at a tenth of the size, in the same run:
// writing the C++ of a checked schema of 10k components against one of 1k
// (linear is 10x), and the whole of `kesto-schema generate` without the disk,
// the check included, the same way. Each iteration times both sizes, so drift
// on a busy machine hits both alike; the time is the working thread's
// processor time. That the 10k units compile is the ctest
// schema.generate_compiles.

#include "bench/support/GeneratedSchema.h"
#include "schema/SchemaChecker.h"
#include "schema/SchemaGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>

namespace {

constexpr int SmallSchema = 1000;
constexpr int LargeSchema = 10000;

double ThreadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SecondsToGenerate(const kesto::TCheckedSchema& checked)
{
    double const start = ThreadSeconds();
    std::vector<kesto::TGeneratedFile> files = kesto::GenerateSchema(checked);
    benchmark::DoNotOptimize(files);
    return ThreadSeconds() - start;
}

double SecondsToCheckAndGenerate(const std::string& text)
{
    double const start = ThreadSeconds();
    kesto::TCheckedSchema const checked = kesto::CheckSchemaText(text, "generated.toml");
    std::vector<kesto::TGeneratedFile> files = kesto::GenerateSchema(checked);
    benchmark::DoNotOptimize(files);
    return ThreadSeconds() - start;
}

struct TPair {
    double SmallTotal = 0;
    double LargeTotal = 0;
    double SmallBest = 1e9;
    double LargeBest = 1e9;

    void Add(double small, double large)
    {
        SmallTotal += small;
        LargeTotal += large;
        SmallBest = std::min(SmallBest, small);
        LargeBest = std::min(LargeBest, large);
    }

    void Report(benchmark::State& state) const
    {
        auto const runs = static_cast<double>(state.iterations());
        state.counters["1k_ms"] = SmallTotal / runs * 1000;
        state.counters["10k_ms"] = LargeTotal / runs * 1000;
        state.counters["10k_vs_1k"] = LargeTotal / SmallTotal;
        state.counters["best_10k_vs_1k"] = LargeBest / SmallBest;
    }
};

void BM_GenerateTenThousandVsOneThousandComponents(benchmark::State& state)
{
    kesto::TCheckedSchema const small = kesto::CheckSchemaText(kesto::bench::GeneratedSchema(SmallSchema), "small.toml");
    kesto::TCheckedSchema const large = kesto::CheckSchemaText(kesto::bench::GeneratedSchema(LargeSchema), "large.toml");
    if (!small.Clean() || !large.Clean()) {
        state.SkipWithError("the generated schema is not clean");
        return;
    }
    TPair pair;
    for (auto _ : state) {
        double const smallSeconds = SecondsToGenerate(small);
        double const largeSeconds = SecondsToGenerate(large);
        pair.Add(smallSeconds, largeSeconds);
        state.SetIterationTime(largeSeconds);
    }
    pair.Report(state);
    std::size_t bytes = 0;
    for (const kesto::TGeneratedFile& file : kesto::GenerateSchema(large))
        bytes += file.Text.size();
    state.counters["10k_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GenerateTenThousandVsOneThousandComponents)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CheckAndGenerateTenThousandVsOneThousandComponents(benchmark::State& state)
{
    std::string const small = kesto::bench::GeneratedSchema(SmallSchema);
    std::string const large = kesto::bench::GeneratedSchema(LargeSchema);
    TPair pair;
    for (auto _ : state) {
        double const smallSeconds = SecondsToCheckAndGenerate(small);
        double const largeSeconds = SecondsToCheckAndGenerate(large);
        pair.Add(smallSeconds, largeSeconds);
        state.SetIterationTime(largeSeconds);
    }
    pair.Report(state);
}
BENCHMARK(BM_CheckAndGenerateTenThousandVsOneThousandComponents)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

BENCHMARK_MAIN();

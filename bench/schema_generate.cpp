// The schema generator against itself at a tenth of the size, in the same run:
// writing the C++ of a checked schema of 10k components against one of 1k
// (linear is 10x), and the whole of `kesto-schema generate` without the disk,
// the check included, the same way. Each iteration times both sizes, so drift
// on a busy machine hits both alike; the time is the working thread's
// processor time. That the 10k units compile is the ctest
// schema.generate_compiles.

#include "bench/support/GeneratedSchema.h"
#include "bench/support/SizePair.h"
#include "schema/SchemaChecker.h"
#include "schema/SchemaGenerator.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using kesto::bench::LargeSchema;
using kesto::bench::SmallSchema;
using kesto::bench::ThreadSeconds;
using kesto::bench::TSizePair;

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

void BM_GenerateTenThousandVsOneThousandComponents(benchmark::State& state)
{
    kesto::TCheckedSchema const small = kesto::CheckSchemaText(kesto::bench::GeneratedSchema(SmallSchema), "small.toml");
    kesto::TCheckedSchema const large = kesto::CheckSchemaText(kesto::bench::GeneratedSchema(LargeSchema), "large.toml");
    if (!small.Clean() || !large.Clean()) {
        state.SkipWithError("the generated schema is not clean");
        return;
    }
    TSizePair().Run(state, small, large, &SecondsToGenerate);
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
    TSizePair().Run(state, small, large, &SecondsToCheckAndGenerate);
}
BENCHMARK(BM_CheckAndGenerateTenThousandVsOneThousandComponents)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

BENCHMARK_MAIN();

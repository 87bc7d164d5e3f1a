/*
 * Measures a thread's processor time and gathers pairs of timings as sums and minima, which become
 * benchmark counters once the runs end.
 */
#include "bench/support/SizePair.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace kesto::bench {

namespace {

constexpr double NanosecondsPerSecond = 1e9;
constexpr double MillisecondsPerSecond = 1000;

} // namespace

double ThreadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / NanosecondsPerSecond;
}

void TSizePair::Add(double smallSeconds, double largeSeconds)
{
    m_smallTotal += smallSeconds;
    m_largeTotal += largeSeconds;
    // Both minima start at 1e9 seconds, so the first pair replaces them.
    m_smallBest = std::min(m_smallBest, smallSeconds);
    m_largeBest = std::min(m_largeBest, largeSeconds);
}

void TSizePair::Report(benchmark::State& state) const
{
    auto const runs = static_cast<double>(state.iterations());
    state.counters["1k_ms"] = m_smallTotal / runs * MillisecondsPerSecond;
    state.counters["10k_ms"] = m_largeTotal / runs * MillisecondsPerSecond;
    // The run count cancels out, so the totals give the ratio of the means: 0.030 s over 0.003 s
    // is 10.
    state.counters["10k_vs_1k"] = m_largeTotal / m_smallTotal;
    state.counters["best_10k_vs_1k"] = m_largeBest / m_smallBest;
}

} // namespace kesto::bench

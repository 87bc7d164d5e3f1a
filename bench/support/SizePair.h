#pragma once

#include <benchmark/benchmark.h>

namespace kesto::bench {

// The processor time of this thread: on a busy machine the wall clock also
// counts the time others had the processor, which is no part of either size.
double ThreadSeconds();

// The times of a small and a large size taken in turns, so drift on a busy
// machine hits both alike. Reports the means, their ratio and the ratio of the
// fastest of each: what the work costs when nothing else took the caches
// meanwhile.
class TSizePair {
public:
    // Each iteration times the small input, then the large one, with secondsOf;
    // the iteration time is the large one's.
    template <class TInput, class TSecondsOf>
    void Run(benchmark::State& state, const TInput& small, const TInput& large, TSecondsOf secondsOf)
    {
        for (auto _ : state) {
            double const smallSeconds = secondsOf(small);
            double const largeSeconds = secondsOf(large);
            Add(smallSeconds, largeSeconds);
            state.SetIterationTime(largeSeconds);
        }
        Report(state);
    }

private:
    void Add(double smallSeconds, double largeSeconds);
    void Report(benchmark::State& state) const;

    double m_smallTotal = 0;
    double m_largeTotal = 0;
    double m_smallBest = 1e9;
    double m_largeBest = 1e9;
};

} // namespace kesto::bench

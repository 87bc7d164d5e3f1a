// The debug tracer with its "Debug" window shown, beside the same values
// handed on by a plain forwarding work point, in the same run:
//
// - bursts of 1,000 values fired into the tracer (as the test form wires it:
//   one row "DebugWEPoint", one "DebugVDPoint", Delay 100, no pause, no log),
//   each burst followed by processing the events it queued (the row's update
//   and its paint): what the user waits for. The peer fires the same values
//   into a work point that forwards them to the same sink; the difference per
//   value is what tracing costs beyond the forwarding.
// - one burst of 100,000 values fired in one turn of the event loop while a
//   10 ms timer runs, the loop then left to run until the timer has ticked
//   three times after the burst: the longest wait between two ticks, against
//   the same burst through the forwarding peer.
//
// The window is shown on an offscreen screen at its default place and size;
// its registry lives in a temporary directory.

#include "components/logic/ksDebug.h"
#include "components/logic/ksDebugWindow.h"
#include "runtime/Share.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace kesto;

namespace {

constexpr int BurstValues = 1'000;
constexpr int LongBurstValues = 100'000;
constexpr int TimerMilliseconds = 10;
constexpr int TicksAfterBurst = 3;
// Distinct texts, as the form's counter makes them, so that no two traces in a
// row show the same value.
constexpr int DistinctValues = 101;

struct Sink {
    std::size_t received = 0;
    void doRecord(TData& data, std::uint16_t) { received += data.StrValue.size(); }
};

// A work point that only hands the value on, as the tracer does after tracing.
struct Forwarder {
    TPointLink onNext;
    void doForward(TData& data, std::uint16_t) { ForwardSame(data, onNext); }
};

std::vector<TData> AddTexts()
{
    std::vector<TData> values(DistinctValues);
    for (int i = 0; i < DistinctValues; ++i)
        MakeText(values[static_cast<std::size_t>(i)], RefString("Add str demo " + std::to_string(i)));
    return values;
}

// The tracer as the test form makes it, its window open and shown, and the
// forwarding peer; both end in a sink of their own.
struct Probes {
    Probes()
    {
        tracer.Delay = 100;
        tracer.WEName = "DebugWEPoint";
        tracer.VDName = "DebugVDPoint";
        tracer.Format = "%time Type = %type : %data";
        tracer.Init(true);
        MakeLink<&TKSDebug::doTrace>(0, toTracer, &tracer);
        MakeLink<&Sink::doRecord>(0, tracer.onTrace, &traced);
        MakeLink<&Forwarder::doForward>(0, toForwarder, &forwarder);
        MakeLink<&Sink::doRecord>(0, forwarder.onNext, &forwarded);
        QCoreApplication::processEvents();
    }

    TKSDebug tracer;
    Forwarder forwarder;
    Sink traced;
    Sink forwarded;
    TPointLink toTracer;
    TPointLink toForwarder;
    std::vector<TData> values = AddTexts();
};

// Made in main, after the application and gone before it.
Probes* TheProbesMade = nullptr;

Probes& TheProbes()
{
    return *TheProbesMade;
}

void FireBurst(const TPointLink& link, const std::vector<TData>& values, int count)
{
    for (int i = 0; i < count; ++i) {
        TData value = values[static_cast<std::size_t>(i % DistinctValues)];
        FireData(link, value);
    }
}

void Bursts(benchmark::State& state, const TPointLink& link)
{
    Probes& probes = TheProbes();
    DispatchOn();
    for (auto _ : state) {
        FireBurst(link, probes.values, BurstValues);
        QCoreApplication::processEvents();
    }
    DispatchOff();
    state.SetItemsProcessed(state.iterations() * BurstValues);
}

void BM_TraceBurstsWindowShown(benchmark::State& state)
{
    Bursts(state, TheProbes().toTracer);
}
BENCHMARK(BM_TraceBurstsWindowShown)->Unit(benchmark::kMicrosecond);

// The peer: the same values through a plain forwarding work point.
void BM_ForwardBursts(benchmark::State& state)
{
    Bursts(state, TheProbes().toForwarder);
}
BENCHMARK(BM_ForwardBursts)->Unit(benchmark::kMicrosecond);

// The burst is fired from inside the event loop, by a zero timer, as input
// would fire it; the loop runs on until the 10 ms timer has ticked a few
// times after it. Returns the longest wait between two ticks, in ms.
double LongestTimerGap(const TPointLink& link, const std::vector<TData>& values, double& burstMs)
{
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(TimerMilliseconds);
    QElapsedTimer clock;
    qint64 lastTick = -1;
    qint64 longest = 0;
    int ticksAfter = -1;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        qint64 const now = clock.nsecsElapsed();
        if (lastTick >= 0)
            longest = std::max(longest, now - lastTick);
        lastTick = now;
        if (ticksAfter >= 0 && ++ticksAfter >= TicksAfterBurst)
            loop.quit();
    });
    QTimer::singleShot(TimerMilliseconds * 2, [&] {
        QElapsedTimer burst;
        burst.start();
        FireBurst(link, values, LongBurstValues);
        burstMs = static_cast<double>(burst.nsecsElapsed()) / 1e6;
        ticksAfter = 0;
    });
    clock.start();
    timer.start();
    loop.exec();
    return static_cast<double>(longest) / 1e6;
}

void LongBurst(benchmark::State& state, const TPointLink& link)
{
    Probes& probes = TheProbes();
    DispatchOn();
    double longest = 0;
    double burstMs = 0;
    for (auto _ : state) {
        double burst = 0;
        longest = std::max(longest, LongestTimerGap(link, probes.values, burst));
        burstMs = std::max(burstMs, burst);
    }
    DispatchOff();
    state.counters["longest_timer_gap_ms"] = longest;
    state.counters["burst_ms"] = burstMs;
}

void BM_TraceLongBurstBesideTimer(benchmark::State& state)
{
    LongBurst(state, TheProbes().toTracer);
}
BENCHMARK(BM_TraceLongBurstBesideTimer)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ForwardLongBurstBesideTimer(benchmark::State& state)
{
    LongBurst(state, TheProbes().toForwarder);
}
BENCHMARK(BM_ForwardLongBurstBesideTimer)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // The window needs a screen, not a display, and a registry of its own.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    auto probes = std::make_unique<Probes>();
    TheProbesMade = probes.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

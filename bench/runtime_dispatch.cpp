// Firing a link through the dispatcher beside the two calls users compare it
// with: a plain std::function (the floor) and a Qt signal delivered over a
// direct connection (the peer). All three end in the same trivial work point.
// Also: copying a TData whose text is 1 MiB against one whose text is empty,
// with every global allocation counted.
#include "runtime/Share.h"

#include <QObject>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

namespace {

std::atomic<std::size_t> allocations { 0 };

void* CountedAllocate(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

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

void CopyData(benchmark::State& state, std::size_t textSize)
{
    TData source;
    kesto::MakeText(source, std::string(textSize, 'x'));
    std::size_t before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        TData copy = source;
        benchmark::DoNotOptimize(copy);
    }
    std::size_t counted = allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocations"] = static_cast<double>(counted);
    state.counters["text_bytes"] = static_cast<double>(source.StrValue.size());
}

void BM_CopyDataEmptyText(benchmark::State& state) { CopyData(state, 0); }
BENCHMARK(BM_CopyDataEmptyText);

void BM_CopyData1MiBText(benchmark::State& state) { CopyData(state, 1 << 20); }
BENCHMARK(BM_CopyData1MiBText);

} // namespace

BENCHMARK_MAIN();

#include "runtime_dispatch.moc"

// Filling the memo and the list box through their work points, each beside the
// same work done straight on the bare Qt widget in the same run:
//
// - 100,000 lines appended one by one: the memo's doAdd against
//   QPlainTextEdit::appendPlainText. Each run also times its first and its
//   last 10,000 appends, which must cost about the same per line: an append
//   that rebuilt or rescanned the text would make the last ones far slower.
// - a text of N lines put into the list at once: the list box's doText against
//   QListWidget::clear + addItems of the text split at its line breaks, for
//   N = 10,000 and 100,000 (the cost per line must not grow with N).
//
// All widgets are shown on an offscreen screen at the memo's and list box's
// sizes in the test form, and the events the fill queued (layout, paint) are
// processed inside the timed region.

#include "components/visual/ksListBoxVCL.h"
#include "components/visual/ksMemoVCL.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "runtime/Share.h"
#include "tests/support/VisualSetup.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

using namespace kesto;

namespace {

constexpr int MemoLines = 100'000;
constexpr int Window = 10'000;
constexpr int MemoWidth = 170;
constexpr int MemoHeight = 337;
constexpr int ListWidth = 105;
constexpr int ListHeight = 195;

using Clock = std::chrono::steady_clock;

double NanosPerLine(Clock::duration elapsed, int lines)
{
    return std::chrono::duration<double, std::nano>(elapsed).count() / lines;
}

void Settle()
{
    QCoreApplication::processEvents();
}

using visualtest::TFormHost;

struct TAppendTimes {
    double first = 0;
    double last = 0;
};

void ReportFlatness(benchmark::State& state, const TAppendTimes& sum)
{
    const double runs = static_cast<double>(state.iterations());
    state.counters["first10k_ns_per_line"] = sum.first / runs;
    state.counters["last10k_ns_per_line"] = sum.last / runs;
    state.counters["last_over_first"] = sum.last / sum.first;
    state.SetItemsProcessed(state.iterations() * MemoLines);
}

// Appends MemoLines lines with `append(i)` and times the first and the last Window of them.
template <class TAppend>
TAppendTimes AppendAll(TAppend&& append)
{
    TAppendTimes times;
    for (int block = 0; block < MemoLines / Window; ++block) {
        const auto start = Clock::now();
        for (int i = block * Window; i < (block + 1) * Window; ++i)
            append(i);
        const auto elapsed = Clock::now() - start;
        if (block == 0)
            times.first = NanosPerLine(elapsed, Window);
        if (block == MemoLines / Window - 1)
            times.last = NanosPerLine(elapsed, Window);
    }
    return times;
}

std::string LineText(int i)
{
    return "Add str demo " + std::to_string(i);
}

void BM_MemoDoAdd(benchmark::State& state)
{
    DispatchOn();
    TAppendTimes sum;
    for (auto _ : state) {
        state.PauseTiming();
        TFormHost host;
        auto memo = visualtest::MakeComponent<TKSMemoVCL>(host.root.get(), 0, 0, MemoWidth, MemoHeight, [](TKSMemoVCL& m) {
            m.ScrollBars = 3;
            m.ReadOnly = 1;
        });
        host.form->Show();
        Settle();
        state.ResumeTiming();

        const TAppendTimes times = AppendAll([&](int i) {
            TData line;
            MakeText(line, LineText(i));
            memo->doAdd(line, 0);
        });
        Settle();

        state.PauseTiming();
        sum.first += times.first;
        sum.last += times.last;
        benchmark::DoNotOptimize(memo->Memo()->Lines().Count());
        memo.reset();
        host.form.reset();
        state.ResumeTiming();
    }
    DispatchOff();
    ReportFlatness(state, sum);
}

void BM_PlainTextEditAppend(benchmark::State& state)
{
    TAppendTimes sum;
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<QPlainTextEdit>();
        editor->resize(MemoWidth, MemoHeight);
        editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        editor->show();
        Settle();
        state.ResumeTiming();

        const TAppendTimes times = AppendAll([&](int i) { editor->appendPlainText(QString::fromStdString(LineText(i))); });
        Settle();

        state.PauseTiming();
        sum.first += times.first;
        sum.last += times.last;
        benchmark::DoNotOptimize(editor->blockCount());
        editor.reset();
        state.ResumeTiming();
    }
    ReportFlatness(state, sum);
}

std::string ManyLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += LineText(i);
        text += "\r\n";
    }
    return text;
}

void BM_ListBoxDoText(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    TData text;
    MakeText(text, ManyLines(lines));
    DispatchOn();
    TFormHost host;
    auto listBox = visualtest::MakeComponent<TKSListBoxVCL>(host.root.get(), 0, 0, ListWidth, ListHeight);
    host.form->Show();
    Settle();
    for (auto _ : state) {
        listBox->doText(text, 3);
        Settle();
    }
    DispatchOff();
    if (listBox->ListBox()->Items().Count() != lines)
        state.SkipWithError("the list box lost lines");
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_ListWidgetAddItems(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const std::string text = ManyLines(lines);
    QListWidget list;
    list.setUniformItemSizes(true);
    list.resize(ListWidth, ListHeight);
    list.show();
    Settle();
    for (auto _ : state) {
        QStringList items = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(QStringLiteral("\r\n"));
        items.removeLast(); // the final line break
        list.clear();
        list.addItems(items);
        Settle();
    }
    if (list.count() != lines)
        state.SkipWithError("the list widget lost lines");
    state.SetItemsProcessed(state.iterations() * lines);
}

} // namespace

BENCHMARK(BM_MemoDoAdd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainTextEditAppend)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ListBoxDoText)->Unit(benchmark::kMillisecond)->Arg(10'000)->Arg(100'000);
BENCHMARK(BM_ListWidgetAddItems)->Unit(benchmark::kMillisecond)->Arg(10'000)->Arg(100'000);

int main(int argc, char** argv)
{
    // The widgets need a screen, not a display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

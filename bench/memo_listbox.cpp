// Filling the memo and the list box through their work points, each beside the
// same work done straight on the bare Qt widget in the same run:
//
// - 100,000 lines appended one by one, as a user's "Add" clicks make them:
//   each line appended, then the events it queued (layout, paint) processed
//   before the next, which is what the user waits for. The memo's doAdd and a
//   bare QPlainTextEdit in a frame of the same size, appended to the way a Qt
//   programmer appends a line (appendPlainText, which keeps a view that shows
//   the last line following it), take turns line by line, each going first on
//   every other line, so both see the same load on the machine. The 100 lines
//   up to line 1,000, 10,000 and 100,000 are timed one by one: the memo over
//   the bare widget is the median of the two costs' ratio line by line,
//   flatness the median cost at a later mark over that at line 1,000.
// - a text of N lines put into the list at once: the list box's doText against
//   QListWidget::clear + addItems of the text split at its line breaks, for
//   N = 10,000 and 100,000 (the cost per line must not grow with N).
//
// All widgets are shown on an offscreen screen at the memo's and list box's
// sizes in the test form.

#include "components/visual/ksListBoxVCL.h"
#include "components/visual/ksMemoVCL.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Memo.h"
#include "runtime/Share.h"
#include "tests/support/VisualSetup.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace kesto;

namespace {

constexpr int MemoLines = 100'000;
// The lines up to which the cost of a line is taken.
constexpr std::array<int, 3> Marks { 1'000, 10'000, MemoLines };
// Lines timed one by one up to each mark.
constexpr int Sample = 100;
// Between the timed stretches, events are processed after every this many
// lines: the document grows the same, in a fraction of the time.
constexpr int FillBatch = 100;
constexpr int MemoWidth = 170;
constexpr int MemoHeight = 337;
constexpr int ListWidth = 105;
constexpr int ListHeight = 195;

using Clock = std::chrono::steady_clock;

double NanosSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

void Settle()
{
    QCoreApplication::processEvents();
}

using visualtest::TFormHost;

std::string LineText(int i)
{
    std::string text = "Add str demo ";
    text += std::to_string(i);
    return text;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The mark whose stretch of timed lines a line is in, or -1.
int MarkOf(int line)
{
    for (std::size_t i = 0; i < Marks.size(); ++i) {
        if (line > Marks[i] - Sample && line <= Marks[i])
            return static_cast<int>(i);
    }
    return -1;
}

// What one appended line cost, its events included, at each mark.
struct TLineCosts {
    std::array<std::vector<double>, Marks.size()> atMark;

    void Record(int line, double nanos) { atMark[static_cast<std::size_t>(MarkOf(line))].push_back(nanos); }
};

// The memo's cost of each line over the bare widget's cost of the same line,
// taken a moment later: the median of these ratios is what load on the
// machine moves least.
double MedianRatio(const std::vector<double>& memo, const std::vector<double>& bare)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < memo.size() && i < bare.size(); ++i)
        ratios.push_back(memo[i] / bare[i]);
    return Median(std::move(ratios));
}

// The bare widget in a frame the size of the memo's form that fills its
// background as the form does, placed as the memo is, with the memo's font,
// colours, scroll bars and wrapping. It appends a line as a Qt programmer
// does, with appendPlainText.
struct TBarePeer {
    TBarePeer(const QWidget& form, const QWidget& memo)
    {
        frame.resize(TFormHost::FormWidth, TFormHost::FormHeight);
        frame.setPalette(form.palette());
        frame.setAutoFillBackground(form.autoFillBackground());
        editor = new QPlainTextEdit(&frame);
        editor->setFont(memo.font());
        editor->setPalette(memo.palette());
        editor->setGeometry(0, 0, MemoWidth, MemoHeight);
        editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        frame.show();
    }

    void Append(const std::string& line) { editor->appendPlainText(QString::fromStdString(line)); }

    QWidget frame;
    QPlainTextEdit* editor = nullptr;
};

// Whether the editor's view shows its last line whole: both must follow their lines.
bool ShowsTheLastLine(QWidget* widget)
{
    auto* editor = qobject_cast<QPlainTextEdit*>(widget);
    if (!editor)
        return false;
    QPoint const bottom = editor->viewport()->rect().bottomLeft() - QPoint(0, 1);
    return editor->cursorForPosition(bottom).block() == editor->document()->lastBlock();
}

void BM_MemoAddAsAUserMakesIt(benchmark::State& state)
{
    DispatchOn();
    TLineCosts memoCosts, bareCosts;
    bool lost = false;
    bool memoFollows = false;
    bool bareFollows = false;
    for (auto _ : state) {
        state.PauseTiming();
        TFormHost host;
        auto memo = visualtest::MakeComponent<TKSMemoVCL>(host.root.get(), 0, 0, MemoWidth, MemoHeight, [](TKSMemoVCL& m) {
            m.ScrollBars = 3;
            m.ReadOnly = 1;
        });
        host.form->Show();
        TBarePeer bare(*host.form->Widget(), *memo->Memo()->Widget());
        Settle();
        state.ResumeTiming();

        for (int line = 1; line <= MemoLines; ++line) {
            std::string const text = LineText(line);
            bool const timed = MarkOf(line) >= 0;
            bool const settle = timed || line % FillBatch == 0;

            auto const memoStep = [&] {
                auto const start = Clock::now();
                TData value;
                MakeText(value, text);
                memo->doAdd(value, 0);
                if (settle)
                    Settle();
                return NanosSince(start);
            };
            auto const bareStep = [&] {
                auto const start = Clock::now();
                bare.Append(text);
                if (settle)
                    Settle();
                return NanosSince(start);
            };
            // Who goes first alternates: the one that goes second finds the
            // caches as the first left them, and the first may still meet
            // events the second's last settling queued.
            double memoNanos = 0;
            double bareNanos = 0;
            if (line % 2 == 0) {
                memoNanos = memoStep();
                bareNanos = bareStep();
            } else {
                bareNanos = bareStep();
                memoNanos = memoStep();
            }

            if (!timed)
                continue;
            memoCosts.Record(line, memoNanos);
            bareCosts.Record(line, bareNanos);
        }

        state.PauseTiming();
        lost = lost || memo->Memo()->Lines().Count() != MemoLines || bare.editor->blockCount() != MemoLines;
        memoFollows = ShowsTheLastLine(memo->Memo()->Widget());
        bareFollows = ShowsTheLastLine(bare.editor);
        memo.reset();
        host.form.reset();
        state.ResumeTiming();
    }
    DispatchOff();
    if (lost)
        state.SkipWithError("a line went missing");
    // Whether each view shows the last line at the end, as a log must.
    state.counters["memo_follows"] = memoFollows;
    state.counters["bare_follows"] = bareFollows;

    double const memoFirst = Median(memoCosts.atMark[0]);
    double const bareFirst = Median(bareCosts.atMark[0]);
    for (std::size_t i = 0; i < Marks.size(); ++i) {
        std::string const at = "_at_" + std::to_string(Marks[i]);
        double const memoCost = Median(memoCosts.atMark[i]);
        double const bareCost = Median(bareCosts.atMark[i]);
        state.counters["memo_us" + at] = memoCost / 1e3;
        state.counters["bare_us" + at] = bareCost / 1e3;
        state.counters["memo_over_bare" + at] = MedianRatio(memoCosts.atMark[i], bareCosts.atMark[i]);
        if (i == 0)
            continue;
        state.counters["memo_flatness" + at] = memoCost / memoFirst;
        state.counters["bare_flatness" + at] = bareCost / bareFirst;
    }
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

BENCHMARK(BM_MemoAddAsAUserMakesIt)->Unit(benchmark::kMillisecond)->Iterations(1);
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

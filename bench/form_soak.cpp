// 100,000 clicks on "Add" through real Qt input, on the whole test form built
// by its schema root and run by its form host, beside its fair peer: the same
// form built by hand on Qt Widgets (bench/support/FairPeer.h), the same
// widgets at the same places and a trace window beside it, whose "Add" does
// the same visible work as direct calls (steps a counter, writes the text into
// the trace window's row, appends it to the memo, shows "Add str demo" in the
// status bar).
//
// Each side runs in a child process of its own (this executable started
// again), so its resident memory is its own, and both live at once: they take
// turns, a batch of clicks each, the one going first changing every batch, so
// both meet the same load on the machine at the same length of their memos.
// Every click is one mouse press and release sent through the application's
// event filters, followed by the events it queued (layout, paint) and those
// their handling queued in turn: the time of a click is the time until the
// program would take the next input. Each
// child reads its resident set size before the first click and after the last.
//
// Under X, on a screen of 1280x1600 (xvfb-run -s "-screen 0 1280x1600x24"),
// the peer's main window stands below the form's and its trace window beside
// the form's, so no window covers another.

#include "app/Kesto.h"
#include "app/ksSimpleForm_1B28190.h"
#include "bench/support/ChildProcess.h"
#include "bench/support/FairPeer.h"
#include "components/visual/ksButtonVCL.h"
#include "platform/vcl/Application.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int Clicks = 100'000;
constexpr int Window = 1'000;
constexpr int Batch = 100;
// Below the form's main window, centred on a screen 1,600 high, and beside its trace window.
constexpr QPoint PeerMainTopLeft { 112, 1080 };
constexpr QPoint PeerTraceTopLeft { 440, 105 };

constexpr const char* ChildForm = "--child-form";
constexpr const char* ChildPeer = "--child-peer";
constexpr char ResidentAsk = 'r';

using Clock = std::chrono::steady_clock;
using kesto::bench::ResidentBytes;

// One left click in the middle of the widget, press and release, delivered
// as the window system delivers them: through the application's filters.
void Click(QWidget* widget)
{
    QPointF const centre = QRectF(widget->rect()).center();
    QPointF const global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

bool WaitForExposed(QWidget* window)
{
    auto const deadline = Clock::now() + std::chrono::seconds(10);
    while (!(window->windowHandle() && window->windowHandle()->isExposed())) {
        if (Clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The events a click queued and those their handling queues in turn: a pass delivers
// only what was posted before it began, and a write queued for the next turn (the trace
// window's row) posts its repaint while the first pass runs. A user's next click meets
// that repaint done, so the next click here does too.
void ProcessWhatTheClickQueued()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void Answer(long value)
{
    std::printf("%ld\n", value);
    std::fflush(stdout);
}

// The child's side: says it is ready with its resident size, then for every
// number read clicks that many times, each click followed by what it queued,
// and answers the nanoseconds they took; 'r' asks for the resident size
// again. Ends at the end of its input.
[[noreturn]] void ServeClicks(QWidget* button)
{
    QCoreApplication::processEvents();
    Answer(ResidentBytes());
    char line[32];
    while (std::fgets(line, sizeof line, stdin)) {
        if (line[0] == ResidentAsk) {
            Answer(ResidentBytes());
            continue;
        }
        int const count = std::atoi(line);
        auto const start = Clock::now();
        for (int i = 0; i < count; ++i) {
            Click(button);
            ProcessWhatTheClickQueued();
        }
        Answer(static_cast<long>(std::chrono::duration<double, std::nano>(Clock::now() - start).count()));
    }
    std::_Exit(0);
}

// QApplication keeps references to its arguments for its whole life.
int g_childArgc = 1;
char* g_childArgv[] = { nullptr, nullptr };

// The schema root and its form host's Run, as the program starts; the clicks
// run inside the message loop, which then ends without a close (a close would
// end the process before the last answer).
int RunFormChild()
{
    QApplication app(g_childArgc, g_childArgv);
    kesto::vcl::Application().Initialize(g_childArgc, g_childArgv);
    auto* root = new kesto::TClassSimpleForm_1B28190();
    QTimer::singleShot(0, [root] {
        if (!WaitForExposed(root->Form->GetForm()->Widget()))
            std::_Exit(1);
        ServeClicks(root->AddButton->GetControl()->Widget());
    });
    root->Form->Run();
    return 1;
}

int RunPeerChild()
{
    QApplication app(g_childArgc, g_childArgv);
    kesto::bench::TFairPeer peer;
    // Offscreen each process has a screen of its own.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        peer.ShowAt(PeerMainTopLeft, PeerTraceTopLeft);
    else
        peer.Show();
    if (!WaitForExposed(peer.MainWindow()))
        return 1;
    ServeClicks(peer.AddButton());
}

// The parent's end of one child.
class TClicker {
public:
    explicit TClicker(const char* mode)
        : m_child(kesto::bench::StartSelf(mode))
    {
        if (m_child.Output >= 0)
            m_out = fdopen(m_child.Output, "r");
        if (m_child.Input >= 0)
            m_in = fdopen(m_child.Input, "w");
        m_ok = m_out && m_in && Read(ResidentBefore);
    }

    ~TClicker()
    {
        if (m_in)
            std::fclose(m_in);
        if (m_child.Pid > 0)
            kesto::bench::WaitForEnd(m_child);
        if (m_out)
            std::fclose(m_out);
    }

    bool Ok() const { return m_ok; }

    // Nanoseconds for `count` clicks; negative when the child gave no answer.
    double ClickTimes(int count)
    {
        long nanos = -1;
        m_ok = m_ok && std::fprintf(m_in, "%d\n", count) > 0 && std::fflush(m_in) == 0 && Read(nanos);
        return m_ok ? static_cast<double>(nanos) : -1;
    }

    long Resident()
    {
        long bytes = 0;
        m_ok = m_ok && std::fprintf(m_in, "%c\n", ResidentAsk) > 0 && std::fflush(m_in) == 0 && Read(bytes);
        return bytes;
    }

    long ResidentBefore = 0;

private:
    bool Read(long& value) { return std::fscanf(m_out, "%ld", &value) == 1; }

    kesto::bench::TChild m_child;
    FILE* m_out = nullptr;
    FILE* m_in = nullptr;
    bool m_ok = false;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Per batch of the first and of the last Window clicks: each side's time.
struct TBatches {
    std::vector<double> first;
    std::vector<double> last;

    void Record(int batch, double nanos)
    {
        if (batch < Window / Batch)
            first.push_back(nanos / Batch);
        else if (batch >= (Clicks - Window) / Batch)
            last.push_back(nanos / Batch);
    }
};

double MedianRatio(const std::vector<double>& form, const std::vector<double>& peer)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < form.size() && i < peer.size(); ++i)
        ratios.push_back(form[i] / peer[i]);
    return Median(std::move(ratios));
}

void SetCounters(benchmark::State& state, const char* prefix, const TBatches& batches, long before, long after)
{
    auto const name = [prefix](const char* what) { return std::string(prefix) + what; };
    double const first = Median(batches.first);
    double const last = Median(batches.last);
    state.counters[name("first1k_us_per_click")] = first / 1000;
    state.counters[name("last1k_us_per_click")] = last / 1000;
    state.counters[name("last_over_first")] = last / first;
    state.counters[name("rss_before_MiB")] = before / 1048576.0;
    state.counters[name("rss_after_MiB")] = after / 1048576.0;
    state.counters[name("bytes_per_click")] = static_cast<double>(after - before) / Clicks;
}

// One iteration: both children, clicking in turns. The iteration time is the
// form's last 1,000 clicks.
void BM_AddClicksSoakVsFairPeer(benchmark::State& state)
{
    for (auto _ : state) {
        TClicker peer(ChildPeer);
        TClicker form(ChildForm);
        TBatches peerBatches, formBatches;
        double formLast = 0;
        for (int batch = 0; batch < Clicks / Batch && peer.Ok() && form.Ok(); ++batch) {
            double peerNanos = 0;
            double formNanos = 0;
            if (batch % 2 == 0) {
                peerNanos = peer.ClickTimes(Batch);
                formNanos = form.ClickTimes(Batch);
            } else {
                formNanos = form.ClickTimes(Batch);
                peerNanos = peer.ClickTimes(Batch);
            }
            peerBatches.Record(batch, peerNanos);
            formBatches.Record(batch, formNanos);
            if (batch >= (Clicks - Window) / Batch)
                formLast += formNanos;
        }
        long const peerAfter = peer.Resident();
        long const formAfter = form.Resident();
        if (!peer.Ok() || !form.Ok()) {
            state.SkipWithError("a child stopped answering");
            return;
        }
        state.SetIterationTime(formLast / 1e9);
        SetCounters(state, "peer_", peerBatches, peer.ResidentBefore, peerAfter);
        SetCounters(state, "form_", formBatches, form.ResidentBefore, formAfter);
        state.counters["form_vs_peer_first1k"] = MedianRatio(formBatches.first, peerBatches.first);
        state.counters["form_vs_peer_last1k"] = MedianRatio(formBatches.last, peerBatches.last);
    }
}
BENCHMARK(BM_AddClicksSoakVsFairPeer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2) {
        g_childArgv[0] = argv[0];
        if (std::strcmp(argv[1], ChildForm) == 0)
            return RunFormChild();
        if (std::strcmp(argv[1], ChildPeer) == 0)
            return RunPeerChild();
    }
    // Offscreen unless the run names a platform (xvfb-run with QT_QPA_PLATFORM=xcb).
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

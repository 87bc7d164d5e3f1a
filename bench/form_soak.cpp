// 100,000 clicks on "Add" through real Qt input, on the whole test form built
// by its schema root and run by its form host, beside its fair peer: the same
// form built by hand on Qt Widgets (bench/support/FairPeer.h), the same
// widgets at the same places and a trace window beside it, whose "Add" does
// the same visible work as direct calls (steps a counter, writes the text into
// the trace window's row, appends it to the memo, shows "Add str demo" in the
// status bar).
//
// Each side runs in a child process of its own (this executable started
// again), so its resident memory is its own. Every click is one mouse press
// and release sent through the application's event filters, followed by the
// events it queued (layout, paint): the time of a click is the time until the
// program would take the next input. Each child times its first and its last
// 1,000 clicks and reads its resident set size before the first click and
// after the last.

#include "app/Kesto.h"
#include "app/ksSimpleForm_1B28190.h"
#include "bench/support/ChildProcess.h"
#include "bench/support/FairPeer.h"
#include "components/visual/ksButtonVCL.h"
#include "platform/vcl/Application.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr int Clicks = 100'000;
constexpr int Window = 1'000;

constexpr const char* ChildForm = "--child-form";
constexpr const char* ChildPeer = "--child-peer";

using Clock = std::chrono::steady_clock;
using kesto::bench::ResidentBytes;

// What a child reports on its standard output, one line.
struct TSoak {
    double FirstNsPerClick = 0;
    double LastNsPerClick = 0;
    long RssBefore = 0;
    long RssAfter = 0;
};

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

// Clicks the button Clicks times, each click followed by what it queued.
TSoak ClickAway(QWidget* button)
{
    TSoak soak;
    QCoreApplication::processEvents();
    soak.RssBefore = ResidentBytes();
    Clock::time_point windowStart;
    for (int i = 0; i < Clicks; ++i) {
        if (i == 0 || i == Clicks - Window)
            windowStart = Clock::now();
        Click(button);
        QCoreApplication::processEvents();
        auto const elapsed = std::chrono::duration<double, std::nano>(Clock::now() - windowStart).count();
        if (i == Window - 1)
            soak.FirstNsPerClick = elapsed / Window;
        if (i == Clicks - 1)
            soak.LastNsPerClick = elapsed / Window;
    }
    soak.RssAfter = ResidentBytes();
    return soak;
}

void Report(const TSoak& soak)
{
    std::printf("%f %f %ld %ld\n", soak.FirstNsPerClick, soak.LastNsPerClick, soak.RssBefore, soak.RssAfter);
    std::fflush(stdout);
}

// QApplication keeps references to its arguments for its whole life.
int g_childArgc = 1;
char* g_childArgv[] = { nullptr, nullptr };

// The schema root and its form host's Run, as the program starts; the clicks
// run inside the message loop, which then ends without a close (a close would
// end the process before the report).
int RunFormChild()
{
    QApplication app(g_childArgc, g_childArgv);
    kesto::vcl::Application().Initialize(g_childArgc, g_childArgv);
    auto* root = new kesto::TClassSimpleForm_1B28190();
    QTimer::singleShot(0, [root] {
        QWidget* window = root->Form->GetForm()->Widget();
        if (!WaitForExposed(window))
            std::_Exit(1);
        Report(ClickAway(root->AddButton->GetControl()->Widget()));
        std::_Exit(0);
    });
    root->Form->Run();
    return 1;
}

int RunPeerChild()
{
    QApplication app(g_childArgc, g_childArgv);
    kesto::bench::TFairPeer peer;
    peer.Show();
    if (!WaitForExposed(peer.MainWindow()))
        return 1;
    Report(ClickAway(peer.AddButton()));
    std::_Exit(0);
}

// Starts this executable as the given child and reads its report; false when
// it gave none.
bool RunChild(const char* mode, TSoak& soak)
{
    kesto::bench::TChild const child = kesto::bench::StartSelf(mode);
    if (child.Output < 0)
        return false;
    FILE* in = fdopen(child.Output, "r");
    bool const read = in
        && std::fscanf(in, "%lf %lf %ld %ld", &soak.FirstNsPerClick, &soak.LastNsPerClick, &soak.RssBefore,
               &soak.RssAfter)
            == 4;
    kesto::bench::WaitForEnd(child);
    if (in)
        std::fclose(in);
    return read;
}

void SetCounters(benchmark::State& state, const char* prefix, const TSoak& soak)
{
    auto const name = [prefix](const char* what) { return std::string(prefix) + what; };
    state.counters[name("first1k_us_per_click")] = soak.FirstNsPerClick / 1000;
    state.counters[name("last1k_us_per_click")] = soak.LastNsPerClick / 1000;
    state.counters[name("last_over_first")] = soak.LastNsPerClick / soak.FirstNsPerClick;
    state.counters[name("rss_before_MiB")] = soak.RssBefore / 1048576.0;
    state.counters[name("rss_after_MiB")] = soak.RssAfter / 1048576.0;
    state.counters[name("bytes_per_click")] = static_cast<double>(soak.RssAfter - soak.RssBefore) / Clicks;
}

// One iteration: the peer's soak, then the form's. The iteration time is the
// form's last 1,000 clicks.
void BM_AddClicksSoakVsFairPeer(benchmark::State& state)
{
    for (auto _ : state) {
        TSoak peer;
        TSoak form;
        if (!RunChild(ChildPeer, peer) || !RunChild(ChildForm, form)) {
            state.SkipWithError("a child gave no report");
            return;
        }
        state.SetIterationTime(form.LastNsPerClick * Window / 1e9);
        SetCounters(state, "peer_", peer);
        SetCounters(state, "form_", form);
        state.counters["form_vs_peer_first1k"] = form.FirstNsPerClick / peer.FirstNsPerClick;
        state.counters["form_vs_peer_last1k"] = form.LastNsPerClick / peer.LastNsPerClick;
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

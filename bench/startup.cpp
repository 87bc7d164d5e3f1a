// Time from process start to the main window's first frame, and the resident
// memory at that moment: the program's own start-up, the whole test form,
// beside its fair peer, the same form built by hand on Qt Widgets with its
// trace window (bench/support/FairPeer.h), and the floor, a minimal Qt
// program that shows one empty window of the same size. All three are this
// executable started again as a child, so they load the same libraries; each
// child reports on a pipe, once the first exposure of its main window has
// been handled (painted and flushed), and ends at once.
//
// Meant for an X server: run under xvfb-run, which the children reach on the
// X11 backend. Without a display they run offscreen.

#include "app/Kesto.h"
#include "bench/support/ChildProcess.h"
#include "bench/support/FairPeer.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* ChildKesto = "--child-kesto";
constexpr const char* ChildFloor = "--child-floor";
constexpr const char* ChildPeer = "--child-peer";
constexpr const char* MainTitle = "Form VCL test v1.0";
constexpr const char* FloorTitle = "floor";
constexpr const char ShownMark = '!';
// The main window's size once the status bar has added its height.
constexpr int WindowWidth = 1056;
constexpr int WindowHeight = 461;

// What a child writes on the pipe when its window is shown.
struct TShown {
    char Mark = ShownMark;
    long Resident = 0;
};

// Reports and ends the child once the first exposure of a window with the
// given title has been handled: the event's own handling paints the window.
class TFirstExpose : public QObject {
public:
    explicit TFirstExpose(QString title)
        : m_title(std::move(title))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
            auto* window = static_cast<QWindow*>(watched);
            if (window->isExposed() && window->title() == m_title && !m_shown) {
                m_shown = true;
                QTimer::singleShot(0, [] {
                    TShown const shown { ShownMark, kesto::bench::ResidentBytes() };
                    (void)!write(STDOUT_FILENO, &shown, sizeof shown);
                    _exit(0);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_title;
    bool m_shown = false;
};

// QApplication keeps references to its arguments for its whole life.
int g_childArgc = 1;
char* g_childArgv[] = { nullptr, nullptr };

int RunKestoChild(char* program)
{
    g_childArgv[0] = program;
    QApplication app(g_childArgc, g_childArgv);
    TFirstExpose watcher(MainTitle);
    app.installEventFilter(&watcher);
    return kesto::KestoMain(g_childArgc, g_childArgv);
}

int RunFloorChild(char* program)
{
    g_childArgv[0] = program;
    QApplication app(g_childArgc, g_childArgv);
    TFirstExpose watcher(FloorTitle);
    app.installEventFilter(&watcher);
    QWidget window;
    window.setWindowTitle(FloorTitle);
    window.resize(WindowWidth, WindowHeight);
    window.show();
    return QApplication::exec();
}

int RunPeerChild(char* program)
{
    g_childArgv[0] = program;
    QApplication app(g_childArgc, g_childArgv);
    TFirstExpose watcher(MainTitle);
    app.installEventFilter(&watcher);
    kesto::bench::TFairPeer peer;
    peer.Show();
    return QApplication::exec();
}

struct TStart {
    // Negative when the child never showed its window.
    double Seconds = -1;
    long Resident = 0;
};

// Starts this executable as the given child and returns the seconds until it
// reported its window shown, and its resident memory then.
TStart TimeChild(const char* mode)
{
    TStart result;
    kesto::bench::TChild const child = kesto::bench::StartSelf(mode);
    if (child.Output < 0)
        return result;
    TShown shown;
    shown.Mark = 0;
    if (read(child.Output, &shown, sizeof shown) == sizeof shown && shown.Mark == ShownMark) {
        result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - child.Started).count();
        result.Resident = shown.Resident;
    }
    kesto::bench::WaitForEnd(child);
    close(child.Output);
    close(child.Input);
    return result;
}

// What the runs of one child add up to.
struct TTotals {
    double Seconds = 0;
    double Resident = 0;

    void Add(const TStart& start)
    {
        Seconds += start.Seconds;
        Resident += static_cast<double>(start.Resident);
    }
};

// Each iteration starts the floor, the fair peer and the program, so drift on a
// busy machine hits all three alike; the iteration time is the program's.
void BM_StartupToMainWindowVsFairPeer(benchmark::State& state)
{
    TTotals floor, peer, kesto;
    for (auto _ : state) {
        TStart const floorRun = TimeChild(ChildFloor);
        TStart const peerRun = TimeChild(ChildPeer);
        TStart const kestoRun = TimeChild(ChildKesto);
        if (floorRun.Seconds < 0 || peerRun.Seconds < 0 || kestoRun.Seconds < 0) {
            state.SkipWithError("a child never showed its window");
            return;
        }
        state.SetIterationTime(kestoRun.Seconds);
        floor.Add(floorRun);
        peer.Add(peerRun);
        kesto.Add(kestoRun);
    }
    auto const runs = static_cast<double>(state.iterations());
    constexpr double MiB = 1024.0 * 1024.0;
    state.counters["floor_ms"] = floor.Seconds / runs * 1000;
    state.counters["peer_ms"] = peer.Seconds / runs * 1000;
    state.counters["kesto_ms"] = kesto.Seconds / runs * 1000;
    state.counters["vs_peer"] = kesto.Seconds / peer.Seconds;
    state.counters["peer_vs_floor"] = peer.Seconds / floor.Seconds;
    state.counters["floor_rss_MiB"] = floor.Resident / runs / MiB;
    state.counters["peer_rss_MiB"] = peer.Resident / runs / MiB;
    state.counters["kesto_rss_MiB"] = kesto.Resident / runs / MiB;
    state.counters["rss_vs_peer"] = kesto.Resident / peer.Resident;
    state.counters["peer_rss_vs_floor"] = peer.Resident / floor.Resident;
}
BENCHMARK(BM_StartupToMainWindowVsFairPeer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], ChildKesto) == 0)
        return RunKestoChild(argv[0]);
    if (argc == 2 && std::strcmp(argv[1], ChildFloor) == 0)
        return RunFloorChild(argv[0]);
    if (argc == 2 && std::strcmp(argv[1], ChildPeer) == 0)
        return RunPeerChild(argv[0]);

    // Both children run on the X11 backend of the display the bench was
    // started on (xvfb-run), or offscreen when there is none.
    setenv("QT_QPA_PLATFORM", std::getenv("DISPLAY") ? "xcb" : "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

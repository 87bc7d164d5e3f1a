// Time from process start to the main window's first frame, and the resident
// memory at that moment: the program's own start-up, the whole test form,
// beside the floor, a minimal Qt program that shows one empty window of the
// same size. Both are this executable started again as a child, so they load
// the same libraries; each child reports on a pipe, once the first exposure
// of its window has been handled (painted and flushed), and ends at once.
//
// Meant for an X server: run under xvfb-run, which the children reach on the
// X11 backend. Without a display they run offscreen.

#include "app/Kesto.h"
#include "bench/support/ChildProcess.h"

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
    return result;
}

// Each iteration starts the floor and then the program, so drift on a busy
// machine hits both alike; the iteration time is the program's.
void BM_StartupToMainWindowVsEmptyWindow(benchmark::State& state)
{
    double floorTotal = 0;
    double kestoTotal = 0;
    double floorResident = 0;
    double kestoResident = 0;
    for (auto _ : state) {
        TStart const floor = TimeChild(ChildFloor);
        TStart const kesto = TimeChild(ChildKesto);
        if (floor.Seconds < 0 || kesto.Seconds < 0) {
            state.SkipWithError("a child never showed its window");
            return;
        }
        state.SetIterationTime(kesto.Seconds);
        floorTotal += floor.Seconds;
        kestoTotal += kesto.Seconds;
        floorResident += static_cast<double>(floor.Resident);
        kestoResident += static_cast<double>(kesto.Resident);
    }
    auto const runs = static_cast<double>(state.iterations());
    constexpr double MiB = 1024.0 * 1024.0;
    state.counters["floor_ms"] = floorTotal / runs * 1000;
    state.counters["kesto_ms"] = kestoTotal / runs * 1000;
    state.counters["vs_floor"] = kestoTotal / floorTotal;
    state.counters["floor_rss_MiB"] = floorResident / runs / MiB;
    state.counters["kesto_rss_MiB"] = kestoResident / runs / MiB;
    state.counters["rss_vs_floor"] = kestoResident / floorResident;
}
BENCHMARK(BM_StartupToMainWindowVsEmptyWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], ChildKesto) == 0)
        return RunKestoChild(argv[0]);
    if (argc == 2 && std::strcmp(argv[1], ChildFloor) == 0)
        return RunFloorChild(argv[0]);

    // Both children run on the X11 backend of the display the bench was
    // started on (xvfb-run), or offscreen when there is none.
    setenv("QT_QPA_PLATFORM", std::getenv("DISPLAY") ? "xcb" : "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

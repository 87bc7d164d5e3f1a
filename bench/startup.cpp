// Time from process start to the main window first shown, offscreen: the
// program's own start-up beside the floor, a minimal Qt program that shows
// one empty window. Both are this executable started again as a child, so
// they load the same libraries; each child reports the moment its window is
// exposed on a pipe and ends at once.

#include "app/Kesto.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* ChildKesto = "--child-kesto";
constexpr const char* ChildFloor = "--child-floor";
constexpr const char* MainTitle = "Form VCL test v1.0";
constexpr const char* FloorTitle = "floor";
constexpr const char ShownMark = '!';

// Ends the child the moment a window with the given title is first exposed.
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
            if (window->isExposed() && window->title() == m_title) {
                (void)!write(STDOUT_FILENO, &ShownMark, 1);
                _exit(0);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_title;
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
    window.resize(1056, 441);
    window.show();
    return QApplication::exec();
}

// Starts this executable as the given child and returns the seconds until it
// reported its window shown; negative when it never did.
double TimeChild(const char* mode)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);

    std::string self = "/proc/self/exe";
    std::string modeText = mode;
    char* argv[] = { self.data(), modeText.data(), nullptr };

    auto const start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int const spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    double seconds = -1;
    if (spawned == 0) {
        char mark = 0;
        if (read(pipeFds[0], &mark, 1) == 1 && mark == ShownMark)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(pipeFds[0]);
    return seconds;
}

// Each iteration starts the floor and then the program, so drift on a busy
// machine hits both alike; the iteration time is the program's.
void BM_StartupToMainWindowVsEmptyWindow(benchmark::State& state)
{
    double floorTotal = 0;
    double kestoTotal = 0;
    for (auto _ : state) {
        double const floor = TimeChild(ChildFloor);
        double const kesto = TimeChild(ChildKesto);
        if (floor < 0 || kesto < 0) {
            state.SkipWithError("a child never showed its window");
            return;
        }
        state.SetIterationTime(kesto);
        floorTotal += floor;
        kestoTotal += kesto;
    }
    auto const runs = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorTotal / runs * 1000;
    state.counters["kesto_ms"] = kestoTotal / runs * 1000;
    state.counters["vs_floor"] = kestoTotal / floorTotal;
}
BENCHMARK(BM_StartupToMainWindowVsEmptyWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], ChildKesto) == 0)
        return RunKestoChild(argv[0]);
    if (argc == 2 && std::strcmp(argv[1], ChildFloor) == 0)
        return RunFloorChild(argv[0]);

    // Both children run offscreen, whatever display the bench was started on.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

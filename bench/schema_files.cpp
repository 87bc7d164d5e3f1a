// Schema files against their peers, each pair in the same run:
//  - checking a generated schema of 10k components against one of 1k: the
//    time grows with the file (linear is 10x);
//  - the test form's start-up from its file (kesto-schema run) against the
//    compiled program, from process start to the main window's first frame;
//  - one click on "Add" on the loaded form against one on the compiled form:
//    the same links, so the same dispatch;
//  - a watched form rebuilt after a save of its file (kesto-schema run
//    --watch), from the save to the new main window's first frame, against a
//    fresh start of kesto-schema run on the same file: what a user waits for
//    with the watch and without it.
// Start-up and clicks run in children of this executable, started again, so
// both sides load the same libraries; each child reports on a pipe and ends.
//
// Meant for an X server: run under xvfb-run, which the children reach on the
// X11 backend. Without a display they run offscreen.

#include "app/Kesto.h"
#include "app/ksSimpleForm_1B28190.h"
#include "bench/support/ChildProcess.h"
#include "bench/support/GeneratedSchema.h"
#include "bench/support/SizePair.h"
#include "components/visual/ksButtonVCL.h"
#include "platform/vcl/Application.h"
#include "platform/win/FileWatch.h"
#include "schema/LoadedSchema.h"
#include "schema/SchemaChecker.h"
#include "tools/kesto-schema/SchemaTool.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* ChildCompiled = "--child-compiled";
constexpr const char* ChildLoaded = "--child-loaded";
constexpr const char* ChildClicksCompiled = "--child-clicks-compiled";
constexpr const char* ChildClicksLoaded = "--child-clicks-loaded";
constexpr const char* ChildRebuild = "--child-rebuild";
constexpr const char* MainTitle = "Form VCL test v1.0";
constexpr char DoneMark = '!';
using kesto::bench::LargeSchema;
using kesto::bench::SmallSchema;
using kesto::bench::ThreadSeconds;
// Clicks before the timed ones, so both forms have their caches warm.
constexpr int WarmUpClicks = 20;
constexpr int TimedClicks = 200;

std::string TestFormFile()
{
    return std::string(KESTO_FORMS_DIR) + "/testform.toml";
}

double SecondsToCheck(const std::string& text)
{
    double const start = ThreadSeconds();
    kesto::TCheckedSchema checked = kesto::CheckSchemaText(text, "generated.toml");
    benchmark::DoNotOptimize(checked);
    return ThreadSeconds() - start;
}

// Each iteration checks both sizes, so drift on a busy machine hits both alike;
// the iteration time is the large one's processor time.
void BM_CheckTenThousandVsOneThousandComponents(benchmark::State& state)
{
    std::string const small = kesto::bench::GeneratedSchema(SmallSchema);
    std::string const large = kesto::bench::GeneratedSchema(LargeSchema);
    if (!kesto::CheckSchemaText(large, "generated.toml").Clean()) {
        state.SkipWithError("the generated schema is not clean");
        return;
    }
    kesto::bench::TSizePair().Run(state, small, large, &SecondsToCheck);
    state.counters["10k_bytes"] = static_cast<double>(large.size());
}
BENCHMARK(BM_CheckTenThousandVsOneThousandComponents)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// What a child writes on the pipe once it has done its part.
struct TReport {
    char Mark = DoneMark;
    double Seconds = 0;
};

void Report(double seconds)
{
    TReport const report { DoneMark, seconds };
    (void)!write(STDOUT_FILENO, &report, sizeof report);
    _exit(0);
}

// Reports and ends the child once the first exposure of the main window has
// been handled: the event's own handling paints the window.
class TFirstExpose : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
            auto* window = static_cast<QWindow*>(watched);
            if (window->isExposed() && window->title() == MainTitle && !m_shown) {
                m_shown = true;
                QTimer::singleShot(0, [] { Report(0); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_shown = false;
};

// QApplication keeps references to its arguments for its whole life.
int g_childArgc = 1;
char* g_childArgv[] = { nullptr, nullptr, nullptr, nullptr, nullptr };
std::string g_formFile;

int RunStartChild(char* program, bool loaded)
{
    g_childArgv[0] = program;
    QApplication app(g_childArgc, g_childArgv);
    TFirstExpose watcher;
    app.installEventFilter(&watcher);
    if (!loaded)
        return kesto::KestoMain(g_childArgc, g_childArgv);
    // Started as a user starts it: kesto-schema run FILE.
    static char run[] = "run";
    g_formFile = TestFormFile();
    g_childArgv[1] = run;
    g_childArgv[2] = g_formFile.data();
    g_childArgc = 3;
    return kesto::SchemaToolMain(g_childArgc, g_childArgv);
}

// A copy of the test form's files, which the rebuild child saves.
std::string CopyOfTheForms()
{
    namespace fs = std::filesystem;
    fs::path const folder = fs::temp_directory_path() / ("kesto-bench-watch-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(KESTO_FORMS_DIR)) {
        if (entry.path().extension() == ".toml")
            fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    return (folder / "testform.toml").string();
}

// Saves the file unchanged as an editor that renames a new file over the old one.
void SaveRenamed(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string const fresh = path + ".new";
    std::ofstream(fresh, std::ios::binary) << text.str();
    std::filesystem::rename(fresh, path);
}

// Once the watched form's main window first shows, saves its file; reports the
// seconds from the save to the first frame of the main window that replaces it
// (another X window: another id), and removes the copy.
class TRebuildExpose : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || !watched->isWindowType())
            return QObject::eventFilter(watched, event);
        auto* window = static_cast<QWindow*>(watched);
        if (!window->isExposed() || window->title() != MainTitle)
            return QObject::eventFilter(watched, event);
        if (m_firstWindow == 0) {
            m_firstWindow = window->winId();
            QTimer::singleShot(0, [this] {
                m_saved = Clock::now();
                SaveRenamed(g_formFile);
            });
        } else if (window->winId() != m_firstWindow && !m_reported) {
            m_reported = true;
            QTimer::singleShot(0, [this] {
                double const seconds = std::chrono::duration<double>(Clock::now() - m_saved).count();
                std::filesystem::remove_all(std::filesystem::path(g_formFile).parent_path());
                Report(seconds);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    WId m_firstWindow = 0;
    bool m_reported = false;
    Clock::time_point m_saved;
};

int RunRebuildChild(char* program)
{
    g_childArgv[0] = program;
    QApplication app(g_childArgc, g_childArgv);
    TRebuildExpose watcher;
    app.installEventFilter(&watcher);
    static char run[] = "run";
    static char watch[] = "--watch";
    g_formFile = CopyOfTheForms();
    g_childArgv[1] = run;
    g_childArgv[2] = watch;
    g_childArgv[3] = g_formFile.data();
    g_childArgc = 4;
    return kesto::SchemaToolMain(g_childArgc, g_childArgv);
}

// Clicks "Add" on the running form and reports the seconds of one click.
void ClickAdd(kesto::TKSButtonVCL* button)
{
    QWidget* widget = button->GetControl()->Widget();
    for (int i = 0; i < WarmUpClicks; ++i)
        QTest::mouseClick(widget, Qt::LeftButton);
    auto const start = Clock::now();
    for (int i = 0; i < TimedClicks; ++i)
        QTest::mouseClick(widget, Qt::LeftButton);
    Report(std::chrono::duration<double>(Clock::now() - start).count() / TimedClicks);
}

int RunClicksChild(char* program, bool loaded)
{
    g_childArgv[0] = program;
    QApplication app(g_childArgc, g_childArgv);
    kesto::vcl::Application().Initialize(g_childArgc, g_childArgv);
    std::unique_ptr<kesto::TClassSimpleForm_1B28190> compiled;
    std::unique_ptr<kesto::TLoadedSchema> file;
    kesto::TKSSimpleForm* form = nullptr;
    kesto::TKSButtonVCL* add = nullptr;
    if (loaded) {
        file = kesto::LoadSchemaFile(TestFormFile()).Root;
        if (!file)
            return 1;
        form = file->Form;
        add = file->Component<kesto::TKSButtonVCL>("AddButton");
    } else {
        compiled = std::make_unique<kesto::TClassSimpleForm_1B28190>();
        form = compiled->Form;
        add = compiled->AddButton;
    }
    QTimer::singleShot(0, [form, add] {
        (void)QTest::qWaitForWindowExposed(form->GetForm()->Widget());
        ClickAdd(add);
    });
    form->Run();
    return 1;
}

// Starts this executable as the given child; the seconds it reported (or, with
// `sinceStart`, from its start until it reported), negative when it never did.
double TimeChild(const char* mode, bool sinceStart)
{
    kesto::bench::TChild const child = kesto::bench::StartSelf(mode);
    if (child.Output < 0)
        return -1;
    double seconds = -1;
    TReport report;
    report.Mark = 0;
    if (read(child.Output, &report, sizeof report) == sizeof report && report.Mark == DoneMark)
        seconds = sinceStart ? std::chrono::duration<double>(Clock::now() - child.Started).count() : report.Seconds;
    kesto::bench::WaitForEnd(child);
    close(child.Output);
    return seconds;
}

// A child to time, and whether from its start (see TimeChild).
struct TTimedChild {
    const char* Mode;
    bool SinceStart;
};

// The seconds of each of two children, summed over the iterations.
struct TTotals {
    double First = 0;
    double Second = 0;
};

// Runs the first and the second child in turn on every iteration; the
// iteration time is the second one's. Nothing when a child never reported:
// the benchmark is skipped.
std::optional<TTotals> TimeInTurns(benchmark::State& state, TTimedChild first, TTimedChild second)
{
    TTotals totals;
    for (auto _ : state) {
        double const firstSeconds = TimeChild(first.Mode, first.SinceStart);
        double const secondSeconds = TimeChild(second.Mode, second.SinceStart);
        if (firstSeconds < 0 || secondSeconds < 0) {
            state.SkipWithError("a child never reported");
            return std::nullopt;
        }
        state.SetIterationTime(secondSeconds);
        totals.First += firstSeconds;
        totals.Second += secondSeconds;
    }
    return totals;
}

// The compiled and the loaded child in turn; the iteration time is the loaded one's.
void RunPair(benchmark::State& state, const char* compiledMode, const char* loadedMode, bool sinceStart,
    const char* unitName, double unit)
{
    std::optional<TTotals> const totals = TimeInTurns(state, { compiledMode, sinceStart }, { loadedMode, sinceStart });
    if (!totals)
        return;
    double const compiledTotal = totals->First;
    double const loadedTotal = totals->Second;
    auto const runs = static_cast<double>(state.iterations());
    state.counters[std::string("compiled_") + unitName] = compiledTotal / runs * unit;
    state.counters[std::string("loaded_") + unitName] = loadedTotal / runs * unit;
    state.counters["loaded_vs_compiled"] = loadedTotal / compiledTotal;
}

void BM_StartupLoadedFormVsCompiled(benchmark::State& state)
{
    RunPair(state, ChildCompiled, ChildLoaded, true, "ms", 1000);
}
BENCHMARK(BM_StartupLoadedFormVsCompiled)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_AddClickLoadedFormVsCompiled(benchmark::State& state)
{
    RunPair(state, ChildClicksCompiled, ChildClicksLoaded, false, "us", 1e6);
}
BENCHMARK(BM_AddClickLoadedFormVsCompiled)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);

// The peer is a fresh start of the same file, from the process's start to its
// first frame; the rebuild is timed from the save to the new form's first frame.
void BM_RebuildOnSaveVsFreshStart(benchmark::State& state)
{
    std::optional<TTotals> const totals = TimeInTurns(state, { ChildLoaded, true }, { ChildRebuild, false });
    if (!totals)
        return;
    double const startTotal = totals->First;
    double const rebuildTotal = totals->Second;
    auto const runs = static_cast<double>(state.iterations());
    state.counters["start_ms"] = startTotal / runs * 1000;
    state.counters["rebuild_ms"] = rebuildTotal / runs * 1000;
    state.counters["rebuild_vs_start"] = rebuildTotal / startTotal;
    // The watch waits on purpose for a burst of writes to settle; what is left is the rebuild's own.
    double const settle = kesto::win::TFileWatch::SettleMilliseconds / 1000.0;
    state.counters["beyond_settle_vs_start"] = (rebuildTotal / runs - settle) / (startTotal / runs);
}
BENCHMARK(BM_RebuildOnSaveVsFreshStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], ChildCompiled) == 0)
        return RunStartChild(argv[0], false);
    if (argc == 2 && std::strcmp(argv[1], ChildLoaded) == 0)
        return RunStartChild(argv[0], true);
    if (argc == 2 && std::strcmp(argv[1], ChildClicksCompiled) == 0)
        return RunClicksChild(argv[0], false);
    if (argc == 2 && std::strcmp(argv[1], ChildClicksLoaded) == 0)
        return RunClicksChild(argv[0], true);
    if (argc == 2 && std::strcmp(argv[1], ChildRebuild) == 0)
        return RunRebuildChild(argv[0]);

    setenv("QT_QPA_PLATFORM", std::getenv("DISPLAY") ? "xcb" : "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

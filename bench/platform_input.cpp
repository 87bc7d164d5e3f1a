// What routing Qt input through a control's window procedure costs: the same key press and
// release, and the same mouse move, sent to a bare QLineEdit and to a QLineEdit behind a
// control with one hook in its window procedure.
#include "platform/vcl/Form.h"
#include "platform/qt/QtSupport.h"
#include "platform/vcl/WinControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace kesto::vcl;

// Puts a real QLineEdit behind the control's window procedure, so both sides of each comparison
// end in the same Qt widget and differ only in the route to it.
class TBenchEdit : public TWinControl {
public:
    using TWinControl::TWinControl;

protected:
    QWidget* CreateWidget(QWidget* parent) override { return new QLineEdit(parent); }
};

// Sends three events straight to the target: the press inserts "a", its release follows, and the
// Backspace press takes the letter out again.
void TypeOneKey(QWidget* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(target, &release);
    // Keep the text short so the widget's own work stays the same in every round.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(target, &back);
}

void MoveOnce(QWidget* target, int step)
{
    // The low three bits of step move x through 5 to 12 (step 7 gives 12, step 8 gives 5), so
    // successive moves differ in place yet stay inside the edit.
    const QPointF at(5 + (step & 7), 5);
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    move.setTimestamp(static_cast<quint64>(step));
    QApplication::sendEvent(target, &move);
}

struct TScene {
    TScene()
    {
        // Qt delivers a move with no button held only to a widget that tracks the mouse.
        bare.setMouseTracking(true);
        bare.show();
        form.SetBounds(0, 0, 300, 100);
        edit = new TBenchEdit(&form);
        edit->SetParent(&form);
        edit->SetBounds(10, 10, 200, 24);
        // Taken before the assignment below and captured by value: the hook passes each message on
        // through it, and without that call the messages would stop at the hook.
        TWndMethod saved = edit->WindowProc;
        edit->WindowProc = [this, saved](TMessage& message) {
            ++hooked;
            saved(message);
        };
        form.Show();
        // Handles the events queued by showing both windows now, outside the timed loops.
        QCoreApplication::processEvents();
    }
    QLineEdit bare;
    TForm form { nullptr };
    TBenchEdit* edit = nullptr;
    std::int64_t hooked = 0;
};

TScene& Scene()
{
    // Built on first use, which must come after main has made the QApplication. It is never
    // deleted, so no widget is destroyed after the application has gone.
    static auto* scene = new TScene();
    return *scene;
}

void BM_KeyIntoBareLineEdit(benchmark::State& state)
{
    QWidget* target = &Scene().bare;
    for (auto _ : state)
        TypeOneKey(target);
}
BENCHMARK(BM_KeyIntoBareLineEdit);

void BM_KeyThroughWindowProcedure(benchmark::State& state)
{
    TScene& scene = Scene();
    QWidget* target = scene.edit->Widget();
    for (auto _ : state)
        TypeOneKey(target);
    // A zero count means the keys bypassed the window procedure, so the timing would not measure
    // the routing.
    if (scene.hooked == 0)
        state.SkipWithError("the hook saw nothing");
}
BENCHMARK(BM_KeyThroughWindowProcedure);

void BM_MouseMoveOverBareLineEdit(benchmark::State& state)
{
    QWidget* target = &Scene().bare;
    int step = 0;
    for (auto _ : state)
        MoveOnce(target, ++step);
}
BENCHMARK(BM_MouseMoveOverBareLineEdit);

void BM_MouseMoveThroughWindowProcedure(benchmark::State& state)
{
    QWidget* target = Scene().edit->Widget();
    int step = 0;
    for (auto _ : state)
        MoveOnce(target, ++step);
}
BENCHMARK(BM_MouseMoveThroughWindowProcedure);

} // namespace

int main(int argc, char** argv)
{
    // The final 0 keeps a platform already set in the environment; QApplication reads the variable
    // when constructed, so this comes first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

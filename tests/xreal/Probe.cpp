/*
 * Runs one named scene in a real window and talks to a runner over standard input and output.
 * Scenes register themselves during static initialisation; Run finds the one asked for, lets it
 * build the form and its watches, then starts the message loop. From there a timer waits for the
 * window to be active and writes the places and "ready", linked event points write lines as they
 * fire, and a socket notifier hands questions to Answer. Places and states are stored as callables
 * and read late, so what they refer to must live as long as the process.
 */
#include "tests/xreal/Probe.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/WinControl.h"
#include "runtime/Share.h"
#include "tests/support/CommonPoints.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace kesto::xreal {
namespace {

constexpr int ShownPollMs = 20;
// How long the probe must have nothing left to do before it answers "sync".
constexpr int IdleForSyncMs = 60;
constexpr int FormWidth = 640;
constexpr int FormHeight = 400;

// Local to the function because scenes register from static constructors in other files, whose
// order is not fixed: the map is made by whichever call comes first.
std::map<std::string, TSceneBuilder>& Scenes()
{
    static std::map<std::string, TSceneBuilder> scenes;
    return scenes;
}

// An integer 42 gives 42, a string ab gives "ab" in quotes, and other kinds give a dash. The
// quotes keep the string "42" apart from the number.
std::string Describe(const TData& data)
{
    switch (KindOf(data)) {
    case dkInteger: return std::to_string(data.IntValue);
    case dkString: return "\"" + data.StrValue.str() + "\"";
    default: return "-";
    }
}

using testsupport::CommonPoints;
using testsupport::TCommonPoint;

// The event point a bare control's message stands for, as the message hook maps it.
const char* PointOfMessage(std::uint32_t msg)
{
    // Both mouse buttons share one name, so the log does not tell left from right. A null result
    // means the message is not logged.
    switch (msg) {
    case vcl::WM_SIZE: return "onResize";
    case vcl::WM_SETFOCUS: return "onSetFocus";
    case vcl::WM_KILLFOCUS: return "onKillFocus";
    case vcl::WM_PAINT: return "onPaint";
    case vcl::WM_KEYDOWN: return "onKeyDown";
    case vcl::WM_KEYUP: return "onKeyUp";
    case vcl::WM_CHAR: return "onKeyPress";
    case vcl::WM_LBUTTONDOWN:
    case vcl::WM_RBUTTONDOWN: return "onMouseDown";
    case vcl::WM_LBUTTONUP:
    case vcl::WM_RBUTTONUP: return "onMouseUp";
    case vcl::WM_MOUSEWHEEL: return "onMouseWheel";
    default: return nullptr;
    }
}

// Counts what the widgets are given while it lives, bar the timers that tick anyway.
class TActivity : public QObject {
public:
    TActivity() { qApp->installEventFilter(this); }
    ~TActivity() override { qApp->removeEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the application, so it sees events for objects of many kinds; those
        // for non-widgets, such as the notifier, do not count as activity.
        if (watched->isWidgetType() && event->type() != QEvent::Timer)
            ++Count;
        // False lets the event go on to its receiver: counting must not change what the widgets
        // do.
        return false;
    }
};

} // namespace

// A second scene with the same name replaces the first.
TScene::TScene(const char* name, TSceneBuilder build)
{
    Scenes()[name] = std::move(build);
}

TProbe::TProbe() = default;

TKSSimpleForm& TProbe::Form()
{
    if (m_form)
        return *m_form;
    m_form = new TKSSimpleForm(nullptr);
    m_form->Width = FormWidth;
    m_form->Height = FormHeight;
    m_form->Caption = "Input probe";
    m_form->FormColor = vcl::clBtnFace;
    m_form->TabOrder = 0;
    m_form->Font = MakeFontRec("MS Sans Serif", 8, 0, 0, 1);
    m_form->Visible = true;
    m_form->Enabled = true;
    // The properties above are set before Setup, and the watch follows it because Watch records
    // the form's control.
    m_form->Setup();
    Watch(*m_form, "Form");
    return *m_form;
}

// Call this before Add without a parent, Root or Form: any of these would make the probe's own
// form first. Ownership stays with the caller.
void TProbe::Adopt(TKSSimpleForm& form)
{
    m_form = &form;
    Watch(form, "Form");
}

// The process ends inside the form's close handling or on "quit": nothing is torn down.
TProbe::~TProbe() = default;

// Flushed line by line, since output to a pipe is otherwise held back in a buffer while the runner
// waits for it.
void TProbe::Write(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void TProbe::doEvent(TData& data, std::uint16_t index)
{
    Write("event " + m_pointNames[index] + " " + Describe(data));
}

// The link carries the position its name is about to take: the first point gets 0, the next 1.
// doEvent uses it to find the name again, so names are appended and never removed or reordered.
void TProbe::WatchPoint(TPointLink& point, const std::string& name)
{
    MakeLink<&TProbe::doEvent>(static_cast<std::uint16_t>(m_pointNames.size()), point, this);
    m_pointNames.push_back(name);
}

void TProbe::Watch(TWinVCL& component, const std::string& name)
{
    for (const TCommonPoint& point : CommonPoints)
        WatchPoint(component.*point.Point, name + "." + point.Name);
    m_controlNames.emplace_back(component.GetControl(), name);
}

// The old handler is kept in the closure and gets every message, logged or not. The line is
// written first, so it comes before lines caused by the handling itself.
void TProbe::WatchControl(vcl::TControl& control, const std::string& name)
{
    m_controlNames.emplace_back(&control, name);
    vcl::TWndMethod saved = control.WindowProc;
    control.WindowProc = [this, saved, name](vcl::TMessage& message) {
        if (const char* point = PointOfMessage(message.Msg))
            Write("event " + name + "." + point + " -");
        saved(message);
    };
}

// Tells a control that nobody named ("unnamed") from no control at all ("none").
std::string TProbe::NameOf(const vcl::TControl* control) const
{
    for (const auto& [known, name] : m_controlNames) {
        if (known == control)
            return name;
    }
    return control ? "unnamed" : "none";
}

void TProbe::Place(const std::string& name, std::function<QWidget*()> widget, std::function<QRect()> local)
{
    m_places.push_back({ name, std::move(widget), std::move(local) });
}

void TProbe::State(const std::string& key, std::function<std::string()> read)
{
    m_states.emplace_back(key, std::move(read));
}

// Tries again every 20 ms until the window is exposed and active, because screen positions are not
// dependable before that. The places are written once; a later move or resize sends no new ones.
void TProbe::WhenShown()
{
    QWidget* window = m_form->GetForm()->Widget();
    if (!window->isVisible() || !window->windowHandle() || !window->windowHandle()->isExposed()) {
        QTimer::singleShot(ShownPollMs, [this] { WhenShown(); });
        return;
    }
    // What a desktop does with a window that was just started: it becomes the active one.
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QTimer::singleShot(ShownPollMs, [this] { WhenShown(); });
        return;
    }
    for (const TPlace& place : m_places) {
        QWidget* widget = place.Widget();
        if (!widget)
            continue;
        // A local rectangle 420 220 100 25 in a widget whose corner is at 100 50 on the screen is
        // written as 520 270 100 25.
        const QRect local = place.Local ? place.Local() : widget->rect();
        const QPoint topLeft = widget->mapToGlobal(local.topLeft());
        std::ostringstream line;
        line << "place " << place.Name << " " << topLeft.x() << " " << topLeft.y() << " " << local.width() << " "
             << local.height();
        Write(line.str());
    }
    Write("window " + std::to_string(window->winId()));
    // Comes last, so a runner that has read it already holds the places and the window ID.
    Write("ready");
}

void TProbe::Answer(const std::string& question)
{
    std::istringstream words(question);
    std::string id;
    std::string verb;
    std::string argument;
    // "7 text Edit" splits into id 7, verb text and argument Edit. Words end at white space, so a
    // name or key with a space in it can't be asked for.
    words >> id >> verb >> argument;
    auto reply = [this, &id](const std::string& text) { Write("answer " + id + " " + text); };
    // Ends at once without destructors or exit handlers. No log line is lost, as Write has flushed
    // them.
    if (verb == "quit")
        std::_Exit(0);
    if (verb == "focus") {
        QWidget* focus = QApplication::focusWidget();
        reply(NameOf(focus ? vcl::TControl::FromWidget(focus) : nullptr));
        return;
    }
    if (verb == "popup") {
        reply(QApplication::activePopupWidget() ? "open" : "none");
        return;
    }
    if (verb == "text") {
        for (const auto& [control, name] : m_controlNames) {
            if (name == argument) {
                reply("\"" + control->Text() + "\"");
                return;
            }
        }
        reply("unknown");
        return;
    }
    if (verb == "state") {
        for (const auto& [key, read] : m_states) {
            if (key == argument) {
                reply(read());
                return;
            }
        }
        reply("unknown");
        return;
    }
    if (verb == "sync") {
        // Input the runner sent before asking is in the X server's queue by now; what is
        // left of it arrives while the probe keeps its loop running.
        TActivity activity;
        QElapsedTimer idle;
        idle.start();
        // Widget activity starts the wait again: an event after 50 ms puts the answer off to 110
        // ms at the earliest. Timer events are left out of the count, or a steadily ticking timer
        // could keep the answer from ever coming.
        while (idle.elapsed() < IdleForSyncMs) {
            const int before = activity.Count;
            QCoreApplication::processEvents(QEventLoop::AllEvents, IdleForSyncMs);
            if (activity.Count != before)
                idle.restart();
        }
        reply("synced");
        return;
    }
    reply("unknown");
}

int TProbe::Run(const std::string& scene)
{
    auto found = Scenes().find(scene);
    if (found == Scenes().end()) {
        std::fprintf(stderr, "probe: no scene \"%s\"\n", scene.c_str());
        return 1;
    }
    found->second(*this);
    // Makes the form for a scene that never asked for one; m_form is used directly from here on.
    Form();

    auto* questions = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(questions, &QSocketNotifier::activated, qApp, [this, questions] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            // The runner is gone: so is the probe.
            questions->setEnabled(false);
            std::_Exit(0);
        }
        Answer(line);
        // Lines already read ahead into the stream's buffer wake no notifier.
        while (std::cin.rdbuf()->in_avail() > 0 && std::getline(std::cin, line))
            Answer(line);
    });
    // Fires once the loop started on the next line is running.
    QTimer::singleShot(0, [this] { WhenShown(); });
    m_form->Run();
    return 0;
}

} // namespace kesto::xreal

int main(int argc, char** argv)
{
    // Comes before the scene is built, since Qt allows no widget before its application object
    // exists.
    kesto::vcl::Application().Initialize(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SCENE\n", argv[0]);
        return 1;
    }
    // Kept for the life of the process, as the schema root is.
    auto* probe = new kesto::xreal::TProbe();
    return probe->Run(argv[1]);
}

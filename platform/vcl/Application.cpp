#include "platform/vcl/Application.h"

#include "platform/vcl/Form.h"
#include "platform/qt/LightPalette.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/TerminationSignals.h"
#include "platform/win/Display.h"
#include "platform/vcl/WinControl.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kesto::vcl {
namespace {

// The hidden window behind Application().Handle(): closing it closes the main form.
class TApplicationWindow : public TWinControl {
public:
    explicit TApplicationWindow(TApplication* application)
        : TWinControl(nullptr)
        , m_application(application)
    {
        SetVisible(false);
    }

    void WndProc(TMessage& message) override
    {
        if (message.Msg == WM_CLOSE) {
            if (TForm* form = m_application->MainForm())
                form->Close();
            return;
        }
        TWinControl::WndProc(message);
    }

protected:
    void CreateParams(TCreateParams& params) override
    {
        TWinControl::CreateParams(params);
        params.ExStyle |= WS_EX_TOOLWINDOW;
    }

private:
    TApplication* m_application;
};

// Qt ends the process with an abort and a fatal message of several lines when
// its platform plugin cannot reach a display that is named but does not answer.
// While the QApplication is being made its messages are held back: a fatal one
// becomes the program's own single line and exit code, the others are passed on
// unchanged once the application exists.
class TStartupMessages {
public:
    explicit TStartupMessages(std::string displayOptions)
        : m_displayOptions(std::move(displayOptions))
    {
        s_active = this;
        m_previous = qInstallMessageHandler(&TStartupMessages::Hold);
    }

    ~TStartupMessages()
    {
        qInstallMessageHandler(m_previous);
        s_active = nullptr;
        for (const auto& held : m_held) {
            const QMessageLogContext context(
                held.File.c_str(), held.Line, held.Function.c_str(), held.Category.c_str());
            m_previous(held.Type, context, held.Text);
        }
    }

    TStartupMessages(const TStartupMessages&) = delete;
    TStartupMessages& operator=(const TStartupMessages&) = delete;

private:
    struct THeld {
        QtMsgType Type;
        std::string File;
        int Line;
        std::string Function;
        std::string Category;
        QString Text;
    };

    static std::string Copy(const char* text) { return text ? text : ""; }

    static bool EnvironmentSet(const char* name)
    {
        const char* value = std::getenv(name);
        return value && *value;
    }

    static bool MadeFatalByRequest(QtMsgType type)
    {
        if (type == QtWarningMsg)
            return EnvironmentSet("QT_FATAL_WARNINGS");
        if (type == QtCriticalMsg)
            return EnvironmentSet("QT_FATAL_WARNINGS") || EnvironmentSet("QT_FATAL_CRITICALS");
        return false;
    }

    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", win::UnreachableDisplayMessage(s_active->m_displayOptions).c_str());
            std::fflush(stderr);
            // Half a QApplication exists: nothing may be torn down on the way out.
            std::_Exit(win::NoDisplayExitCode);
        }
        // Threads that Qt starts meanwhile write through at once: only the
        // constructing thread owns the held list. So does a message that Qt itself
        // turns fatal on request: it aborts before the list would be written.
        if (std::this_thread::get_id() != s_active->m_thread || MadeFatalByRequest(type)) {
            s_active->m_previous(type, context, text);
            return;
        }
        s_active->m_held.push_back(
            { type, Copy(context.file), context.line, Copy(context.function), Copy(context.category), text });
    }

    static inline TStartupMessages* s_active = nullptr;
    std::string m_displayOptions;
    QtMessageHandler m_previous = nullptr;
    std::thread::id m_thread = std::this_thread::get_id();
    std::vector<THeld> m_held;
};

int g_defaultArgc = 1;
char g_defaultProgramName[] = "Kesto";
char* g_defaultArgv[] = { g_defaultProgramName, nullptr };

} // namespace

TApplication::TApplication()
    : TComponent(nullptr)
{
}

TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    Initialize(g_defaultArgc, g_defaultArgv);
}

void TApplication::Initialize(int& argc, char** argv)
{
    if (!QCoreApplication::instance()) {
        const TStartupMessages startup(win::DisplayOptions(argc, argv));
        // Lives for the rest of the process, like the application object itself.
        new QApplication(argc, argv);
        HandleTerminationSignals([] { Application().EndOnRequest(); });
    }
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setQuitOnLastWindowClosed(false);
    KeepLightPalette();
}

TForm* TApplication::CreateForm()
{
    return CreateForm<TForm>();
}

void TApplication::FormCreated(TForm* form)
{
    if (!m_mainForm)
        m_mainForm = form;
}

void TApplication::FormDestroyed(TForm* form)
{
    if (form == m_mainForm)
        m_mainForm = nullptr;
}

void TApplication::Run()
{
    if (m_terminated)
        return;
    Initialize();
    ShowMainForm();
    if (m_terminated)
        return;
    m_running = true;
    QApplication::exec();
    m_running = false;
}

void TApplication::ShowMainForm()
{
    if (!m_mainForm)
        return;
    m_mainForm->Show();
    MainWindowShown(m_mainForm->Widget());
}

void TApplication::Terminate()
{
    m_terminated = true;
    // Ends the loop and nothing else. quit() would first ask every window to close, which
    // a window that refuses to (the trace window saves its place when asked) answers.
    if (m_running)
        QCoreApplication::exit(0);
}

void TApplication::EndOnRequest()
{
    if (m_mainForm && m_running) {
        m_mainForm->Perform(WM_CLOSE, 0, 0);
        return;
    }
    m_terminated = true;
    if (QCoreApplication::instance())
        QCoreApplication::exit(0);
}

void TApplication::ProcessMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void TApplication::SetIcon(HICON icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setWindowIcon(win::IconOf(icon));
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* form = dynamic_cast<TForm*>(Components(i)))
            form->ApplyIcon();
    }
}

std::string TApplication::DesktopEntry() const
{
    return ToStdString(QGuiApplication::desktopFileName());
}

void TApplication::SetDesktopEntry(const std::string& id)
{
    QGuiApplication::setDesktopFileName(ToQString(id));
}

void TApplication::SetTitle(const std::string& title)
{
    if (m_title == title)
        return;
    m_title = title;
    if (QCoreApplication::instance())
        QCoreApplication::setApplicationName(ToQString(title));
}

void TApplication::SetNames(const std::string& organisation, const std::string& application)
{
    QCoreApplication::setOrganizationName(ToQString(organisation));
    QCoreApplication::setApplicationName(ToQString(application));
}

THandle TApplication::Handle() const
{
    if (!m_window)
        m_window = new TApplicationWindow(const_cast<TApplication*>(this));
    return m_window->Handle();
}

void TApplication::ResetForTests()
{
    m_mainForm = nullptr;
    m_terminated = false;
    m_running = false;
}

TApplication& Application()
{
    static auto* application = [] {
        auto* made = new TApplication();
        TFormHost::SetCurrent(made);
        return made;
    }();
    return *application;
}

} // namespace kesto::vcl

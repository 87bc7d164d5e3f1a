/*
 * Starts Qt once for the process and runs its event loop on behalf of one application object, made
 * the first time Application() is called. The first form created becomes the main form; Run shows
 * it and then stays in the loop until Terminate. Two flags tie these together: m_terminated stops
 * a Run that has not reached the loop yet, and m_running tells Terminate that there is a loop to
 * quit.
 */
#include "platform/Application.h"

#include "platform/Form.h"
#include "platform/QtSupport.h"
#include "platform/WinControl.h"

#include <QApplication>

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
        // The base procedure is skipped, so the hidden window itself survives WM_CLOSE. With no
        // main form the message is simply dropped.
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

// QApplication keeps a reference to argc and the argv pointer for as long as it lives, so these
// need static storage.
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
        // Lives for the rest of the process, like the application object itself.
        new QApplication(argc, argv);
    }
    // Closing the last window must not end the loop; that is left to Terminate. The cast gives
    // null for an application without widgets, which has no such setting.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setQuitOnLastWindowClosed(false);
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

void TApplication::Run()
{
    if (m_terminated)
        return;
    Initialize();
    if (m_mainForm)
        m_mainForm->Show();
    // Showing the form runs handlers, and one may call Terminate. No loop is running then, so
    // quit() would be lost and exec() would start regardless.
    if (m_terminated)
        return;
    m_running = true;
    QApplication::exec();
    m_running = false;
}

void TApplication::Terminate()
{
    // Stays set until ResetForTests, so a later Run returns at once.
    m_terminated = true;
    if (m_running)
        QCoreApplication::quit();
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
    // Forms are told even when there is no QApplication yet; only those owned by the application
    // are reached.
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* form = dynamic_cast<TForm*>(Components(i)))
            form->ApplyIcon();
    }
}

void TApplication::SetTitle(const std::string& title)
{
    if (m_title == title)
        return;
    m_title = title;
    if (QCoreApplication::instance())
        QCoreApplication::setApplicationName(ToQString(title));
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
    // Never deleted, so code running while the process shuts down can still call it.
    static auto* application = new TApplication();
    return *application;
}

} // namespace kesto::vcl

#pragma once

#include "platform/vcl/Component.h"
#include "platform/vcl/FormHost.h"
#include "platform/vcl/Messages.h"

#include <cstdint>
#include <string>

namespace kesto::vcl {

class TForm;
class TWinControl;

using HICON = std::uintptr_t;

// The application object: owns the forms, the message loop and the hidden application
// window (its Handle) that answers WM_CLOSE by closing the main form.
class TApplication : public TComponent, public TFormHost {
public:
    TApplication();
    ~TApplication() override;

    // Makes the QApplication when none exists yet (the program's start), and from then
    // on SIGTERM and SIGINT call EndOnRequest; tests make their own in main(), and then
    // this only prepares the object. Safe to call more than once.
    // When the toolkit cannot open the display named, the process ends here with one line
    // on standard error and win::NoDisplayExitCode.
    void Initialize();
    void Initialize(int& argc, char** argv);

    // The first form created becomes the main form, and so does the first one created
    // after the main form was destroyed.
    TForm* CreateForm();
    template <class T>
    T* CreateForm()
    {
        T* form = new T(this);
        FormCreated(form);
        return form;
    }
    TForm* MainForm() const override { return m_mainForm; }
    void FormDestroyed(TForm* form) override;

    // Shows the main form and runs the message loop until Terminate.
    void Run();
    // Shows the main form as Run does; for a main form made while the loop runs.
    void ShowMainForm();
    void Terminate() override;
    bool Terminated() const { return m_terminated; }
    // What a request to end the program from outside (SIGTERM, SIGINT) does: the main
    // form is sent the close message its user's close sends, so its close handling runs
    // and the process ends as after that close. Before the loop runs the loop never
    // starts, and without a main form every running loop (a message box's) ends.
    void EndOnRequest();
    bool Running() const { return m_running; }
    void ProcessMessages();

    HICON Icon() const override { return m_icon; }
    void SetIcon(HICON icon);
    void SetTitle(const std::string& title);

    // The names the program's settings are kept under, set once at its start so that they
    // stay the same whatever the executable is called (otherwise the application's name
    // is the executable's). The registry of the current user is the folder of the
    // application's name.
    void SetNames(const std::string& organisation, const std::string& application);

    // The desktop entry the program's windows belong to, by its id (the entry's file
    // name without ".desktop"). A Wayland compositor knows a window's program only by
    // this id; X11 desktops match the window's class instead.
    std::string DesktopEntry() const;
    void SetDesktopEntry(const std::string& id);

    THandle Handle() const;

    // Forgets the main form and the terminated state (tests that run several loops).
    void ResetForTests();

private:
    void FormCreated(TForm* form);

    TForm* m_mainForm = nullptr;
    mutable TWinControl* m_window = nullptr;
    HICON m_icon = 0;
    std::string m_title;
    bool m_terminated = false;
    bool m_running = false;
};

// The one application object of the process. It is never destroyed: the process may end
// from inside the message loop.
TApplication& Application();

} // namespace kesto::vcl

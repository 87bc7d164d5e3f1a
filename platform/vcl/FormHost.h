#pragma once

#include <cstdint>

namespace kesto::vcl {

class TForm;

// What a form asks of the application that runs it (TApplication answers). The
// application sits above its forms, so a form knows it only by this.
class TFormHost {
public:
    // Closing the main form ends the application.
    virtual TForm* MainForm() const = 0;
    virtual void Terminate() = 0;
    // The icon every form of the application shows (0: none).
    virtual std::uintptr_t Icon() const = 0;
    // A form is being destroyed: a main form destroyed leaves the place to the next one created.
    virtual void FormDestroyed(TForm*) { }

    // The host of the process's forms, once the application object exists; null before.
    static TFormHost* Current() { return Slot(); }
    static void SetCurrent(TFormHost* host) { Slot() = host; }

protected:
    ~TFormHost() = default;

private:
    static TFormHost*& Slot()
    {
        static TFormHost* host = nullptr;
        return host;
    }
};

} // namespace kesto::vcl

#pragma once

#include "bridge/WinVCL.h"
#include "platform/vcl/Form.h"
#include "platform/win/Win32.h"

#include <cstdint>

namespace kesto {

struct TKindDescription;

// The component that stands for the program's main window. It owns the start
// of the application (Run) and its end (the close handler): the second entry
// into the close handler ends the process with exit code 0.
class TKSSimpleForm : public TWinVCL {
public:
    // How a schema file names, builds and links this kind (bridge/KindDescription.h).
    static const TKindDescription& Kind();

    explicit TKSSimpleForm(kol::TPlaceholder* parentPlaceholder = nullptr);
    // Releases nothing: the form belongs to the application object, and the
    // base unbinds the close handler, which would otherwise reach a destroyed host.
    ~TKSSimpleForm() override;

    RefString Caption;
    // Read as an integer on close; nonzero stops the close handler before onClose.
    TPointLink CloseQuery;
    TPointLink onClose;
    win::HICON Icon = 0;
    vcl::TColor FormColor = 0;
    TPointLink onCreate;

    // Called by the schema once its properties are assigned; runs the base
    // Init itself. Leaves the form hidden and centred on the screen.
    void Setup();

    // Dispatch on, the init queue, onCreate, then the message loop. Returns
    // only when CloseQuery stopped the close handler.
    void Run();
    // Run's steps before the loop. A form built while the loop runs already (in
    // place of the main form before it) is started so and then shown.
    void Start();

    vcl::TForm* GetForm() const { return m_form; }

    // The form's control name when Name is empty: this word and a counter that stays 0.
    static constexpr std::string_view FormKindWord = "Form";

    // How many times the close handler has run in this process.
    static int CloseCount();

private:
    // Bound to the form's OnClose.
    void ControlClose(vcl::TObject* sender, vcl::TCloseAction& action);
    void CentreOnScreen();

    vcl::TForm* m_form = nullptr;
};

} // namespace kesto

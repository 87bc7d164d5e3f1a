#include "bridge/ksSimpleForm.h"

#include "bridge/KindDescription.h"
#include "platform/win/Win32.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "platform/kol/Placeholder.h"

#include <algorithm>
#include <cstdlib>

namespace kesto {

namespace {

constexpr const char* PlaceholderCaption = "Form";
constexpr int OrderlyExitCode = 0;

// Process-wide, never reset: a second close of any kind ends the process.
int g_closeCount = 0;
// The form kind's name counter; the form host never advances it.
constexpr int FormNameCounter = 0;

} // namespace

TKSSimpleForm::TKSSimpleForm(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder, PlaceholderCaption)
{
}

TKSSimpleForm::~TKSSimpleForm() = default;

int TKSSimpleForm::CloseCount()
{
    return g_closeCount;
}

void TKSSimpleForm::Setup()
{
    m_form = vcl::Application().CreateForm();
    AdoptControl(m_form);

    m_form->SetName(Name.empty() ? ControlName(FormKindWord, FormNameCounter) : Name.str());
    BindHandler(m_form->OnClose, &TKSSimpleForm::ControlClose);

    ParentFont = false;

    auto& constraints = m_form->Constraints();
    constraints.SetMaxHeight(MaxHeight);
    constraints.SetMaxWidth(MaxWidth);
    constraints.SetMinHeight(MinHeight);
    constraints.SetMinWidth(MinWidth);

    // The base Init would show the window only for the next step to hide it
    // again: on a desktop, an untitled and uncentred window flashing up.
    bool const visible = Visible;
    Visible = false;
    TWinVCL::Init();
    Visible = visible;

    m_form->Hide();

    m_form->SetWidth(Width);
    m_form->SetHeight(Height);
    m_form->SetTop(Top);
    m_form->SetLeft(Left);

    m_form->SetTabStop(true);
    m_form->SetTabOrder(static_cast<std::int16_t>(TabOrder));

    vcl::Application().SetIcon(Icon);

    m_form->SetCaption(Caption.str());
    m_form->SetColor(FormColor);

    CentreOnScreen();
}

void TKSSimpleForm::CentreOnScreen()
{
    auto& screen = vcl::Screen();
    // A form larger than the screen keeps its top-left corner, its title bar, where
    // windows may go: centred, it would open with the bar out of the user's reach.
    m_form->SetTop(std::max((screen.Height() - m_form->Height()) / 2, screen.WorkAreaTop()));
    m_form->SetLeft(std::max((screen.Width() - m_form->Width()) / 2, screen.WorkAreaLeft()));
}

void TKSSimpleForm::Start()
{
    DispatchOn();
    RunInitProcs();
    FireNull(onCreate);
}

void TKSSimpleForm::Run()
{
    Start();
    vcl::Application().Initialize();
    vcl::Application().Run();
}

void TKSSimpleForm::ControlClose(vcl::TObject*, vcl::TCloseAction&)
{
    if (g_closeCount == 1)
        std::exit(OrderlyExitCode);
    ++g_closeCount;

    if (PullPlainInteger(CloseQuery) != 0)
        return;

    FireNull(onClose);
    DispatchOff();
    vcl::Application().Terminate();
    // The application window answers by closing the main form once more:
    // that second entry ends the process above.
    win::SendMessageA(vcl::Application().Handle(), vcl::WM_CLOSE, 0, 0);
}

namespace {
const TPropertyDescription FormProperties[] = {
    KESTO_DESCRIBE(Text, &TKSSimpleForm::Caption)("Caption", "\"\"", "the window caption"),
    KESTO_DESCRIBE(Icon, &TKSSimpleForm::Icon)("Icon", "\"\"",
        "the icon resource of the window and the task bar; empty: none"),
    KESTO_DESCRIBE(Colour, &TKSSimpleForm::FormColor)("FormColor", "0", "the form's background colour"),
};
const TPointDescription FormPoints[] = {
    KESTO_DESCRIBE(DataPoint, &TKSSimpleForm::CloseQuery)("CloseQuery", "read on close; not 0 keeps onClose from firing"),
    KESTO_DESCRIBE(EventPoint, &TKSSimpleForm::onClose)("onClose", "the main window closes"),
    KESTO_DESCRIBE(EventPoint, &TKSSimpleForm::onCreate)("onCreate", "the form starts, before the window shows"),
};
} // namespace

const TKindDescription& TKSSimpleForm::Kind()
{
    static const TKindDescription kind = [] {
        TKindDescription d = describe::Visual<TKSSimpleForm>("SimpleForm", "TKSSimpleForm", "bridge/ksSimpleForm.h",
            FormProperties, FormPoints, "the main window: the first component of a schema", TKindRole::FormHost);
        d.InitCall = "Setup()";
        d.Initialise = [](void* component) { static_cast<TKSSimpleForm*>(component)->Setup(); };
        return d;
    }();
    return kind;
}

} // namespace kesto

#include "components/visual/ksLabelVCL.h"

#include "platform/vcl/WinControl.h"

namespace kesto {

namespace {
// The caption that leaves the generated name showing.
constexpr char KindWord[] = "Label";
}

int TKSLabelVCL::s_count = 0;

TMyLabel::TMyLabel(vcl::TComponent* owner)
    : vcl::TCustomLabel(MakeHandleWindow(owner))
    , m_handleWindow(static_cast<vcl::TWinControl*>(Owner()))
    , m_handle(m_handleWindow->Handle())
{
    Invalidate();
}

TMyLabel::~TMyLabel() = default;

vcl::TWinControl* TMyLabel::MakeHandleWindow(vcl::TComponent* owner)
{
    auto* window = new vcl::TWinControl(owner);
    auto* parent = dynamic_cast<vcl::TWinControl*>(owner);
    // Without a parent the window would be a top-level window of its own.
    if (!parent)
        window->SetVisible(false);
    window->SetParent(parent);
    // Asking for the handle is what makes the window.
    (void)window->Handle();
    return window;
}

TKSLabelVCL::TKSLabelVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
}

TKSLabelVCL::~TKSLabelVCL() = default;

void TKSLabelVCL::Init()
{
    TabOrder = -1;
    m_label = CreateNamedControl<TMyLabel>(s_count, KindWord, TNaming::KindWord);
    AdoptControl(m_label, { .HandleWindow = m_label->HandleWindow() });
    TWinVCL::Init();
    m_label->SetAlignment(static_cast<vcl::TAlignment>(Alignment));
    m_label->SetLayout(static_cast<vcl::TTextLayout>(Layout));
    m_label->SetAutoSize(AutoSize != 0);
    m_label->SetColor(Color);
    m_label->SetTransparent(Transparent);
    ApplyCaption(Caption);
    BindHandler(m_label->OnClick, &TKSLabelVCL::ControlClick);
    BindHandler(m_label->OnMouseEnter, &TKSLabelVCL::ControlMouseEnter);
    BindHandler(m_label->OnMouseLeave, &TKSLabelVCL::ControlMouseLeave);
}

void TKSLabelVCL::ControlClick(vcl::TObject*)
{
    FireNull(onPress);
}

void TKSLabelVCL::ControlMouseEnter(vcl::TObject*)
{
    FireNull(onMouseEnter);
}

void TKSLabelVCL::ControlMouseLeave(vcl::TObject*)
{
    FireNull(onMouseLeave);
}

void TKSLabelVCL::doText(TData& data, std::uint16_t)
{
    if (!m_label)
        return;
    m_label->SetCaption(PullText(data, Str, RefString()).str());
}

} // namespace kesto

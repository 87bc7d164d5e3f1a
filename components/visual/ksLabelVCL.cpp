/*
 * Shows a line of text through a VCL label. Such a label has no window of its own, so TMyLabel
 * first makes a plain windowed control and lends the label its handle. Init hands both to
 * AdoptControl, applies the look and binds the mouse events, which are passed on without data;
 * doText replaces the caption later.
 */
#include "components/visual/ksLabelVCL.h"

#include "bridge/KindDescription.h"
#include "platform/vcl/WinControl.h"

namespace kesto {

namespace {
// The caption that leaves the generated name showing.
constexpr char KindWord[] = "Label";
}

int TKSLabelVCL::s_count = 0;

// The base is constructed before the members, so MakeHandleWindow is static and hands its window
// over as the label's owner, from which m_handleWindow is then read back. That field must stay
// declared before m_handle, which is initialized through it.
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
    // An owner that is not a windowed control gives null here; the window is then owned but has no
    // parent.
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
    // A label cannot take the focus, so any tab position set earlier is overwritten before the
    // base Init runs.
    TabOrder = -1;
    m_label = CreateNamedControl<TMyLabel>(s_count, KindWord, TNaming::KindWord);
    AdoptControl(m_label, { .HandleWindow = m_label->HandleWindow() });
    TWinVCL::Init();
    // The number is cast as it stands, so it must follow the VCL order: 1 is right and 2 is
    // centre.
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
    // Before Init there is no label, and Str is not read either.
    if (!m_label)
        return;
    m_label->SetCaption(PullText(data, Str, RefString()).str());
}

namespace {
// A name's position is its stored value: Center is 2 here but 1 in the layouts below.
constexpr std::string_view LabelAlignments[] = { "Left", "Right", "Center" };
constexpr std::string_view LabelLayouts[] = { "Top", "Center", "Bottom" };

const TPropertyDescription LabelProperties[] = {
    KESTO_DESCRIBE(Text, &TKSLabelVCL::Caption)("Caption", "\"\"", "the text it starts with; \"Label\" leaves the control's name showing"),
    KESTO_DESCRIBE(Choice, &TKSLabelVCL::Alignment)("Alignment", LabelAlignments, "\"Left\"", "horizontal alignment of the text"),
    KESTO_DESCRIBE(Choice, &TKSLabelVCL::Layout)("Layout", LabelLayouts, "\"Top\"", "vertical placement of the text"),
    KESTO_DESCRIBE(Flag, &TKSLabelVCL::AutoSize)("AutoSize", "false", "the label sizes itself to its text"),
};
const TPointDescription LabelPoints[] = {
    KESTO_DESCRIBE(WorkPoint, &TKSLabelVCL::doText)("doText", "shows Str, or the incoming value, as its text"),
    KESTO_DESCRIBE(DataPoint, &TKSLabelVCL::Str)("Str", "source of doText"),
    KESTO_DESCRIBE(EventPoint, &TKSLabelVCL::onPress)("onPress", "the label is clicked"),
};
} // namespace

const TKindDescription& TKSLabelVCL::Kind()
{
    static const TKindDescription kind = describe::Visual<TKSLabelVCL>("Label", "TKSLabelVCL",
        "components/visual/ksLabelVCL.h", LabelProperties, LabelPoints, "a line of text");
    return kind;
}

} // namespace kesto

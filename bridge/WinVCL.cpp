/*
 * Carries a visual component's properties into its VCL control and turns the control's messages
 * into event points. A kind constructs the base, creates and adopts its control, then runs Init,
 * which registers the name, may move the control to a named parent, installs the hook and applies
 * the properties. The hook fires the matching points and then calls the procedure it replaced; it
 * reaches the component through a shared record, because the control may outlive the component.
 * The name registry, leftover placeholders, kind counters and last hovered window are shared by
 * the whole process.
 */
#include "bridge/WinVCL.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/Win32.h"
#include "platform/kol/Placeholder.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace kesto {

namespace {

constexpr std::uint8_t AlignNumberCount = 6;

// Placeholders of components destroyed without releasing them: they stay
// until the process ends, as the components' rules want, but stay owned.
std::vector<std::unique_ptr<kol::TPlaceholder>>& LingeringPlaceholders()
{
    static std::vector<std::unique_ptr<kol::TPlaceholder>> placeholders;
    return placeholders;
}

struct TRegistryEntry {
    std::string Name;
    vcl::TControl* Control = nullptr;
    // Windowed controls are checked by handle before use, so an entry whose
    // control is gone is never dereferenced.
    vcl::THandle Handle = 0;

    // The control while its window still stands behind the handle; null for
    // an entry that a lookup passes over.
    vcl::TWinControl* Live() const
    {
        if (Handle == 0)
            return nullptr;
        auto* live = vcl::TWinControl::FindControl(Handle);
        // Windows can give a closed window's handle to a new one, so the control found must also
        // be the one registered. Only the pointers are compared, so a stale Control is not
        // followed.
        return live == Control ? live : nullptr;
    }
};

std::vector<TRegistryEntry>& NameRegistry()
{
    static std::vector<TRegistryEntry> registry;
    return registry;
}

vcl::THandle g_lastHovered = 0;

char FoldCase(char ch)
{
    // Folds ASCII letters only; the bytes of a non-ASCII UTF-8 character must match exactly.
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}

std::int32_t WParamAsInteger(const vcl::TMessage& message)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(message.WParam));
}

std::int32_t WheelDelta(const vcl::TMessage& message)
{
    // The high word is signed: 0xFF88 comes out as -120, one notch back, where an unsigned read
    // would give 65416.
    return static_cast<std::int16_t>(vcl::HiWord(message.WParam));
}

} // namespace

bool AlignFromNumber(std::uint8_t number, vcl::TAlign& align)
{
    // The position in this table is the component's number for the alignment, so the order must
    // not change: 3 gives alRight.
    static constexpr vcl::TAlign Aligns[AlignNumberCount] = {
        vcl::alNone, vcl::alLeft, vcl::alTop, vcl::alRight, vcl::alBottom, vcl::alClient,
    };
    if (number >= AlignNumberCount)
        return false;
    align = Aligns[number];
    return true;
}

std::string Utf8FromCodePoint(std::uint32_t codePoint)
{
    constexpr std::uint32_t Replacement = 0xFFFD;
    constexpr std::uint32_t FirstSurrogate = 0xD800;
    constexpr std::uint32_t LastSurrogate = 0xDFFF;
    constexpr std::uint32_t LastCodePoint = 0x10FFFF;
    // Surrogates are halves of UTF-16 pairs and have no UTF-8 form of their own.
    bool const surrogate = codePoint >= FirstSurrogate && codePoint <= LastSurrogate;
    if (surrogate || codePoint > LastCodePoint)
        codePoint = Replacement;

    // The lead byte tells the length and each later byte carries six bits. 0x20AC takes the
    // three-byte branch: 0xE0 | 2, 0x80 | 2, 0x80 | 0x2C, giving E2 82 AC. Code point 0 gives a
    // string of one zero byte, not an empty one.
    std::string text;
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return text;
}

void TWinVCL::StartUp()
{
    // The initialiser of a local static runs once, so later components pass straight through. The
    // registry is built first, and statics are destroyed in reverse order, so it outlives any
    // static first constructed by the two calls after it.
    static bool const started = [] {
        NameRegistry();
        vcl::Application();
        win::InitCommonControls();
        return true;
    }();
    (void)started;
}

TWinVCL::TWinVCL(kol::TPlaceholder* parentPlaceholder, std::string placeholderCaption)
    : m_placeholder(new kol::TPlaceholder(parentPlaceholder, std::move(placeholderCaption)))
    , m_hookLink(std::make_shared<THookLink>(THookLink { this, {} }))
{
    AttachToParent(parentPlaceholder, TConstruction::Base);
}

TWinVCL::TWinVCL(kol::TPlaceholder* parentPlaceholder, TConstruction construction)
    : m_placeholder(new kol::TPlaceholder(parentPlaceholder))
    , m_hookLink(std::make_shared<THookLink>(THookLink { this, {} }))
{
    AttachToParent(parentPlaceholder, construction);
}

void TWinVCL::AttachToParent(kol::TPlaceholder* parentPlaceholder, TConstruction construction)
{
    StartUp();
    // Without a parent placeholder the tag is left unset and m_parentControl stays null, so the
    // kind's control is created with neither owner nor parent.
    if (!parentPlaceholder)
        return;
    if (construction == TConstruction::Base)
        m_placeholder->SetTag(parentPlaceholder->Tag());
    m_parentControl = vcl::AsWindowed(parentPlaceholder->Tag());
}

TWinVCL::~TWinVCL()
{
    UnbindHandlers();
    // The installed hook holds this same record; a null Component sends it straight to the saved
    // procedure instead of into a destroyed object.
    m_hookLink->Component = nullptr;
    if (m_placeholder)
        LingeringPlaceholders().emplace_back(m_placeholder);
}

namespace {
std::vector<int*>& KindCounters()
{
    // The list holds addresses, so a counter registered here must live until the process ends, as
    // a static does.
    static std::vector<int*> counters;
    return counters;
}
} // namespace

void TWinVCL::KnowKindCounter(int& kindCounter)
{
    auto& counters = KindCounters();
    // CreateNamedControl comes here for every control it makes; the search keeps one entry per
    // kind.
    if (std::find(counters.begin(), counters.end(), &kindCounter) == counters.end())
        counters.push_back(&kindCounter);
}

void TWinVCL::RestartKindCounters()
{
    for (int* counter : KindCounters())
        *counter = 0;
}

void TWinVCL::FreeWhatDestroyedComponentsLeft()
{
    LingeringPlaceholders().clear();
    // The entries a lookup passes over: without a window, or whose control is gone.
    std::erase_if(NameRegistry(), [](const TRegistryEntry& entry) { return !entry.Live(); });
}

void TWinVCL::UnbindHandlers()
{
    for (auto& binding : m_boundHandlers) {
        // Unbind writes through a reference into the control. Once the token has expired, that
        // handler may have been freed or may hold a newer binding, so it must not be touched.
        if (!binding.Bound.expired())
            binding.Unbind();
    }
    m_boundHandlers.clear();
}

void TWinVCL::ReleasePlaceholder()
{
    if (!m_placeholder)
        return;
    m_placeholder->Hide();
    kol::TPlaceholder::Free(m_placeholder);
}

vcl::TComponent* TWinVCL::OwnerForControl() const
{
    // The owner is also the control CreateNamedControl sets as parent, so the new control is freed
    // with it.
    return m_parentControl;
}

void TWinVCL::AdoptControl(vcl::TControl* control, const TAdoption& adoption)
{
    m_control = control;
    if (adoption.Tag)
        m_placeholder->SetTag(control);
    if (!adoption.Handle)
        return;
    // A control without a window and with no lent one leaves m_handle at 0.
    auto* window = adoption.HandleWindow ? adoption.HandleWindow : vcl::AsWindowed(control);
    if (window)
        m_handle = window->Handle();
}

void TWinVCL::ApplyCaption(const RefString& caption)
{
    // With the kind word Panel, a caption of Panel leaves the generated Panel2 showing. An empty
    // caption differs from the kind word, so it is applied and blanks the text.
    if (m_control && caption != m_kindWord)
        m_control->SetCaption(caption.str());
}

void TWinVCL::FreeControl()
{
    delete m_control;
    m_control = nullptr;
    m_handle = 0;
}

std::string TWinVCL::ControlName(std::string_view kindWord, int counter)
{
    return std::string(kindWord) + std::to_string(counter);
}

void TWinVCL::RegisterName(std::string_view name, vcl::TControl* control)
{
    if (name.empty() || !control)
        return;
    // A control without a window keeps handle 0, so lookups pass it over. Duplicate names are
    // added, not refused.
    TRegistryEntry entry { std::string(name), control, 0 };
    if (auto* windowed = vcl::AsWindowed(control))
        entry.Handle = windowed->Handle();
    NameRegistry().push_back(std::move(entry));
}

vcl::TWinControl* TWinVCL::FindRegisteredControl(std::string_view name)
{
    if (name.empty())
        return nullptr;
    for (auto const& entry : NameRegistry()) {
        if (!SameTextIgnoringCase(entry.Name, name))
            continue;
        // A dead match does not end the search: if an old schema's Panel1 is gone, a live Panel1
        // registered later is still found.
        if (auto* live = entry.Live())
            return live;
    }
    return nullptr;
}

vcl::THandle TWinVCL::LastHoveredHandle()
{
    return g_lastHovered;
}

void TWinVCL::ForgetLastHovered()
{
    // No window has handle 0, so the next WM_SETCURSOR counts as an arrival.
    g_lastHovered = 0;
}

void TWinVCL::Init()
{
    if (!m_control)
        return;

    // Registers the name the control really has, which may be the generated one. Lookups find only
    // what is registered already, so a parent named by ParentName must have run its Init before
    // its children.
    RegisterName(m_control->Name(), m_control);

    if (!ParentName.empty()) {
        if (auto* newParent = FindRegisteredControl(ParentName.view())) {
            m_control->SetParent(newParent);
            // Replaces the component's own Align, which ApplyAlign reads further down. If no
            // parent is found, both the first parent and Align stay as they were.
            Align = ParentAlign;
        }
    }

    // The hook is in place before the sizes are set, so a WM_SIZE they cause can already fire
    // onResize.
    if (!m_ownHook)
        InstallHook();

    ApplyFont();

    m_control->SetWidth(Width);
    m_control->SetHeight(Height);
    m_control->SetLeft(Left);
    m_control->SetTop(Top);

    m_control->SetEnabled(Enabled);
    m_control->SetVisible(Visible);

    ApplyAlign();

    // Anchors come after the alignment because VCL resets them when the alignment changes.
    vcl::TAnchors anchors = 0;
    if (AnchorLeft)
        anchors |= vcl::akLeft;
    if (AnchorTop)
        anchors |= vcl::akTop;
    if (AnchorRight)
        anchors |= vcl::akRight;
    if (AnchorBottom)
        anchors |= vcl::akBottom;
    m_control->SetAnchors(anchors);

    auto& constraints = m_control->Constraints();
    // In VCL a constraint of 0 means no limit.
    constraints.SetMaxHeight(MaxHeight);
    constraints.SetMaxWidth(MaxWidth);
    constraints.SetMinHeight(MinHeight);
    constraints.SetMinWidth(MinWidth);

    if (auto* windowed = vcl::AsWindowed(m_control))
        windowed->SetTabStop(TabOrder != -1);
}

void TWinVCL::InstallHook()
{
    // Must run once per component: a second run would save the hook itself as the replaced
    // procedure, and it would call itself without end.
    m_hookLink->Saved = m_control->WindowProc;
    m_control->WindowProc = [link = m_hookLink](vcl::TMessage& message) {
        if (link->Component) {
            link->Component->MessageHook(message);
            return;
        }
        if (link->Saved)
            link->Saved(message);
    };
}

void TWinVCL::ApplyFont()
{
    if (ParentFont) {
        // The tag holds the control itself for most kinds (nothing to copy),
        // the parent control for the memo.
        auto* source = m_placeholder->Tag();
        if (source && source != m_control)
            m_control->SetFont(source->Font());
        return;
    }
    vcl::TFontStyles style = 0;
    if (Font.Style & FontStyleBold)
        style |= vcl::fsBold;
    if (Font.Style & FontStyleItalic)
        style |= vcl::fsItalic;
    if (Font.Style & FontStyleUnderline)
        style |= vcl::fsUnderline;
    if (Font.Style & FontStyleStrikeOut)
        style |= vcl::fsStrikeOut;

    auto& font = m_control->Font();
    font.SetName(Font.Name.str());
    font.SetSize(Font.Size);
    font.SetColor(Font.Color);
    font.SetStyle(style);
}

void TWinVCL::ApplyAlign()
{
    vcl::TAlign align = vcl::alNone;
    // A number above 5 leaves the control's alignment as it is, since SetAlign is not called.
    if (AlignFromNumber(Align, align))
        m_control->SetAlign(align);
}

void TWinVCL::CallSavedWindowProc(vcl::TMessage& message)
{
    // Saved is empty until InstallHook has run; the call then does nothing.
    if (m_hookLink->Saved)
        m_hookLink->Saved(message);
}

void TWinVCL::MessageHook(vcl::TMessage& message)
{
    // A work point run by an event point may destroy this component; the control
    // still handles the message.
    const std::shared_ptr<THookLink> link = m_hookLink;
    FireEventPoints(message);
    if (link->Saved)
        link->Saved(message);
}

void TWinVCL::FireEventPoints(const vcl::TMessage& message)
{
    switch (message.Msg) {
    case vcl::WM_SIZE:
        ResizeHandler(this);
        FireNull(onResize);
        break;
    case vcl::WM_SETFOCUS:
        FireNull(onSetFocus);
        break;
    case vcl::WM_KILLFOCUS:
        FireNull(onKillFocus);
        break;
    case vcl::WM_PAINT:
        FireNull(onPaint);
        break;
    case vcl::WM_SETCURSOR:
        // WM_SETCURSOR carries the handle of the window under the cursor in WParam.
        HoverToggle(static_cast<vcl::THandle>(message.WParam));
        break;
    case vcl::WM_KEYDOWN:
        FireInteger(onKeyDown, WParamAsInteger(message));
        break;
    case vcl::WM_KEYUP:
        FireInteger(onKeyUp, WParamAsInteger(message));
        break;
    case vcl::WM_CHAR:
        // The full code point, not its low byte: every non-Latin-1 character
        // would come out as some other character.
        FireText(onKeyPress, Utf8FromCodePoint(static_cast<std::uint32_t>(message.WParam)));
        break;
    case vcl::WM_LBUTTONDOWN:
    case vcl::WM_RBUTTONDOWN:
        // Both buttons share one point; the value is the message's key flags, so a left press (1)
        // with Ctrl held (8) gives 9.
        FireInteger(onMouseDown, WParamAsInteger(message));
        break;
    case vcl::WM_LBUTTONUP:
    case vcl::WM_RBUTTONUP:
        FireInteger(onMouseUp, WParamAsInteger(message));
        break;
    case vcl::WM_LBUTTONDBLCLK:
    case vcl::WM_RBUTTONDBLCLK:
        FireInteger(onDblClick, WParamAsInteger(message));
        break;
    case vcl::WM_MOUSEWHEEL:
        FireInteger(onMouseWheel, WheelDelta(message));
        break;
    case vcl::WM_MOUSEHOVER:
        // Windows sends hover and leave messages only when asked to track the mouse; they fire the
        // same points as HoverToggle but leave m_hovered alone.
        FireNull(onMouseEnter);
        break;
    case vcl::WM_MOUSELEAVE:
        FireNull(onMouseLeave);
        break;
    default:
        break;
    }
}

void TWinVCL::HoverToggle(vcl::THandle cursorWindow)
{
    // WM_SETCURSOR repeats as the mouse moves, so only a change of window counts. Handles 10, 10,
    // 20 reaching a fresh component fire enter, nothing, leave.
    if (cursorWindow == g_lastHovered)
        return;
    // Both states change before the point fires, so a nested WM_SETCURSOR for the same window does
    // not toggle again.
    g_lastHovered = cursorWindow;
    m_hovered = !m_hovered;
    FireNull(m_hovered ? onMouseEnter : onMouseLeave);
}

// FireEventPoints fires onResize itself, so an override must not fire it too.
void TWinVCL::ResizeHandler(vcl::TObject*)
{
}

void TWinVCL::ClickHandler(vcl::TObject*)
{
    FireNull(onClick);
}

void TWinVCL::MouseDownHandler(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int)
{
    // The hook already fires onMouseDown for the button messages; binding this to the control's
    // own event as well would fire it twice for one press.
    FireNull(onMouseDown);
}

void TWinVCL::MouseUpHandler(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int)
{
    FireNull(onMouseUp);
}

void TWinVCL::MouseMoveHandler(vcl::TObject*, vcl::TShiftState, int, int y)
{
    // FireEventPoints has no case for WM_MOUSEMOVE, so the base hook does not fire this point.
    FireInteger(onMouseMove, y);
}

} // namespace kesto

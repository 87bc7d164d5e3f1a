#pragma once

#include "platform/vcl/Colors.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Messages.h"
#include "runtime/Share.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kesto::vcl {
class TWinControl;
}

namespace kesto::kol {
class TPlaceholder;
}

namespace kesto {

// What a kind's control stands for (TWinVCL::AdoptControl), besides being the
// component's control.
struct TAdoption {
    // The placeholder's tag holds the control, so the components built with
    // this placeholder go inside it; without, the tag keeps the parent control.
    bool Tag = true;
    // The component's handle is a window's: the control's own unless
    // `HandleWindow` lends one (a control without a window).
    bool Handle = true;
    vcl::TWinControl* HandleWindow = nullptr;
};

// The base of every visual component: it wraps one VCL control, turns the
// common properties into settings of that control in one pass (Init), and puts
// a message hook in front of the control's window procedure that fires the
// common event points before the control itself handles the message.
// How to write a kind on this base: components/visual/README.md.
class TWinVCL : public vcl::TObject {
public:
    // Makes this component's placeholder under `parentPlaceholder` (may be null)
    // and copies the parent placeholder's tag into it: that tag is the VCL
    // parent and owner of the control that Init creates.
    explicit TWinVCL(kol::TPlaceholder* parentPlaceholder, std::string placeholderCaption = {});
    // Releases nothing: the control belongs to its VCL owner, and the
    // placeholder stays until the process ends unless the kind released it
    // (ReleasePlaceholder). A hook left in the control passes every later
    // message straight to the saved window procedure, and the control's event
    // handlers bound with BindHandler are unbound.
    ~TWinVCL() override;

    // Properties, in declaration order; all assigned before Init.
    RefString Name;
    RefString ParentName;
    std::uint8_t ParentAlign = 0;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool AnchorLeft = false;
    bool AnchorTop = false;
    bool AnchorRight = false;
    bool AnchorBottom = false;
    std::int32_t MaxHeight = 0;
    std::int32_t MaxWidth = 0;
    std::int32_t MinHeight = 0;
    std::int32_t MinWidth = 0;
    // The component's own numbering: 0 none, 1 left, 2 top, 3 right, 4 bottom, 5 client.
    std::uint8_t Align = 0;
    // -1 means no tab stop.
    std::int32_t TabOrder = 0;
    vcl::TColor Color = 0;
    TFontRec Font;
    bool ParentFont = false;
    bool Transparent = false;
    bool Visible = false;
    bool Enabled = false;

    // Event points, in declaration order.
    TPointLink onKeyDown;
    TPointLink onKeyUp;
    TPointLink onKeyPress;
    TPointLink onMouseDown;
    TPointLink onMouseMove;
    TPointLink onMouseUp;
    TPointLink onMouseWheel;
    TPointLink onSetFocus;
    TPointLink onMouseEnter;
    TPointLink onMouseLeave;
    TPointLink onKillFocus;
    TPointLink onDblClick;
    TPointLink onResize;
    TPointLink onPaint;
    TPointLink onClick;

    // Installed as the control's window procedure by Init: fires the common event
    // points, then hands the message to the procedure it replaced.
    virtual void MessageHook(vcl::TMessage& message);
    // Called on WM_SIZE, with the component as sender, just before onResize fires.
    virtual void ResizeHandler(vcl::TObject* sender);
    // The base's answers for the common click and mouse event points. No kind
    // overrides them for its own control's events: those are bound to member
    // functions of the kind (BindHandler).
    virtual void ClickHandler(vcl::TObject* sender);
    virtual void MouseDownHandler(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    virtual void MouseUpHandler(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    virtual void MouseMoveHandler(vcl::TObject* sender, vcl::TShiftState shift, int x, int y);
    // The common properties applied to the control the kind's Init has made
    // and adopted; every kind overrides it and calls it from its own.
    virtual void Init();

    vcl::TControl* GetControl() const { return m_control; }
    kol::TPlaceholder* GetPlaceholder() const { return m_placeholder; }
    vcl::THandle GetHandle() const { return m_handle; }
    // The control behind the parent placeholder at construction (null when
    // there was none, or when its tag held no windowed control).
    vcl::TWinControl* GetParentControl() const { return m_parentControl; }
    bool IsHovered() const { return m_hovered; }

    // The process-wide handle of the window the cursor arrived in last.
    static vcl::THandle LastHoveredHandle();
    // Starts the hover toggle afresh; for tests that need a known start.
    static void ForgetLastHovered();

    // Frees what the components destroyed so far left behind, their placeholders and
    // the registered names of their controls: for a program that replaces a whole
    // schema by another while it runs, once the old one is gone. No lookup finds
    // anything else than before.
    static void FreeWhatDestroyedComponentsLeft();
    // Every kind counts its controls from 0 again, so that a schema built in
    // place of another names its controls as the first one built did.
    static void RestartKindCounters();

    // Name registry: process-wide, ordered, shrinking only by
    // FreeWhatDestroyedComponentsLeft. Lookup ignores
    // letter case and the first matching entry wins; entries whose control is
    // gone, or cannot hold children, are passed over.
    static void RegisterName(std::string_view name, vcl::TControl* control);
    static vcl::TWinControl* FindRegisteredControl(std::string_view name);

    // The control name a kind gives: its kind word and its counter ("Panel", 2 -> Panel2).
    static std::string ControlName(std::string_view kindWord, int counter);

protected:
    enum class TConstruction : std::uint8_t {
        Base,
        // The status bar: a placeholder, the parent control, but no tag copied.
        PlaceholderOnly,
    };
    TWinVCL(kol::TPlaceholder* parentPlaceholder, TConstruction construction);

    // Where a kind's control name comes from.
    enum class TNaming : std::uint8_t {
        // The kind word and the counter, whatever Name holds.
        KindWord,
        // Name when it is not empty, else the kind word and the counter; the
        // counter counts the control either way.
        NameFirst,
    };

    // Counts the kind, creates its control owned by and placed on the parent
    // control, and names it. Naming a control whose caption still equals its
    // empty name also makes the name its caption, so an untouched caption shows
    // the control's name. `kindWord` must outlive the component (a literal).
    template <class TKind, class... TArgs>
    TKind* CreateNamedControl(int& kindCounter, std::string_view kindWord, TNaming naming, TArgs&&... args)
    {
        KnowKindCounter(kindCounter);
        ++kindCounter;
        m_kindWord = kindWord;
        auto* control = new TKind(OwnerForControl(), std::forward<TArgs>(args)...);
        control->SetParent(m_parentControl);
        control->SetName(naming == TNaming::NameFirst && !Name.empty() ? Name.str() : ControlName(kindWord, kindCounter));
        return control;
    }

    // Records the control as the component's control, in the placeholder's tag
    // and as the component's handle, as `adoption` says.
    //     AdoptControl(m_memo, { .Tag = false, .Handle = false });
    void AdoptControl(vcl::TControl* control, const TAdoption& adoption = {});

    // Gives the control `caption` unless it is the kind word: a control whose
    // caption property was left at the kind word shows its generated name.
    void ApplyCaption(const RefString& caption);

    // Binds one of the control's own event handlers (OnClick, OnChange, ...) to
    // a member function of the kind. The control outlives the component, so the
    // destructor unbinds the handler again. The bound handler carries a token
    // whose end says that there is nothing left to unbind: the control was
    // freed first, or someone bound the handler anew (a copy of the handler keeps it).
    //     BindHandler(m_button->OnClick, &TKSButtonVCL::ControlClick);
    template <class THandler, class TKind, class... TArgs>
    void BindHandler(THandler& handler, void (TKind::*method)(TArgs...))
    {
        static_assert(std::is_base_of_v<TWinVCL, TKind>, "a kind binds its own member functions");
        auto* component = static_cast<TKind*>(this);
        auto bound = std::make_shared<char>();
        handler = [bound, component, method](TArgs... args) { (component->*method)(std::forward<TArgs>(args)...); };
        m_boundHandlers.push_back({ bound, [&handler] { handler = nullptr; } });
    }

    // For a kind that frees its control itself: the control goes, and nothing
    // refers to it afterwards.
    void FreeControl();
    // Hides the placeholder and frees it. Only kinds whose rules say so call it;
    // the others leave theirs until the process ends.
    void ReleasePlaceholder();

    vcl::TComponent* OwnerForControl() const;

    // Passes the message on to the window procedure the hook replaced.
    void CallSavedWindowProc(vcl::TMessage& message);

    // The event points a message fires before the control handles it: the common ones. A
    // kind whose control reports fewer of them overrides this; the hook stays the base's.
    virtual void FireEventPoints(const vcl::TMessage& message);

    // Set by a kind before the base Init when it installs a hook of its own.
    bool m_ownHook = false;

private:
    // Keeps the counter for RestartKindCounters.
    static void KnowKindCounter(int& kindCounter);

    // What the installed hook shares with the component: the component, null once it is
    // destroyed, and the window procedure the hook replaced, which outlives it.
    struct THookLink {
        TWinVCL* Component = nullptr;
        vcl::TWndMethod Saved;
    };

    // One binding made by BindHandler: alive while the bound handler is.
    struct TBoundHandler {
        std::weak_ptr<void> Bound;
        std::function<void()> Unbind;
    };

    static void StartUp();
    // The construction common to every kind: the parent's tag, unless the
    // kind keeps its own, and the parent control behind it.
    void AttachToParent(kol::TPlaceholder* parentPlaceholder, TConstruction construction);
    void InstallHook();
    void UnbindHandlers();
    void ApplyFont();
    void ApplyAlign();
    void HoverToggle(vcl::THandle cursorWindow);

    vcl::TControl* m_control = nullptr;
    kol::TPlaceholder* m_placeholder = nullptr;
    vcl::THandle m_handle = 0;
    vcl::TWinControl* m_parentControl = nullptr;
    bool m_hovered = false;
    std::string_view m_kindWord;

    std::shared_ptr<THookLink> m_hookLink;
    std::vector<TBoundHandler> m_boundHandlers;
};

// The VCL alignment for the component's own numbering; false when out of range.
bool AlignFromNumber(std::uint8_t number, vcl::TAlign& align);

// One character as UTF-8; code points that are not characters give U+FFFD.
std::string Utf8FromCodePoint(std::uint32_t codePoint);

} // namespace kesto

#pragma once

#include "platform/Colors.h"
#include "platform/Control.h"
#include "platform/Messages.h"
#include "runtime/Share.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kesto::vcl {
class TWinControl;
}

namespace kesto::kol {
class TPlaceholder;
}

namespace kesto {

// The base of every visual component: it wraps one VCL control, turns the
// common properties into settings of that control in one pass (Init), and puts
// a message hook in front of the control's window procedure that fires the
// common event points before the control itself handles the message.
//
// A kind's Init, around the base Init:
//     auto* button = CreateNamedControl<vcl::TButton>(s_buttonCount, "Button");
//     AdoptControl(button);
//     TWinVCL::Init();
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

    // Slot 0: installed as the control's window procedure by Init.
    virtual void MessageHook(vcl::TMessage& message);
    // Slot 1: called on WM_SIZE, with the component as sender, just before onResize fires.
    virtual void ResizeHandler(vcl::TObject* sender);
    // Slot 2.
    virtual void ClickHandler(vcl::TObject* sender);
    // Slots 9, 10, 11.
    virtual void MouseDownHandler(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    virtual void MouseUpHandler(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    virtual void MouseMoveHandler(vcl::TObject* sender, vcl::TShiftState shift, int x, int y);
    // Slot 14: the base Init; kinds override it and call it from their own.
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

    // Name registry: process-wide, ordered, never shrinks. Lookup ignores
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

    // Steps 1-3 of a kind's Init: counts the kind, creates its control owned
    // by and placed on the parent control, and names it; naming a control whose
    // caption still equals its empty name also makes the name its caption.
    template <class TKind, class... TArgs>
    TKind* CreateNamedControl(int& kindCounter, std::string_view kindWord, TArgs&&... args)
    {
        ++kindCounter;
        auto* control = new TKind(OwnerForControl(), std::forward<TArgs>(args)...);
        control->SetParent(m_parentControl);
        control->SetName(ControlName(kindWord, kindCounter));
        return control;
    }

    enum TAdoptFlags : std::uint8_t {
        adoptTag = 1,
        adoptHandle = 2,
        adoptAll = adoptTag | adoptHandle,
    };
    // Step 4 of a kind's Init: records the control as the component's control
    // and, unless the kind's own rules leave them out, in the placeholder's
    // tag and as the component's handle.
    void AdoptControl(vcl::TControl* control, std::uint8_t flags = adoptAll);

    // Binds one of the control's own event handlers (OnClick, OnChange, ...) to
    // this component. The control outlives the component, so the destructor
    // unbinds the handler again. The bound handler carries a token whose end
    // says that there is nothing left to unbind: the control was freed first,
    // or someone bound the handler anew (a copy of the handler keeps it).
    //     BindHandler(m_button->OnClick, [this](vcl::TObject* sender) { ButtonClick(sender); });
    template <class THandler, class TCall>
    void BindHandler(THandler& handler, TCall call)
    {
        auto bound = std::make_shared<char>();
        handler = [bound, call = std::move(call)](auto&&... args) { call(std::forward<decltype(args)>(args)...); };
        m_boundHandlers.push_back({ bound, [&handler] { handler = nullptr; } });
    }

    // What the base destructor of the original releases: hides the
    // placeholder and frees it. Only kinds whose rules say so call it.
    void ReleasePlaceholder();

    vcl::TComponent* OwnerForControl() const;

    // Passes the message on to the window procedure the hook replaced.
    void CallSavedWindowProc(vcl::TMessage& message);

    vcl::TControl* m_control = nullptr;
    kol::TPlaceholder* m_placeholder = nullptr;
    vcl::THandle m_handle = 0;
    vcl::TWinControl* m_parentControl = nullptr;
    bool m_hovered = false;
    // Set by a kind before the base Init when it installs a hook of its own.
    bool m_ownHook = false;

private:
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
    void FireEventPoints(const vcl::TMessage& message);
    void ApplyFont();
    void ApplyAlign();
    void HoverToggle(vcl::THandle cursorWindow);

    std::shared_ptr<THookLink> m_hookLink;
    std::vector<TBoundHandler> m_boundHandlers;
};

// The VCL alignment for the component's own numbering; false when out of range.
bool AlignFromNumber(std::uint8_t number, vcl::TAlign& align);

// One character as UTF-8; code points that are not characters give U+FFFD.
std::string Utf8FromCodePoint(std::uint32_t codePoint);

} // namespace kesto

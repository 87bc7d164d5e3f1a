#pragma once

#include "platform/vcl/Colors.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/ShiftState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPalette;
class QWidget;

namespace kesto::vcl {

class TWinControl;
class TControl;

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

using TAnchors = std::uint8_t;
inline constexpr TAnchors akLeft = 1;
inline constexpr TAnchors akTop = 2;
inline constexpr TAnchors akRight = 4;
inline constexpr TAnchors akBottom = 8;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

using TWndMethod = std::function<void(TMessage& message)>;

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

// Size limits of a control; 0 means no limit.
class TSizeConstraints {
public:
    int MaxHeight() const { return m_maxHeight; }
    int MaxWidth() const { return m_maxWidth; }
    int MinHeight() const { return m_minHeight; }
    int MinWidth() const { return m_minWidth; }
    void SetMaxHeight(int value);
    void SetMaxWidth(int value);
    void SetMinHeight(int value);
    void SetMinWidth(int value);

    // The size clamped into the limits; a maximum below the minimum gives way to the minimum.
    int ClampWidth(int width) const;
    int ClampHeight(int height) const;

    std::function<void()> OnChange;

private:
    void Set(int& field, int value);

    int m_maxHeight = 0;
    int m_maxWidth = 0;
    int m_minHeight = 0;
    int m_minWidth = 0;
};

// The base of every control. The control keeps its properties itself and mirrors them onto
// one standard Qt widget, made on demand by the kind's CreateWidget(). Input reaches the control
// as window messages through WindowProc before the widget sees it (see platform/README.md).
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return m_parent; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return { m_left, m_top, m_left + m_width, m_top + m_height }; }

    // The area children are laid out in, in the control's own coordinates: aligned children
    // fill it, anchored ones follow its size. The base gives the whole bounds; a container
    // with a caption, a border or tabs overrides ClientRect to offer only its inner part
    // (ClientWidth and ClientHeight follow it) and calls Realign when that part changes
    // without a resize.
    virtual TRect ClientRect() const { return { 0, 0, m_width, m_height }; }
    virtual int ClientWidth() const { return ClientRect().Width(); }
    virtual int ClientHeight() const { return ClientRect().Height(); }
    // Sizes the control so that its client area gets this extent.
    void SetClientWidth(int width) { SetWidth(width + m_width - ClientWidth()); }
    void SetClientHeight(int height) { SetHeight(height + m_height - ClientHeight()); }

    TAlign Align() const { return m_align; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return m_anchors; }
    void SetAnchors(TAnchors anchors);
    TSizeConstraints& Constraints() { return m_constraints; }
    const TSizeConstraints& Constraints() const { return m_constraints; }

    TFont& Font() { return m_font; }
    const TFont& Font() const { return m_font; }
    void SetFont(const TFont& font) { m_font.Assign(font); }
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool parentFont);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool parentColor);

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible itself and along every parent up to a shown window.
    bool Showing() const;
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    // Caption and Text are one value, as in the component library.
    std::string Caption() const { return Text(); }
    void SetCaption(const std::string& caption) { SetText(caption); }
    std::string Text() const;
    void SetText(const std::string& text);

    bool DoubleBuffered() const { return m_doubleBuffered; }
    void SetDoubleBuffered(bool doubleBuffered);

    // The control's window procedure. Replace it to hook the control's messages; a hook
    // passes a message on by calling the procedure it replaced.
    TWndMethod WindowProc;
    // Sends a message through WindowProc and returns its result.
    std::intptr_t Perform(std::uint32_t msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    virtual void Click();
    void Invalidate();
    void BringToFront();

    // The standard Qt widget behind the control, made on first use. Null only while no
    // QApplication exists.
    QWidget* Widget() const;
    bool WidgetAllocated() const { return m_widget != nullptr; }
    // The widget as the type the kind made it (its CreateWidget); null while there is none,
    // or when it is of another type (a tool button made again as a separator). Made on no
    // demand: what is set meanwhile waits for WidgetCreated.
    template <class W>
    W* WidgetAs() const
    {
        return dynamic_cast<W*>(m_widget);
    }
    // The same, made now if the control has a parent: a control that keeps its content in
    // its widget (a memo, a list) keeps it there from the start. Without a parent the widget
    // would be a window of its own, so the control keeps the content itself until then.
    template <class W>
    W* PlacedWidgetAs() const
    {
        if (m_parent)
            CreateHandleWidget();
        return WidgetAs<W>();
    }

    // The control whose widget is this widget, or the nearest control above it.
    static TControl* FromWidget(const QWidget* widget);

    virtual bool IsWindowed() const { return false; }

    // Whether the control still exists after running handlers that may free it.
    class TAliveCheck {
    public:
        explicit TAliveCheck(const TControl& control)
            : m_alive(control.m_alive)
        {
        }
        bool Alive() const { return !m_alive.expired(); }

    private:
        std::weak_ptr<int> m_alive;
    };
    TAliveCheck AliveCheck() const { return TAliveCheck(*this); }

    // Makes the widget now (parents first). Returns null without a QApplication.
    QWidget* CreateHandleWidget() const;
    // Destroys the widget (and those of the children); the control keeps its properties.
    // Every connection of the widget's signals to code of ours (made with the widget, or an
    // object inside it, as the context) is cut first, so no kind can be reached through its
    // widget once it is on its way out.
    void DestroyHandleWidget();

    // What the parent's layout tells the control.
    // The bounds as the layout asks for them: not remembered as the anchored position.
    void SetBoundsFromLayout(int left, int top, int width, int height);
    // Where the anchors place the control when its parent's client area is `client`;
    // nothing while the control has no position to keep (no parent when it was set).
    std::optional<TRect> AnchoredBounds(const TRect& client) const;
    // The parent's font or colour changed: a control that takes it follows.
    void ParentFontChanged();
    void ParentColorChanged();

    // What the event router tells the control about its widget.
    // The desktop moved the control's window.
    void WidgetMoved(int left, int top);
    // The desktop resized the window, or the widget sized itself: the control adopts the size
    // and lays its children out only once LayOutAfterResize is called (after WM_SIZE).
    // Returns whether the size changed.
    bool WidgetResized(int width, int height);
    void LayOutAfterResize() { SizeChanged(); }
    // Whether a WM_SIZE of this extent is news to the control, which then takes it as told:
    // a window hears of a size once, when it changes, and not again when it is shown.
    bool SizeNews(int width, int height);
    // The widget was destroyed behind the control's back.
    void WidgetLost(const QWidget* widget);

    // The control's own window procedure, under any hooks: the messages our code sends are
    // handled here, and a message translated from a Qt event lets that event go on to the
    // widget when it arrives here.
    virtual void WndProc(TMessage& message);

protected:
    // What a message that reaches no handler gets: the Qt event behind it goes on.
    void DefaultHandler(TMessage& message);

    // The widget's palette as the kinds change it. While ApplyAllToWidget runs, the font's
    // colour and the control's own colour are gathered and given to the widget in one
    // change: each change of a widget's palette resolves it anew and passes it on to every
    // widget inside it.
    QPalette WidgetPalette() const;
    void SetWidgetPalette(const QPalette& palette);
    // The colour of an editor or a list: it fills the area the items are on, not the frame.
    void ApplyColorToTextArea();

    // The widget-creation hook: a kind returns its standard Qt widget, made with `parent`
    // as its Qt parent (null for a top-level window). The base makes a plain QWidget.
    virtual QWidget* CreateWidget(QWidget* parent);
    // Runs after the widget was made and the common properties were applied to it: the
    // place where a kind connects the widget's signals and pushes its own properties.
    virtual void WidgetCreated();
    // Runs before the widget is destroyed (RecreateWnd, or the control's end): a kind whose
    // widget holds state saves it here.
    virtual void WidgetDestroying();

    // Pushes Text() into the widget; the base sets the accessible name.
    virtual void ApplyText();
    // Widgets that edit their own text (edits, memos) report it here; the base has none.
    virtual bool ReadWidgetText(std::string& text) const;
    // Pushes font and colour; kinds override where the standard widget needs other roles.
    virtual void ApplyFont();
    virtual void ApplyColor();
    // Called when the VCL would send CM_TEXTCHANGED etc.; default does nothing.
    virtual void TextChanged();

    // Hooks of a control with children and a window of its own (TWinControl); the base has
    // neither, so they do nothing here.
    // The size changed: lay the children out again.
    virtual void SizeChanged();
    // The font or colour changed: tell the children that take them.
    virtual void ChildrenFontChanged();
    virtual void ChildrenColorChanged();
    // The widget is about to be made: build the style words and take a handle.
    virtual void PrepareWidget();
    // The widget is going: the children's widgets go first.
    virtual void DestroyChildWidgets();
    // What a child tells the control it sits in: it joins or leaves, or its alignment or
    // bounds changed (`trigger` goes before the children it ties with); lay them out again.
    virtual void InsertControl(TControl* control);
    virtual void RemoveControl(TControl* control);
    virtual void AlignControls(const TControl* trigger);
    virtual void Realign();


    // Stored text, for kinds that keep it themselves.
    const std::string& StoredText() const { return m_text; }

    void NameChanged(const std::string& oldName) override;

    // Leaving the parent while the control is still whole (a windowed control's destructor
    // must leave before its own parts go).
    void LeaveParent();
    // Cuts the connections that could reach the control through its widget; the first thing
    // a destructor with children to free does, and part of DestroyHandleWidget.
    void CutWidgetConnections();

private:
    enum class TBoundsSource : std::uint8_t { Code, Layout, Widget };

    void ApplyBounds(int left, int top, int width, int height, TBoundsSource source);
    void ApplyGeometryToWidget();
    void ApplyAllToWidget();
    // The font and the colour, with one change of the widget's palette for both.
    void ApplyFontAndColor();
    void ApplyVisibility();
    // The bounds were set by hand: anchored edges keep their distances from here on.
    void RememberAnchorOrigin();
    void RequestParentRealign();
    void FontChanged();

    TWinControl* m_parent = nullptr;
    // The parent as the control it is, the one the container hooks are asked of.
    TControl* m_container = nullptr;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    TAlign m_align = alNone;
    TAnchors m_anchors = akLeft | akTop;
    TSizeConstraints m_constraints;
    TFont m_font;
    bool m_parentFont = true;
    bool m_fontSet = false;
    TColor m_color = clWindow;
    bool m_parentColor = false;
    bool m_colorSet = false;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_doubleBuffered = false;
    std::string m_text;

    // Where the control stood when its bounds were last set by hand, and the size its
    // parent's client area had then: anchored edges keep their distances from these.
    TRect m_anchorOrigin;
    int m_anchorParentWidth = -1;
    int m_anchorParentHeight = -1;

    // Expires with the control: code that runs handlers checks it before touching the
    // control again, since a handler may free the control.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);

    mutable QWidget* m_widget = nullptr;
    mutable bool m_creating = false;
    // The extent the control's window last heard of: the one it was made with (the
    // desktop's WM_SIZE at creation comes before any hook), then every WM_SIZE.
    int m_toldWidth = -1;
    int m_toldHeight = -1;
};

// A windowed control seen as the control it is. TWinControl derives from TControl, which
// this header sees only declared; WinControl.cpp, where both are whole, defines it.
TControl* AsControl(TWinControl* control);

} // namespace kesto::vcl

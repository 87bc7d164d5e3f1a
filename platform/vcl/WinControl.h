#pragma once

#include "platform/vcl/Control.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kesto::vcl {

using TKeyEvent = std::function<void(TObject* sender, std::uint16_t& key, TShiftState shift)>;
// The key is the typed character's Unicode code point; setting it to 0 drops the character.
using TKeyPressEvent = std::function<void(TObject* sender, char32_t& key)>;

// The style words a window is made with; kinds add their bits in CreateParams().
struct TCreateParams {
    std::uint32_t Style = 0;
    std::uint32_t ExStyle = 0;
};

// A control with a window of its own: a handle, child controls laid out the VCL way,
// keyboard input and a tab stop. A plain TWinControl is a plain QWidget that shows nothing.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    bool IsWindowed() const override { return true; }
    void SetParent(TWinControl* parent) override;

    // Our own non-zero handle; asking for it makes the widget, as asking for a window does.
    // It stays the same for the life of the control, RecreateWnd included.
    THandle Handle() const;
    static TWinControl* FindControl(THandle handle);

    int ControlCount() const { return static_cast<int>(m_controls.size()); }
    TControl* Controls(int index) const;

    // Lays the children out again: aligned ones fill the client area (top, bottom, left,
    // right, then client); anchored ones follow the client area's size.
    void Realign() override;
    // What the children tell their parent: one joins or leaves, or its alignment or bounds
    // changed (`trigger` goes before the children it ties with).
    void InsertControl(TControl* control) override;
    void RemoveControl(TControl* control) override;
    void AlignControls(const TControl* trigger) override;

    // Until it is set, a control keeps the Tab behaviour of its standard widget.
    bool TabStop() const;
    void SetTabStop(bool tabStop);
    // The position among the parent's windowed children in Tab order (-1 without a parent
    // until one is set).
    int TabOrder() const;
    void SetTabOrder(int order);

    void SetFocus();
    bool Focused() const;
    bool CanFocus() const;

    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // Rebuilds the widget with the current CreateParams, keeping text, bounds, font,
    // colour, visibility and the children.
    void RecreateWnd();

    // The stored style words; GWL_STYLE and GWL_EXSTYLE, 0 for other indexes. Setting one
    // returns the previous value and tells the kind through StyleChanged().
    std::int32_t GetWindowLong(int index) const;
    std::int32_t SetWindowLong(int index, std::int32_t value);

    void WndProc(TMessage& message) override;

protected:
    virtual void CreateParams(TCreateParams& params);
    // The style words changed after the widget was made (SetWindowLong): the kind mirrors
    // the bits it understands onto its widget.
    virtual void StyleChanged();
    const TCreateParams& Params() const { return m_params; }

    // Key handling as the library does it: returns false when a handler set the key to 0.
    virtual bool DoKeyDown(std::uint16_t& key, TShiftState shift);
    virtual bool DoKeyPress(char32_t& key);
    virtual bool DoKeyUp(std::uint16_t& key, TShiftState shift);

    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;

    // Whether Tab stops at the widget: the tab stop, unless the kind knows better (a
    // window is never a stop of its own cycle; a radio button leaves the stop to the
    // checked button of its group).
    virtual bool TakesTabFocus() const { return m_tabStop; }
    // The answer of TakesTabFocus changed: the widget follows it.
    void TabFocusChanged() { ApplyTabStop(); }

    void SizeChanged() override;
    void ChildrenFontChanged() override;
    void ChildrenColorChanged() override;
    void PrepareWidget() override;
    void DestroyChildWidgets() override;

private:
    void ApplyTabStop();
    // Chains the whole window's Tab order: depth-first in each parent's tab list, so a
    // container's contents come right after it.
    void ApplyTabOrders();
    void CollectTabChain(std::vector<QWidget*>& chain,
        const std::unordered_map<const TControl*, std::vector<QWidget*>>& inner) const;
    void AllocateHandle() const;
    void BuildParams();

    friend class TTabOrderBatch;

    std::vector<TControl*> m_controls;
    std::vector<TWinControl*> m_tabList;
    bool m_tabStop = false;
    bool m_tabStopSet = false;
    int m_tabOrder = -1;
    bool m_realigning = false;
    TCreateParams m_params;
    bool m_paramsBuilt = false;
    mutable THandle m_handle = 0;
    int m_widgetFocusPolicy = -1;
};

// Holds back the Tab-order updates of every window while it lives, and chains each window
// that changed once when the outermost batch ends: a window built control by control walks
// its focus chain once, not several times for each control that arrives.
class TTabOrderBatch {
public:
    TTabOrderBatch() noexcept;
    ~TTabOrderBatch();
    TTabOrderBatch(const TTabOrderBatch&) = delete;
    TTabOrderBatch& operator=(const TTabOrderBatch&) = delete;

private:
    friend class TWinControl;
    // True, with `control`'s window remembered, when a batch holds its update back.
    static bool Postpone(TWinControl* control);
    static void Forget(const TWinControl* control);
};

// The control as a windowed one, or null for a graphic control (or none): the one way to
// ask whether a control has a window of its own.
inline TWinControl* AsWindowed(TControl* control)
{
    return control && control->IsWindowed() ? static_cast<TWinControl*>(control) : nullptr;
}

inline const TWinControl* AsWindowed(const TControl* control)
{
    return control && control->IsWindowed() ? static_cast<const TWinControl*>(control) : nullptr;
}

} // namespace kesto::vcl

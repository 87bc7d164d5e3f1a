#pragma once

#include "platform/vcl/ToolButton.h"
#include "platform/vcl/WinControl.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kesto::vcl {

class TImageList;
class TToolButton;

using TEdgeBorders = std::uint8_t;
inline constexpr TEdgeBorders ebLeft = 1;
inline constexpr TEdgeBorders ebTop = 2;
inline constexpr TEdgeBorders ebRight = 4;
inline constexpr TEdgeBorders ebBottom = 8;

enum TEdgeStyle : std::uint8_t { esNone, esRaised, esLowered };

// A tool bar on the desktop's own QToolBar, along the top of its parent from the start.
//
// Its buttons (TToolButton children) stand in one row from the left, in the order of
// their Left, each ButtonWidth wide (a drop-down button wider by its arrow, a separator
// as wide as it is) and ButtonHeight high. Left unset, the button size is the largest one
// the buttons' images and captions ask for, never less than 23 by 22. The row starts
// inside the border and edges, Indent pixels from the left: that row is the bar's client
// area.
class TToolBar : public TWinControl, public TToolButtonBar {
public:
    static constexpr int DefaultWidth = 150;
    static constexpr int DefaultHeight = 29;
    static constexpr int DefaultButtonWidth = 23;
    static constexpr int DefaultButtonHeight = 22;

    explicit TToolBar(TComponent* owner);
    ~TToolBar() override;

    TRect ClientRect() const override;

    int ButtonCount() const;
    // The buttons in the order they stand, from the left; null outside.
    TToolButton* Buttons(int index) const;

    bool ShowCaptions() const override { return m_showCaptions; }
    void SetShowCaptions(bool show);
    bool ShowHint() const override { return m_showHint; }
    void SetShowHint(bool show);
    bool Flat() const override { return m_flat; }
    void SetFlat(bool flat);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    // Whether the user may rearrange the buttons; kept for the program, the bar offers no
    // dialog for it.
    bool Customizable() const { return m_customizable; }
    void SetCustomizable(bool customizable) { m_customizable = customizable; }

    // Null once the list is gone.
    TImageList* Images() const override;
    // Not owned: the list belongs to its own owner.
    void SetImages(TImageList* images);

    int ButtonWidth() const;
    int ButtonHeight() const;
    void SetButtonWidth(int width);
    void SetButtonHeight(int height);
    int Indent() const { return m_indent; }
    void SetIndent(int indent);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);

    TEdgeBorders EdgeBorders() const { return m_edgeBorders; }
    void SetEdgeBorders(TEdgeBorders borders);
    TEdgeStyle EdgeInner() const { return m_edgeInner; }
    void SetEdgeInner(TEdgeStyle style);
    TEdgeStyle EdgeOuter() const { return m_edgeOuter; }
    void SetEdgeOuter(TEdgeStyle style);

    // A button was added, removed or changed what it shows: sizes and places the buttons again.
    void ButtonsChanged() override;
    void ButtonMouse(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) override;

    void InsertControl(TControl* control) override;
    void RemoveControl(TControl* control) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    // The bar shows its buttons, not a text: the name it was given is nothing to read it by.
    void ApplyText() override;

private:
    // Pixels the edges take on one side.
    int EdgeWidth(TEdgeBorders side) const;
    void FitButtons();
    void ShowSettingsOnButtons();
    void ApplyFrame();

    // The buttons among the children, in the children's order.
    std::vector<TToolButton*> m_buttons;
    bool m_showCaptions = false;
    bool m_showHint = false;
    bool m_flat = false;
    bool m_transparent = false;
    bool m_customizable = false;
    TImageList* m_images = nullptr;
    std::weak_ptr<void> m_imagesAlive;
    int m_buttonWidth = -1;
    int m_buttonHeight = -1;
    // The size the buttons' content asks for, while no size is set.
    int m_fitWidth = DefaultButtonWidth;
    int m_fitHeight = DefaultButtonHeight;
    int m_indent = 0;
    int m_borderWidth = 0;
    TEdgeBorders m_edgeBorders = ebTop;
    TEdgeStyle m_edgeInner = esRaised;
    TEdgeStyle m_edgeOuter = esLowered;
    bool m_fitting = false;
};

} // namespace kesto::vcl

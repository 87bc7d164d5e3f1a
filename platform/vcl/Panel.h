#pragma once

#include "platform/vcl/WinControl.h"

#include <cstdint>

namespace kesto::vcl {

enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle : std::uint8_t { bsNone, bsSingle };

// A container on the desktop's own QFrame: from the outside in, the single border
// (the desktop's sunken frame), the outer bevel, BorderWidth pixels of the panel's
// colour, the inner bevel, then the client area the children are aligned in. The
// caption is centred. A click on the panel takes no focus; OnClick fires for a left
// button press and release both inside the panel.
class TPanel : public TWinControl {
public:
    static constexpr int DefaultWidth = 185;
    static constexpr int DefaultHeight = 41;

    explicit TPanel(TComponent* owner);
    ~TPanel() override;

    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut bevel);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut bevel);
    int BevelWidth() const { return m_bevelWidth; }
    // At least 1, as a bevel is.
    void SetBevelWidth(int width);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style);
    int BorderWidth() const { return m_borderWidth; }
    // Not below 0.
    void SetBorderWidth(int width);
    // Off: a change of size repaints only the frame, the caption and the area newly
    // exposed, since the rest of the panel is plain colour.
    bool FullRepaint() const { return m_fullRepaint; }
    void SetFullRepaint(bool fullRepaint);

    TRect ClientRect() const override;

    void WndProc(TMessage& message) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    void ApplyText() override;
    void ApplyColor() override;

private:
    // How far the client area lies inside the panel's edges.
    int FrameInset() const;
    // The frame, bevels or border changed: the widget repaints, the children realign.
    void FrameChanged();

    TBevelCut m_bevelInner = bvNone;
    TBevelCut m_bevelOuter = bvRaised;
    int m_bevelWidth = 1;
    TBorderStyle m_borderStyle = bsNone;
    int m_borderWidth = 0;
    bool m_fullRepaint = true;
    bool m_pressed = false;
};

} // namespace kesto::vcl

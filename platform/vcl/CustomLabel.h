#pragma once

#include "platform/vcl/GraphicControl.h"

#include <cstdint>

namespace kesto::vcl {

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

// Static text on the desktop's own QLabel. It has no window handle and never takes
// the focus. OnClick fires for a left button press and release both inside the
// label, as the component library's controls click.
class TCustomLabel : public TGraphicControl {
public:
    static constexpr int DefaultWidth = 65;
    static constexpr int DefaultHeight = 17;

    explicit TCustomLabel(TComponent* owner);
    ~TCustomLabel() override;

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout layout);
    // On: the label takes the size of its text whenever the text or the font changes.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    // On: the parent shows through; off: the label fills itself with Color.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);

    void WndProc(TMessage& message) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void WidgetCreated() override;
    void ApplyText() override;
    void ApplyFont() override;
    void ApplyColor() override;

    // Fits the bounds to the text while AutoSize is on; a right-aligned label keeps
    // its right edge where it was.
    void AdjustBounds();

private:
    void ApplyAlignment();
    void ApplyBackground();

    TAlignment m_alignment = taLeftJustify;
    TTextLayout m_layout = tlTop;
    bool m_autoSize = true;
    bool m_transparent = false;
    bool m_pressed = false;
};

} // namespace kesto::vcl

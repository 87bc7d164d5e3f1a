/*
 * Presents a static text label through a QLabel while the control itself holds the alignment,
 * layout, sizing and transparency settings. Setters store a new value first and then push it to
 * the widget; with no widget yet the push does nothing, and WidgetCreated repeats it once one
 * exists. Text and font changes also lead to AdjustBounds, which measures what the widget holds.
 * Clicks are recognised from the button messages in WndProc, not from a Qt signal.
 */
#include "platform/vcl/CustomLabel.h"

#include "platform/qt/QtSupport.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

namespace kesto::vcl {
namespace {

// Values other than those tested fall back to left and top, so the result names one horizontal and
// one vertical flag.
Qt::Alignment ToQtAlignment(TAlignment alignment, TTextLayout layout)
{
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == taRightJustify)
        horizontal = Qt::AlignRight;
    else if (alignment == taCenter)
        horizontal = Qt::AlignHCenter;
    Qt::Alignment vertical = Qt::AlignTop;
    if (layout == tlCenter)
        vertical = Qt::AlignVCenter;
    else if (layout == tlBottom)
        vertical = Qt::AlignBottom;
    return horizontal | vertical;
}

} // namespace

TCustomLabel::TCustomLabel(TComponent* owner)
    : TGraphicControl(owner)
{
    // This size stands until a widget exists, even with AutoSize on, because AdjustBounds needs
    // the widget's font to measure.
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    // Until a colour of its own is given the label shows its parent's.
    SetParentColor(true);
}

TCustomLabel::~TCustomLabel() = default;

void TCustomLabel::SetAlignment(TAlignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    ApplyAlignment();
}

void TCustomLabel::SetLayout(TTextLayout layout)
{
    if (m_layout == layout)
        return;
    m_layout = layout;
    ApplyAlignment();
}

void TCustomLabel::SetAutoSize(bool autoSize)
{
    if (m_autoSize == autoSize)
        return;
    m_autoSize = autoSize;
    // Switching AutoSize off leaves the label at its last fitted size.
    AdjustBounds();
}

void TCustomLabel::SetTransparent(bool transparent)
{
    if (m_transparent == transparent)
        return;
    m_transparent = transparent;
    ApplyBackground();
}

void TCustomLabel::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
        m_pressed = true;
        break;
    case WM_LBUTTONUP: {
        const bool wasPressed = m_pressed;
        m_pressed = false;
        // Coordinates are signed 16-bit halves of LParam: a release one pixel left of the label
        // arrives as 0xFFFF and must read as -1, not 65535, for the bounds test.
        const auto x = static_cast<std::int16_t>(LoWord(static_cast<std::uintptr_t>(message.LParam)));
        const auto y = static_cast<std::int16_t>(HiWord(static_cast<std::uintptr_t>(message.LParam)));
        // Released elsewhere: the press is taken back, as with a button.
        if (wasPressed && x >= 0 && y >= 0 && x < Width() && y < Height())
            Click();
        break;
    }
    default:
        break;
    }
    // Handled button messages go on to the base as well, so the Qt event behind them still reaches
    // the widget.
    TGraphicControl::WndProc(message);
}

QWidget* TCustomLabel::CreateWidget(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Text from links is shown as it is, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

void TCustomLabel::WidgetCreated()
{
    TGraphicControl::WidgetCreated();
    ApplyAlignment();
    ApplyBackground();
    // Comes after the base call, since fitting reads the text and font already applied to the
    // widget.
    AdjustBounds();
}

void TCustomLabel::ApplyText()
{
    TGraphicControl::ApplyText();
    if (QLabel* label = WidgetAs<QLabel>())
        label->setText(ToQString(StoredText()));
    // Must follow setText: the measurement reads the widget's text, not the stored one.
    AdjustBounds();
}

void TCustomLabel::ApplyFont()
{
    TGraphicControl::ApplyFont();
    AdjustBounds();
}

void TCustomLabel::ApplyColor()
{
    TGraphicControl::ApplyColor();
    ApplyBackground();
}

void TCustomLabel::AdjustBounds()
{
    if (!m_autoSize)
        return;
    QLabel* label = WidgetAs<QLabel>();
    if (!label)
        return;
    // An empty caption still keeps one line's height and a blank's width, so the
    // label stays where a click can find it.
    QString text = label->text();
    if (text.isEmpty())
        text = QStringLiteral(" ");
    const QFontMetrics metrics(label->font());
    // With no flags set, line breaks in the text count, so a caption of several lines gets its
    // full height.
    const QSize size = metrics.size(0, text);
    const int margins = 2 * label->margin();
    const int width = size.width() + margins;
    const int height = size.height() + margins;
    // For example, Left 100 and Width 65 with a new width of 40 give left 125, keeping the right
    // edge at 165. Centred labels keep their left edge.
    const int left = m_alignment == taRightJustify ? Left() + Width() - width : Left();
    SetBounds(left, Top(), width, height);
}

void TCustomLabel::ApplyAlignment()
{
    if (QLabel* label = WidgetAs<QLabel>())
        label->setAlignment(ToQtAlignment(m_alignment, m_layout));
}

void TCustomLabel::ApplyBackground()
{
    QLabel* label = WidgetAs<QLabel>();
    if (!label)
        return;
    // A transparent label skips the palette; the current Color is picked up when it turns opaque.
    if (!m_transparent) {
        QPalette palette = WidgetPalette();
        palette.setColor(QPalette::Window, ToQColor(Color()));
        SetWidgetPalette(palette);
    }
    label->setAutoFillBackground(!m_transparent);
}

} // namespace kesto::vcl

/*
 * Puts a tool bar on a QToolBar, paints its edges and keeps its TToolButton children at a common
 * size in one row. A setter stores its value and then repaints the frame, realigns the row or
 * passes the setting on to the buttons. Whatever can alter a button's size ends in ButtonsChanged,
 * which measures the buttons, sets their bounds and then realigns. InsertControl and RemoveControl
 * keep the button list and each button's pointer back to the bar in step, so both must change
 * together.
 */
#include "platform/vcl/ToolBar.h"

#include "platform/vcl/ImageList.h"

#include <QPainter>
#include <QPaintEvent>
#include <QToolBar>

#include <algorithm>
#include <vector>

namespace kesto::vcl {

namespace {

// The desktop's tool bar, with the edges and the see-through background the component
// library's bar has on top of the desktop's look.
class TToolBarWidget : public QToolBar {
public:
    explicit TToolBarWidget(QWidget* parent)
        : QToolBar(parent)
    {
    }

    // Copies of the control's settings, written by ApplyFrame, so that painting needs no way back
    // to the TToolBar.
    bool Transparent = false;
    TEdgeBorders Borders = 0;
    TEdgeStyle Inner = esNone;
    TEdgeStyle Outer = esNone;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // A transparent bar skips the style's own painting, but its edges are still drawn below.
        if (!Transparent)
            QToolBar::paintEvent(event);
        QPainter painter(this);
        QRect rect = this->rect();
        // Outer edge first, on the outermost pixels; the inner one just inside it.
        for (TEdgeStyle style : { Outer, Inner }) {
            if (style == esNone)
                continue;
            DrawEdge(painter, rect, style);
            // Only the sides that were drawn move in. With ebTop alone and two styles, the outer
            // line lies at y 0 and the inner one at y 1. A style of esNone is skipped before this
            // step and takes no pixel, which is how EdgeWidth counts too.
            rect.adjust(Borders & ebLeft ? 1 : 0, Borders & ebTop ? 1 : 0, Borders & ebRight ? -1 : 0,
                Borders & ebBottom ? -1 : 0);
        }
    }

private:
    // The right and bottom lines come after the left and top ones they meet, so the top right and
    // bottom left corner pixels take the bottom-right colour when those sides are on.
    void DrawEdge(QPainter& painter, const QRect& rect, TEdgeStyle style)
    {
        // Light falls from the top left: a raised edge is light there and dark opposite.
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor& topLeft = style == esRaised ? light : dark;
        const QColor& bottomRight = style == esRaised ? dark : light;
        if (Borders & ebLeft) {
            painter.setPen(topLeft);
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
        }
        if (Borders & ebTop) {
            painter.setPen(topLeft);
            painter.drawLine(rect.topLeft(), rect.topRight());
        }
        if (Borders & ebRight) {
            painter.setPen(bottomRight);
            painter.drawLine(rect.topRight(), rect.bottomRight());
        }
        if (Borders & ebBottom) {
            painter.setPen(bottomRight);
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        }
    }
};

} // namespace

TToolBar::TToolBar(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    SetAlign(alTop);
}

// Clearing m_bar makes each button's destructor return early. Otherwise a button destroyed later,
// with the other children, would call ButtonsChanged on a bar that is already half gone.
TToolBar::~TToolBar()
{
    // The buttons go with the bar's children, once it is a bar no more.
    for (TToolButton* button : m_buttons)
        button->m_bar = nullptr;
    m_buttons.clear();
}

void TToolBar::InsertControl(TControl* control)
{
    TWinControl::InsertControl(control);
    auto* button = dynamic_cast<TToolButton*>(control);
    if (!button)
        return;
    // No refit happens here: TToolButton::SetParent reports to the bar once its base class call
    // has returned.
    button->m_bar = this;
    m_buttons.push_back(button);
}

void TToolBar::RemoveControl(TControl* control)
{
    // The search compares plain control pointers, so a child that is no button is simply not found
    // and goes straight to the base class.
    const auto it = std::find(m_buttons.begin(), m_buttons.end(), control);
    if (it != m_buttons.end()) {
        (*it)->m_bar = nullptr;
        m_buttons.erase(it);
    }
    TWinControl::RemoveControl(control);
}

void TToolBar::ButtonMouse(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)
{
    // The button has already shifted the point into the bar's coordinates, so the message goes on
    // unchanged.
    Perform(msg, wParam, lParam);
}

TRect TToolBar::ClientRect() const
{
    // The height follows the buttons, not the control. At a width of 150 with the default
    // settings, the border and indent are 0 and the top edge takes 2 pixels, which gives left 0,
    // top 2, right 150 and bottom 24. On a very narrow bar the right side stops at the left one,
    // so the width is never negative.
    const int left = m_borderWidth + EdgeWidth(ebLeft) + m_indent;
    const int top = m_borderWidth + EdgeWidth(ebTop);
    const int right = std::max(left, Width() - m_borderWidth - EdgeWidth(ebRight));
    return { left, top, right, top + ButtonHeight() };
}

int TToolBar::EdgeWidth(TEdgeBorders side) const
{
    if (!(m_edgeBorders & side))
        return 0;
    return (m_edgeInner != esNone ? 1 : 0) + (m_edgeOuter != esNone ? 1 : 0);
}

int TToolBar::ButtonCount() const
{
    return static_cast<int>(m_buttons.size());
}

TToolButton* TToolBar::Buttons(int index) const
{
    // Sorting a copy leaves m_buttons in the children's order. The sort is stable, so buttons with
    // the same Left keep that order between them.
    std::vector<TToolButton*> buttons = m_buttons;
    std::stable_sort(buttons.begin(), buttons.end(), [](const TToolButton* a, const TToolButton* b) {
        return a->Left() < b->Left();
    });
    if (index < 0 || index >= static_cast<int>(buttons.size()))
        return nullptr;
    return buttons[static_cast<std::size_t>(index)];
}

void TToolBar::SetShowCaptions(bool show)
{
    if (m_showCaptions == show)
        return;
    m_showCaptions = show;
    ShowSettingsOnButtons();
}

void TToolBar::SetShowHint(bool show)
{
    if (m_showHint == show)
        return;
    m_showHint = show;
    ShowSettingsOnButtons();
}

void TToolBar::SetFlat(bool flat)
{
    if (m_flat == flat)
        return;
    m_flat = flat;
    ShowSettingsOnButtons();
}

void TToolBar::SetTransparent(bool transparent)
{
    if (m_transparent == transparent)
        return;
    m_transparent = transparent;
    // Transparency changes the painting only, so the buttons need neither a new size nor a new
    // place.
    ApplyFrame();
}

TImageList* TToolBar::Images() const
{
    // The token tells whether the list still exists without touching m_images, which may dangle by
    // then.
    return m_imagesAlive.expired() ? nullptr : m_images;
}

void TToolBar::SetImages(TImageList* images)
{
    // Comparing through Images() counts a destroyed list as null, so a new list that happens to
    // get the old one's address is still taken as a change.
    if (Images() == images)
        return;
    m_images = images;
    m_imagesAlive = images ? images->AliveToken() : std::weak_ptr<void>();
    ShowSettingsOnButtons();
}

int TToolBar::ButtonWidth() const
{
    // A negative m_buttonWidth means unset; a set width, even 0, wins over the fitted one.
    return m_buttonWidth >= 0 ? m_buttonWidth : m_fitWidth;
}

int TToolBar::ButtonHeight() const
{
    return m_buttonHeight >= 0 ? m_buttonHeight : m_fitHeight;
}

void TToolBar::SetButtonWidth(int width)
{
    // Negative input becomes 0, so the unset mark cannot come back this way: once set, the width
    // no longer follows the content.
    width = std::max(width, 0);
    if (m_buttonWidth == width)
        return;
    m_buttonWidth = width;
    ButtonsChanged();
}

void TToolBar::SetButtonHeight(int height)
{
    height = std::max(height, 0);
    if (m_buttonHeight == height)
        return;
    m_buttonHeight = height;
    ButtonsChanged();
}

void TToolBar::SetIndent(int indent)
{
    if (m_indent == indent)
        return;
    m_indent = indent;
    Realign();
}

void TToolBar::SetBorderWidth(int width)
{
    width = std::max(width, 0);
    if (m_borderWidth == width)
        return;
    m_borderWidth = width;
    Realign();
}

void TToolBar::SetEdgeBorders(TEdgeBorders borders)
{
    // Unknown bits are dropped before the comparison, so they cannot cause a needless repaint.
    borders &= ebLeft | ebTop | ebRight | ebBottom;
    if (m_edgeBorders == borders)
        return;
    m_edgeBorders = borders;
    ApplyFrame();
    Realign();
}

void TToolBar::SetEdgeInner(TEdgeStyle style)
{
    if (m_edgeInner == style)
        return;
    m_edgeInner = style;
    ApplyFrame();
    Realign();
}

void TToolBar::SetEdgeOuter(TEdgeStyle style)
{
    if (m_edgeOuter == style)
        return;
    m_edgeOuter = style;
    ApplyFrame();
    Realign();
}

void TToolBar::ShowSettingsOnButtons()
{
    // A tool button on a bar draws its image at the bar's icon size, whatever its own.
    const TImageList* images = Images();
    // The icon size must be set before the buttons are measured, since their size hints depend on
    // it.
    if (QToolBar* bar = WidgetAs<TToolBarWidget>(); bar && images)
        bar->setIconSize(QSize(images->Width(), images->Height()));
    // BarChanged does not report back, so all buttons take their new look first and one refit
    // follows.
    for (TToolButton* button : m_buttons)
        button->BarChanged();
    ButtonsChanged();
}

void TToolBar::ButtonsChanged()
{
    // Reports that arrive while FitButtons resizes the buttons end here, which keeps the resizing
    // from recursing. The flag is down again before Realign, so a report from there starts a new
    // pass.
    if (m_fitting)
        return;
    m_fitting = true;
    FitButtons();
    m_fitting = false;
    Realign();
}

void TToolBar::FitButtons()
{
    int width = DefaultButtonWidth;
    int height = DefaultButtonHeight;
    // Both loops run over a copy, so a change to m_buttons during SetBounds cannot invalidate the
    // iteration.
    const std::vector<TToolButton*> buttons = m_buttons;
    for (const TToolButton* button : buttons) {
        width = std::max(width, button->ContentWidth());
        height = std::max(height, button->ContentHeight());
    }
    // Stored before the second loop, because ButtonWidth and ButtonHeight read these. With content
    // widths of 40 and 30 and no width set, each plain button becomes 40 wide, a drop-down with a
    // 12 pixel arrow 52, and a separator keeps its own width.
    m_fitWidth = width;
    m_fitHeight = height;
    for (TToolButton* button : buttons) {
        const int buttonWidth = button->IsSeparator() ? button->Width() : ButtonWidth() + button->ArrowWidth();
        button->SetBounds(button->Left(), button->Top(), buttonWidth, ButtonHeight());
    }
}

QWidget* TToolBar::CreateWidget(QWidget* parent)
{
    auto* bar = new TToolBarWidget(parent);
    // Outside a main window a bar neither moves nor floats; its buttons are its children.
    bar->setMovable(false);
    bar->setFloatable(false);
    return bar;
}

void TToolBar::WidgetCreated()
{
    TWinControl::WidgetCreated();
    // Settings made before the widget existed were only stored; these two calls bring them to the
    // screen and fit the buttons.
    ApplyFrame();
    ShowSettingsOnButtons();
}

void TToolBar::ApplyText()
{
}

void TToolBar::ApplyFrame()
{
    TToolBarWidget* bar = WidgetAs<TToolBarWidget>();
    if (!bar)
        return;
    bar->Transparent = m_transparent;
    bar->Borders = m_edgeBorders;
    bar->Inner = m_edgeInner;
    bar->Outer = m_edgeOuter;
    bar->setAutoFillBackground(!m_transparent);
    bar->update();
}

} // namespace kesto::vcl

/*
 * Draws a container panel as a QFrame with up to two bevels inside its border and a one-line
 * caption in the middle. TPanel keeps the settings itself; each setter drops a value that changes
 * nothing, stores the rest, passes it to the widget if there is one, and realigns the child
 * controls. WidgetCreated replays the stored settings, so they can be set before a widget exists.
 * TPanelFrame does the painting and TPanel the client area, each working out the inset for itself,
 * so the two sums must stay equal. Clicks are made in WndProc from a press and a release.
 */
#include "platform/vcl/Panel.h"

#include "platform/qt/QtSupport.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QResizeEvent>
#include <QStyle>
#include <qdrawutil.h>

#include <algorithm>

namespace kesto::vcl {
namespace {

// The desktop's sunken frame that a single border shows.
constexpr int kSingleBorderShape = QFrame::StyledPanel | QFrame::Sunken;
// Until the widget exists there is no style to measure that frame with.
constexpr int kSingleBorderWithoutWidget = 2;

struct TPanelLook {
    TBevelCut Inner = bvNone;
    TBevelCut Outer = bvRaised;
    int BevelWidth = 1;
    int BorderWidth = 0;
};

// The space one bevel takes on each side. bvSpace counts as the full width although nothing is
// drawn for it; bvNone alone takes none.
int BevelSize(TBevelCut bevel, int width)
{
    return bevel == bvNone ? 0 : width;
}

// The QFrame draws the single border; the bevels are drawn inside it with the same
// shading the desktop's frames use.
class TPanelFrame : public QFrame {
    Q_OBJECT

public:
    explicit TPanelFrame(QWidget* parent)
        : QFrame(parent)
    {
        setAutoFillBackground(true);
        setFocusPolicy(Qt::NoFocus);
        InstallAccessibleFactory();
    }

    void SetLook(const TPanelLook& look)
    {
        m_look = look;
        update();
    }

    // CaptionRect measures the current m_caption, so the old place has to be marked for repainting
    // before the assignment and the new place after it. With just one of the two calls, a shorter
    // text would leave the ends of a longer one on screen, or a longer one would be cut.
    void SetCaption(const QString& caption)
    {
        if (m_caption == caption)
            return;
        update(CaptionRect(size()));
        m_caption = caption;
        update(CaptionRect(size()));
    }

    // The part inside the single border, the bevels and the space between them.
    QRect InnerRect(QSize size) const
    {
        const int frame = frameWidth();
        // With a frame of 2, two bevels of width 2 and a border width of 3, the inset is 2 + 2 + 3
        // + 2 = 9 on each side.
        const int inset = frame + BevelSize(m_look.Outer, m_look.BevelWidth) + m_look.BorderWidth
            + BevelSize(m_look.Inner, m_look.BevelWidth);
        return QRect(QPoint(0, 0), size).adjusted(inset, inset, -inset, -inset);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        // contentsRect starts inside the border QFrame has just drawn; each layer from there
        // inwards shrinks the area that the next one gets.
        QRect area = contentsRect();
        area = DrawBevel(painter, area, m_look.Outer);
        area.adjust(m_look.BorderWidth, m_look.BorderWidth, -m_look.BorderWidth, -m_look.BorderWidth);
        area = DrawBevel(painter, area, m_look.Inner);
        if (m_caption.isEmpty())
            return;
        style()->drawItemText(&painter, CaptionRect(size()), Qt::AlignCenter | Qt::TextSingleLine, palette(),
            isEnabled(), m_caption, foregroundRole());
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QFrame::resizeEvent(event);
        // Without static contents Qt repaints the whole widget after a resize, so there is nothing
        // to add.
        if (!testAttribute(Qt::WA_StaticContents))
            return;
        // Only the newly exposed area is repainted by itself; the frame moved with the far
        // edges and the caption with the centre.
        const QSize before = event->oldSize().isValid() ? event->oldSize() : event->size();
        // Growing from 100 to 120 pixels wide with an inset of 1 leaves the old right edge at x =
        // 99 and needs a new one at x = 119; both bands are repainted. A first resize has no valid
        // old size and uses the new one twice.
        QRegion stale = FrameBand(before) + FrameBand(event->size());
        stale += CaptionRect(before);
        stale += CaptionRect(event->size());
        update(stale);
    }

private:
    QRect DrawBevel(QPainter& painter, QRect area, TBevelCut bevel) const
    {
        if (bevel == bvNone)
            return area;
        const int width = m_look.BevelWidth;
        if (bevel != bvSpace)
            qDrawShadePanel(&painter, area, palette(), bevel == bvLowered, width, nullptr);
        return area.adjusted(width, width, -width, -width);
    }

    // The ring between the widget's edge and InnerRect. When the size is too small for the inset,
    // the inner rectangle is empty and the ring is the whole widget.
    QRegion FrameBand(QSize size) const
    {
        return QRegion(QRect(QPoint(0, 0), size)) - QRegion(InnerRect(size));
    }

    // Where the centred caption lies, one line high.
    QRect CaptionRect(QSize size) const
    {
        if (m_caption.isEmpty())
            return {};
        const QRect inner = InnerRect(size);
        const QSize text = fontMetrics().size(Qt::TextSingleLine, m_caption);
        // Cut to the inner rectangle, so that a caption wider than the panel does not reach over
        // the bevels.
        return QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, text, inner).intersected(inner);
    }

    // A plain frame reads as a border to a screen reader; a panel is a pane that holds
    // other controls.
    static void InstallAccessibleFactory()
    {
        // The static's initialiser runs once, so the factory is registered for the first panel and
        // not again for later ones.
        static const bool installed = [] {
            QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
                auto* frame = qobject_cast<TPanelFrame*>(object);
                // Qt offers the factory objects of other classes too; null leaves those to the
                // other factories.
                return frame ? new QAccessibleWidget(frame, QAccessible::Pane) : nullptr;
            });
            return true;
        }();
        (void)installed;
    }

    TPanelLook m_look;
    QString m_caption;
};

} // namespace

TPanel::TPanel(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    SetColor(clBtnFace);
}

TPanel::~TPanel() = default;

void TPanel::SetBevelInner(TBevelCut bevel)
{
    if (m_bevelInner == bevel)
        return;
    m_bevelInner = bevel;
    FrameChanged();
}

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    if (m_bevelOuter == bevel)
        return;
    m_bevelOuter = bevel;
    FrameChanged();
}

void TPanel::SetBevelWidth(int width)
{
    // Clamped before the comparison, so 0 or a negative width counts as 1 and changes nothing when
    // the width is 1 already.
    width = std::max(width, 1);
    if (m_bevelWidth == width)
        return;
    m_bevelWidth = width;
    FrameChanged();
}

void TPanel::SetBorderStyle(TBorderStyle style)
{
    if (m_borderStyle == style)
        return;
    m_borderStyle = style;
    // The frame style goes first: FrameChanged realigns, and FrameInset then measures the frame's
    // width as it is by now.
    if (TPanelFrame* frame = WidgetAs<TPanelFrame>())
        frame->setFrameStyle(style == bsSingle ? kSingleBorderShape : QFrame::NoFrame);
    FrameChanged();
}

void TPanel::SetBorderWidth(int width)
{
    width = std::max(width, 0);
    if (m_borderWidth == width)
        return;
    m_borderWidth = width;
    FrameChanged();
}

void TPanel::SetFullRepaint(bool fullRepaint)
{
    if (m_fullRepaint == fullRepaint)
        return;
    m_fullRepaint = fullRepaint;
    // Static contents make Qt repaint just the area a resize exposes; the frame's resizeEvent adds
    // the edges and the caption that moved.
    if (TPanelFrame* frame = WidgetAs<TPanelFrame>())
        frame->setAttribute(Qt::WA_StaticContents, !fullRepaint);
}

// The same sum as the frame's InnerRect, but usable before there is a widget, when a single border
// is taken as 2 pixels.
int TPanel::FrameInset() const
{
    int border = 0;
    if (m_borderStyle == bsSingle)
        border = WidgetAllocated() ? WidgetAs<TPanelFrame>()->frameWidth() : kSingleBorderWithoutWidget;
    return border + BevelSize(m_bevelOuter, m_bevelWidth) + m_borderWidth + BevelSize(m_bevelInner, m_bevelWidth);
}

TRect TPanel::ClientRect() const
{
    const int inset = FrameInset();
    // A panel smaller than its insets gets an empty client area, not an inverted one: width 4 with
    // inset 3 gives right = max(1, 3) = 3, equal to left.
    const int right = std::max(Width() - inset, inset);
    const int bottom = std::max(Height() - inset, inset);
    return { inset, inset, right, bottom };
}

void TPanel::FrameChanged()
{
    if (TPanelFrame* frame = WidgetAs<TPanelFrame>())
        frame->SetLook({ m_bevelInner, m_bevelOuter, m_bevelWidth, m_borderWidth });
    Realign();
}

void TPanel::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
        m_pressed = true;
        break;
    case WM_LBUTTONUP: {
        const bool wasPressed = m_pressed;
        m_pressed = false;
        // The coordinates are signed 16-bit halves: a release 5 pixels left of the panel arrives
        // as 0xFFFB and must read as -5, not 65531, to count as outside.
        const auto x = static_cast<std::int16_t>(LoWord(static_cast<std::uintptr_t>(message.LParam)));
        const auto y = static_cast<std::int16_t>(HiWord(static_cast<std::uintptr_t>(message.LParam)));
        // Released outside: the press is taken back, as with a button.
        if (wasPressed && x >= 0 && y >= 0 && x < Width() && y < Height()) {
            // A click handler may destroy the panel. In that case neither its members nor the
            // base's WndProc may be touched, hence the early return.
            const TAliveCheck check(*this);
            Click();
            if (!check.Alive())
                return;
        }
        break;
    }
    default:
        break;
    }
    TWinControl::WndProc(message);
}

QWidget* TPanel::CreateWidget(QWidget* parent)
{
    return new TPanelFrame(parent);
}

void TPanel::WidgetCreated()
{
    TWinControl::WidgetCreated();
    TPanelFrame* frame = WidgetAs<TPanelFrame>();
    frame->setFrameStyle(m_borderStyle == bsSingle ? kSingleBorderShape : QFrame::NoFrame);
    frame->setAttribute(Qt::WA_StaticContents, !m_fullRepaint);
    // The look is set after the frame style and before Realign, so the children are laid out
    // against the frame that is really shown.
    frame->SetLook({ m_bevelInner, m_bevelOuter, m_bevelWidth, m_borderWidth });
    // The desktop's frame may be wider than the one assumed before the widget existed.
    Realign();
}

void TPanel::ApplyText()
{
    TWinControl::ApplyText();
    if (TPanelFrame* frame = WidgetAs<TPanelFrame>())
        frame->SetCaption(ToQString(StoredText()));
}

void TPanel::ApplyColor()
{
    TWinControl::ApplyColor();
    // Set again after the base has applied the colour, so that the panel goes on filling its own
    // background whatever the base chose.
    if (TPanelFrame* frame = WidgetAs<TPanelFrame>())
        frame->setAutoFillBackground(true);
}

} // namespace kesto::vcl

#include "Panel.moc"

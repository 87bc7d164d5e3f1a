/*
 * Shows a tool button as a QToolButton, or as a sunken QFrame line for the separator styles, and
 * keeps it in step with its own properties and the bar's settings. A change to the style, image or
 * caption updates the widget first and then tells the bar, which measures the result. Changes of
 * the bar arrive through BarChanged, which does not report back. The bar pointer can be null, and
 * the code that asks for a QToolButton does nothing, or answers 0, for a separator.
 */
#include "platform/vcl/ToolButton.h"

#include "platform/vcl/ImageList.h"
#include "platform/qt/QtSupport.h"

#include <QFrame>
#include <QIcon>
#include <QStyle>
#include <QToolButton>

namespace kesto::vcl {

namespace {

bool IsMouseMessage(std::uint32_t msg)
{
    // The range covers mouse moves and the down, up and double-click messages of the left, right
    // and middle buttons; the wheel's number lies outside it.
    return (msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK) || msg == WM_MOUSEWHEEL;
}

bool CarriesClientPoint(std::uint32_t msg)
{
    // The wheel carries a screen position; the others a point in the receiving window.
    return msg != WM_MOUSEWHEEL;
}

} // namespace

TToolButton::TToolButton(TComponent* owner)
    : TGraphicControl(owner)
{
    SetBounds(Left(), Top(), DefaultWidth, DefaultHeight);
    // The bar's buttons stand in a row from its left.
    SetAlign(alLeft);
}

TToolButton::~TToolButton()
{
    // Kept in a local, because leaving the parent clears m_bar. It is null when the button stands
    // on no bar or the bar was destroyed first.
    TToolButtonBar* bar = m_bar;
    if (!bar)
        return;
    // Leave the bar now, while it can still place the buttons that stay.
    TGraphicControl::SetParent(nullptr);
    bar->ButtonsChanged();
}

void TToolButton::SetParent(TWinControl* parent)
{
    // The base call changes m_bar by way of the bars involved. On a move from one bar to another,
    // the old one closes its gap here and the new one is told below.
    TToolButtonBar* old = m_bar;
    TGraphicControl::SetParent(parent);
    if (old && old != m_bar)
        old->ButtonsChanged();
    TellBar();
}

void TToolButton::SetStyle(TToolButtonStyle style)
{
    if (m_style == style)
        return;
    // Read before m_style changes. Going from tbsSeparator to tbsDivider keeps the widget, since
    // both are the same line.
    const bool wasSeparator = IsSeparator();
    m_style = style;
    if (WidgetAllocated() && wasSeparator != IsSeparator()) {
        // A separator is another widget than a button.
        DestroyHandleWidget();
        CreateHandleWidget();
    }
    ApplyLook();
    TellBar();
}

void TToolButton::SetImageIndex(int index)
{
    if (m_imageIndex == index)
        return;
    m_imageIndex = index;
    ApplyLook();
    TellBar();
}

void TToolButton::SetHint(std::string_view hint)
{
    if (m_hint == hint)
        return;
    m_hint = hint;
    // The bar is not told, as a tooltip does not affect the button's size.
    ApplyHint();
}

void TToolButton::WndProc(TMessage& message)
{
    TToolButtonBar* bar = m_bar;
    if (bar && IsMouseMessage(message.Msg)) {
        // The bar's window gets the mouse first, in its own coordinates.
        std::intptr_t lParam = message.LParam;
        if (CarriesClientPoint(message.Msg)) {
            // The signed 16-bit cast keeps points left of or above the button negative: a low word
            // of 0xFFFB is -5, not 65531. With Left at 46 the bar then gets x 41.
            const auto x = static_cast<std::int16_t>(LoWord(static_cast<std::uintptr_t>(lParam)));
            const auto y = static_cast<std::int16_t>(HiWord(static_cast<std::uintptr_t>(lParam)));
            lParam = MakeLParam(x + Left(), y + Top());
        }
        // The bar's window procedure may run code that destroys this button, so nothing of it may
        // be touched before the check. If it lives on, it handles the message with its own,
        // unshifted coordinates.
        const TAliveCheck check(*this);
        bar->ButtonMouse(message.Msg, message.WParam, lParam);
        if (!check.Alive())
            return;
    }
    TGraphicControl::WndProc(message);
}

void TToolButton::BarChanged()
{
    ApplyLook();
    ApplyHint();
}

int TToolButton::ContentWidth() const
{
    QToolButton* button = WidgetAs<QToolButton>();
    if (!button)
        return 0;
    // The size hint of a drop-down button includes its arrow. Taking it off keeps one drop-down
    // from widening the plain buttons: a hint of 52 with a 12 pixel arrow counts as 40, and the
    // bar adds the 12 back for that button alone.
    return button->sizeHint().width() - ArrowWidth();
}

int TToolButton::ContentHeight() const
{
    QToolButton* button = WidgetAs<QToolButton>();
    return button ? button->sizeHint().height() : 0;
}

int TToolButton::ArrowWidth() const
{
    QToolButton* button = WidgetAs<QToolButton>();
    if (!button || m_style != tbsDropDown)
        return 0;
    return button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button);
}

QWidget* TToolButton::CreateWidget(QWidget* parent)
{
    if (IsSeparator()) {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    auto* button = new QToolButton(parent);
    // Tool buttons never take the focus from the control the user works in.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void TToolButton::WidgetCreated()
{
    TGraphicControl::WidgetCreated();
    // With the button as context, the connection ends with the widget, so a style change that
    // replaces the widget leaves no old one behind.
    if (QToolButton* button = WidgetAs<QToolButton>())
        QObject::connect(button, &QToolButton::clicked, button, [this] { Click(); });
    BarChanged();
    TellBar();
}

void TToolButton::ApplyText()
{
    TGraphicControl::ApplyText();
    if (QToolButton* button = WidgetAs<QToolButton>())
        button->setText(ToQString(IsSeparator() ? std::string() : StoredText()));
    // A new caption can change the size the whole row needs.
    TellBar();
}

void TToolButton::ApplyLook()
{
    QToolButton* button = WidgetAs<QToolButton>();
    if (!button)
        return;
    const TToolButtonBar* bar = m_bar;
    const TImageList* images = bar ? bar->Images() : nullptr;
    const QIcon icon = images ? images->Icon(m_imageIndex) : QIcon();
    button->setIcon(icon);
    // A button without a bar shows its caption. With captions on, an empty icon gives text only
    // and any other puts the text under the image; with captions off, only the icon's place
    // remains.
    const bool captions = !bar || bar->ShowCaptions();
    if (!captions)
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    else
        button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(bar && bar->Flat());
    button->setCheckable(m_style == tbsCheck);
    button->setPopupMode(m_style == tbsDropDown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
}

void TToolButton::ApplyHint()
{
    if (!WidgetAllocated())
        return;
    const TToolButtonBar* bar = m_bar;
    // Set on the plain widget, so a separator line gets its tooltip too. The empty text removes a
    // tip shown earlier.
    Widget()->setToolTip(bar && bar->ShowHint() ? ToQString(m_hint) : QString());
}

void TToolButton::TellBar()
{
    if (TToolButtonBar* bar = m_bar)
        bar->ButtonsChanged();
}

} // namespace kesto::vcl

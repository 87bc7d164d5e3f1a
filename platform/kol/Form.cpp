#include "platform/kol/Form.h"

#include "platform/vcl/Font.h"
#include "platform/vcl/Messages.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/WindowPosition.h"

#include <QCloseEvent>
#include <QFont>
#include <QVBoxLayout>
#include <QWidget>

namespace kesto::kol {

class TFormWidget : public QWidget {
public:
    explicit TFormWidget(TForm& form)
        : m_form(form)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        // The window is as small as it is told to be, whatever its controls would like.
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        bool accept = true;
        m_form.CloseRequested(accept);
        event->setAccepted(accept);
    }

private:
    TForm& m_form;
};

TForm::TForm(std::string_view caption)
    : TWindow(new TFormWidget(*this))
{
    // The window library's windows use the small dialog font of the form's controls; their
    // controls take it from the window. The classic dialog font's glyphs are narrower than
    // the desktop's sans at the same size, and the widths its windows give their columns
    // were made for them: the semi-condensed cut of the same face keeps a column's text
    // whole where it was meant to fit.
    QFont font = vcl::ToQFont(vcl::TFont());
    font.setStretch(QFont::SemiCondensed);
    Widget()->setFont(font);
    SetCaption(caption);
}

TForm::~TForm() = default;

std::string TForm::Caption() const
{
    return Alive() ? vcl::ToStdString(Widget()->windowTitle()) : std::string();
}

void TForm::SetCaption(std::string_view caption)
{
    if (Alive())
        Widget()->setWindowTitle(vcl::ToQString(caption));
}

int TForm::Left() const
{
    if (!Alive())
        return 0;
    return vcl::TopLevelPositionKnown() ? Widget()->pos().x() : m_left;
}

int TForm::Top() const
{
    if (!Alive())
        return 0;
    return vcl::TopLevelPositionKnown() ? Widget()->pos().y() : m_top;
}

int TForm::Width() const
{
    return Alive() ? Widget()->width() : 0;
}

int TForm::Height() const
{
    return Alive() ? Widget()->height() : 0;
}

void TForm::SetLeft(int left)
{
    if (!Alive())
        return;
    const int top = Top();
    m_left = left;
    m_top = top;
    Widget()->move(left, top);
}

void TForm::SetTop(int top)
{
    if (!Alive())
        return;
    const int left = Left();
    m_left = left;
    m_top = top;
    Widget()->move(left, top);
}

void TForm::SetWidth(int width)
{
    if (Alive())
        Widget()->resize(width, Height());
}

void TForm::SetHeight(int height)
{
    if (Alive())
        Widget()->resize(Width(), height);
}

void TForm::SetStyle(std::uint32_t style)
{
    if (m_styleSet && style == m_style)
        return;
    m_style = style;
    m_styleSet = true;
    ApplyFlags();
}

void TForm::SetExStyle(std::uint32_t exStyle)
{
    if (exStyle == m_exStyle)
        return;
    m_exStyle = exStyle;
    ApplyFlags();
}

void TForm::SetStayOnTop(bool stayOnTop)
{
    if (stayOnTop == m_stayOnTop)
        return;
    m_stayOnTop = stayOnTop;
    ApplyFlags();
}

void TForm::ApplyFlags()
{
    if (!Alive())
        return;
    Qt::WindowFlags flags = (m_exStyle & vcl::WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window;
    if (m_styleSet) {
        flags |= Qt::CustomizeWindowHint;
        if (m_style & vcl::WS_CAPTION)
            flags |= Qt::WindowTitleHint;
        if (m_style & vcl::WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (m_stayOnTop)
        flags |= Qt::WindowStaysOnTopHint;

    QWidget* widget = Widget();
    // A tool window stands beside the window the user works in: showing it takes the
    // keyboard from nobody.
    widget->setAttribute(Qt::WA_ShowWithoutActivating, IsToolWindow());
    if (widget->windowFlags() == flags)
        return;
    // Changing the flags of a shown window may take it off the screen; it comes back
    // where it was.
    bool const visible = widget->isVisible();
    const QPoint position(Left(), Top());
    widget->setWindowFlags(flags);
    vcl::FollowMainWindow(widget, IsToolWindow() && m_stayOnTop);
    if (!visible || widget->isVisible())
        return;
    widget->move(position);
    widget->show();
}

void TForm::SetMargin(int margin)
{
    if (margin == m_margin)
        return;
    m_margin = margin;
    if (Alive())
        Widget()->layout()->setContentsMargins(margin, margin, margin, margin);
}

void TForm::BringToFront()
{
    if (!Alive())
        return;
    Widget()->raise();
    if (!IsToolWindow())
        Widget()->activateWindow();
}

bool TForm::IsToolWindow() const
{
    return (m_exStyle & vcl::WS_EX_TOOLWINDOW) != 0;
}

void TForm::Invalidate()
{
    if (Alive())
        Widget()->update();
}

void TForm::Close()
{
    if (Alive())
        Widget()->close();
}

void TForm::CloseRequested(bool& accept)
{
    if (OnClose)
        OnClose(*this, accept);
}

void TForm::Place(QWidget* child, TAlign align)
{
    if (!Alive())
        return;
    auto* layout = static_cast<QVBoxLayout*>(Widget()->layout());
    if (align == TAlign::Top)
        layout->insertWidget(m_topControls++, child);
    else
        layout->addWidget(child, 1);
    // Placed at once, not when the layout next runs: the caller may size things from
    // where the control is now.
    layout->activate();
    if (Widget()->isVisible())
        child->show();
}

} // namespace kesto::kol

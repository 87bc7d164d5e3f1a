/*
 * Builds a tool bar of icon buttons on a QToolBar that the form's widget can also destroy, which
 * is why methods touching the bar test Alive() first. SetImages paints the icons into one strip
 * and cuts it into squares; AddButton takes its icon from those squares, so the images have to be
 * set before the buttons are added. A button's index is its position in Buttons, and the same
 * number is passed to OnClick.
 */
#include "platform/kol/ToolBar.h"

#include "platform/vcl/Colors.h"
#include "platform/kol/Form.h"
#include "platform/qt/QtSupport.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

namespace kesto::kol {
namespace {

// The cast holds because the constructor gives TWindow a QToolBar; once the widget has gone the
// result is null.
QToolBar* Bar(QWidget* widget)
{
    return static_cast<QToolBar*>(widget);
}

} // namespace

struct TToolBar::TImages {
    // The actions belong to the bar and die with it, so these pointers may be followed only while
    // Alive() holds.
    std::vector<QPixmap> Squares;
    std::vector<QAction*> Buttons;
};

TToolBar::TToolBar(TForm& parent)
    : TWindow(new QToolBar(parent.Widget()))
    , m_images(std::make_unique<TImages>())
{
    QToolBar* bar = Bar(Widget());
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A tool bar outside a main window has no menu of its own: a right click does nothing.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    parent.Place(bar, TForm::TAlign::Top);
}

// Defined here, where TImages is complete, because unique_ptr needs the full type to delete it.
TToolBar::~TToolBar() = default;

void TToolBar::SetImages(const std::vector<std::uintptr_t>& icons, int imageSize)
{
    if (!Alive() || imageSize <= 0)
        return;
    QToolBar* bar = Bar(Widget());
    bar->setIconSize(QSize(imageSize, imageSize));
    qreal const ratio = bar->devicePixelRatioF();
    const QSize square(imageSize, imageSize);

    // The strip is sized in device pixels but painted in logical ones: with three icons of 16 at
    // ratio 2 it is 96 by 32 pixels, and icon 1 is drawn at x = 16.
    QPixmap strip(QSize(imageSize * static_cast<int>(icons.size()), imageSize) * ratio);
    strip.setDevicePixelRatio(ratio);
    strip.fill(vcl::ToQColor(vcl::clBtnFace));
    {
        // The inner block ends the painter before the strip is copied from.
        QPainter painter(&strip);
        for (std::size_t i = 0; i < icons.size(); ++i) {
            const QIcon icon = win::IconOf(icons[i]);
            // A missing icon leaves its square blank, so later icons keep their index.
            if (icon.isNull())
                continue;
            const QRect target(QPoint(imageSize * static_cast<int>(i), 0), square);
            painter.drawPixmap(target, icon.pixmap(square, ratio));
        }
    }
    m_images->Squares.clear();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // Copying works in device pixels, hence the scaling: at size 16 and ratio 2, square 1
        // starts at x = 32.
        const QRect source(QPoint(imageSize * static_cast<int>(i), 0) * ratio, square * ratio);
        QPixmap piece = strip.copy(source);
        piece.setDevicePixelRatio(ratio);
        m_images->Squares.push_back(piece);
    }
}

int TToolBar::ImageCount() const
{
    return static_cast<int>(m_images->Squares.size());
}

int TToolBar::AddButton(int imageIndex, std::string_view hint)
{
    if (!Alive())
        return -1;
    QAction* action = Bar(Widget())->addAction(vcl::ToQString(hint));
    action->setToolTip(vcl::ToQString(hint));
    // An image index outside the strip still adds the button, just without an icon.
    if (imageIndex >= 0 && imageIndex < ImageCount())
        action->setIcon(QIcon(m_images->Squares[static_cast<std::size_t>(imageIndex)]));
    // Read before the push, so the first button gets 0.
    int const index = ButtonCount();
    m_images->Buttons.push_back(action);
    // With the action as context, the connection ends when the action is destroyed.
    QObject::connect(action, &QAction::triggered, action, [this, index] {
        if (OnClick)
            OnClick(index);
    });
    return index;
}

int TToolBar::ButtonCount() const
{
    return static_cast<int>(m_images->Buttons.size());
}

std::string TToolBar::Hint(int button) const
{
    if (!Alive() || button < 0 || button >= ButtonCount())
        return {};
    return vcl::ToStdString(m_images->Buttons[static_cast<std::size_t>(button)]->toolTip());
}

QWidget* TToolBar::ButtonWidget(int button) const
{
    if (!Alive() || button < 0 || button >= ButtonCount())
        return nullptr;
    return Bar(Widget())->widgetForAction(m_images->Buttons[static_cast<std::size_t>(button)]);
}

int TToolBar::Height() const
{
    return Alive() ? Widget()->height() : 0;
}

void TToolBar::SetHeight(int height)
{
    // A fixed height sets minimum and maximum alike, so a layout cannot stretch or shrink the bar
    // vertically.
    if (Alive())
        Widget()->setFixedHeight(height);
}

} // namespace kesto::kol

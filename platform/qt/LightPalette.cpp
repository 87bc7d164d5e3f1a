#include "platform/qt/LightPalette.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace kesto::vcl {
namespace {

// The relative luminance of a colour in sRGB.
double Luminance(const QColor& color)
{
    auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// The face and text colours of the classic light desktop the schemas were drawn on; its
// selection too is dark enough for its white text.
QPalette ClassicLightPalette()
{
    const QColor face(0xF0, 0xF0, 0xF0);
    QPalette palette(Qt::black, face, Qt::white, QColor(0xA0, 0xA0, 0xA0), QColor(0xC8, 0xC8, 0xC8), Qt::black,
        Qt::white, Qt::white, face);
    palette.setColor(QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6D, 0x6D, 0x6D));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6D, 0x6D, 0x6D));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6D, 0x6D, 0x6D));
    return palette;
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

bool IsDarkPalette(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    // Luminance rises with every channel: a window no darker than its text in any channel
    // cannot be the darker of the two. That answers the usual light palette at start-up
    // without the powers, which would page in the maths library's tables for nothing.
    if (window.spec() == QColor::Rgb && text.spec() == QColor::Rgb) {
        const QRgba64 w = window.rgba64();
        const QRgba64 t = text.rgba64();
        if (w.red() >= t.red() && w.green() >= t.green() && w.blue() >= t.blue())
            return false;
    }
    return Luminance(window) < Luminance(text);
}

void KeepLightPalette()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !IsDarkPalette(QApplication::palette()))
        return;
    QApplication::setPalette(ClassicLightPalette());
}

} // namespace kesto::vcl

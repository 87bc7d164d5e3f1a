/*
 * Answers size and work area queries from Qt's primary screen, or from values set through
 * SetSizeOverride. Each axis is overridden on its own, and callers of Screen() share one object.
 */
#include "platform/vcl/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace kesto::vcl {

int TScreen::Width() const
{
    if (m_overrideWidth > 0)
        return m_overrideWidth;
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->geometry().width() : 0;
}

int TScreen::Height() const
{
    if (m_overrideHeight > 0)
        return m_overrideHeight;
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->geometry().height() : 0;
}

int TScreen::WorkAreaLeft() const
{
    // The width decides for the left edge, so a left edge of 0 still counts as overridden.
    if (m_overrideWidth > 0)
        return m_overrideWorkAreaLeft;
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->availableGeometry().left() : 0;
}

int TScreen::WorkAreaTop() const
{
    if (m_overrideHeight > 0)
        return m_overrideWorkAreaTop;
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->availableGeometry().top() : 0;
}

void TScreen::SetSizeOverride(int width, int height, int workAreaLeft, int workAreaTop)
{
    // Zero or less turns the override of that axis off: after SetSizeOverride(1024, 0, 60, 30) the
    // height and the top still come from Qt.
    m_overrideWidth = width > 0 ? width : 0;
    m_overrideHeight = height > 0 ? height : 0;
    m_overrideWorkAreaLeft = workAreaLeft;
    m_overrideWorkAreaTop = workAreaTop;
}

TScreen& Screen()
{
    static auto* screen = new TScreen();
    return *screen;
}

} // namespace kesto::vcl

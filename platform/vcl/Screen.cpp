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

void TScreen::SetSizeOverride(int width, int height)
{
    m_overrideWidth = width > 0 ? width : 0;
    m_overrideHeight = height > 0 ? height : 0;
}

TScreen& Screen()
{
    static auto* screen = new TScreen();
    return *screen;
}

} // namespace kesto::vcl

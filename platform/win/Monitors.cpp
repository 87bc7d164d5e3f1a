/*
 * Gives out the work areas of the screens, or a list set in their place, which wins as long as it
 * is not empty.
 */
#include "platform/win/Monitors.h"

#include <QGuiApplication>
#include <QScreen>

namespace kesto::win {
namespace {

std::vector<TWorkArea>& Pretended()
{
    // Never destroyed, so a call during the program's exit still finds it.
    static auto* areas = new std::vector<TWorkArea>();
    return *areas;
}

} // namespace

std::vector<TWorkArea> MonitorWorkAreas()
{
    if (!Pretended().empty())
        return Pretended();
    std::vector<TWorkArea> areas;
    if (!qGuiApp)
        return areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        if (!area.isEmpty())
            areas.push_back({ area.x(), area.y(), area.width(), area.height() });
    }
    return areas;
}

void SetMonitorWorkAreasForTests(std::vector<TWorkArea> areas)
{
    Pretended() = std::move(areas);
}

} // namespace kesto::win

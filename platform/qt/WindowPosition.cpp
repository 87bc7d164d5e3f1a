#include "platform/qt/WindowPosition.h"

#include <QGuiApplication>
#include <QString>

namespace kesto::vcl {
namespace {

// Qt's Wayland plugins are all named after it: "wayland", "wayland-egl", ...
constexpr const char* WaylandPlatformPrefix = "wayland";

std::optional<bool>& KnownForTests()
{
    static std::optional<bool> known;
    return known;
}

} // namespace

bool TopLevelPositionKnown()
{
    if (KnownForTests())
        return *KnownForTests();
    return !QGuiApplication::platformName().startsWith(QLatin1String(WaylandPlatformPrefix));
}

void SetTopLevelPositionKnownForTests(std::optional<bool> known)
{
    KnownForTests() = known;
}

} // namespace kesto::vcl

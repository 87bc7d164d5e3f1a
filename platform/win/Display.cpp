#include "platform/win/Display.h"

#include <cstdlib>

namespace kesto::win {
namespace {

bool EnvironmentSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

std::string EnvironmentText(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

constexpr const char* HeadlessHint
    = "to run without a screen start it with QT_QPA_PLATFORM=offscreen or under xvfb-run.";

} // namespace

bool HasDisplay()
{
    return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY") || EnvironmentSet("QT_QPA_PLATFORM");
}

std::string NoDisplayMessage()
{
    return std::string("Kesto: no display found (DISPLAY and WAYLAND_DISPLAY are not set); ") + HeadlessHint;
}

std::string UnreachableDisplayMessage()
{
    return "Kesto: the display cannot be opened (DISPLAY=\"" + EnvironmentText("DISPLAY") + "\", WAYLAND_DISPLAY=\""
        + EnvironmentText("WAYLAND_DISPLAY") + "\", QT_QPA_PLATFORM=\"" + EnvironmentText("QT_QPA_PLATFORM") + "\"); "
        + HeadlessHint;
}

} // namespace kesto::win

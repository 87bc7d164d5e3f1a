/*
 * Looks for a named window system on the command line and in the environment, and words the
 * messages for when none is named or it cannot be opened. HasDisplay asks DisplayOptions first and
 * the environment after it. Nothing is connected to here, so true means only that a display is
 * named.
 */
#include "platform/win/Display.h"

#include <cstdlib>
#include <string_view>

namespace kesto::win {
namespace {

// A variable set to an empty string counts as not set.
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

// The toolkit's options that choose a platform plug-in and an X display.
constexpr std::string_view PlatformOption = "-platform";
constexpr std::string_view DisplayOption = "-display";

constexpr const char* HeadlessHint
    = "to run without a screen start it with QT_QPA_PLATFORM=offscreen or under xvfb-run.";

} // namespace

std::string DisplayOptions(int argc, const char* const* argv)
{
    std::string options;
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i] ? argv[i] : "";
        // The toolkit reads "--platform" as "-platform".
        if (option.starts_with("--"))
            option.remove_prefix(1);
        if (option != PlatformOption && option != DisplayOption)
            continue;
        // The toolkit takes the next argument as the value, whatever it is.
        if (++i >= argc || !argv[i] || !*argv[i])
            continue;
        if (!options.empty())
            options += ' ';
        // The index already stands on the value, so argv[i - 1] is the option as typed, both
        // dashes included: "--platform offscreen" comes back unchanged. An option with a missing
        // or empty value was skipped above.
        options += std::string(argv[i - 1]) + ' ' + argv[i];
    }
    return options;
}

bool HasDisplay(int argc, const char* const* argv)
{
    return !DisplayOptions(argc, argv).empty() || EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY")
        || EnvironmentSet("QT_QPA_PLATFORM");
}

std::string NoDisplayMessage()
{
    return std::string("Kesto: no display found (DISPLAY and WAYLAND_DISPLAY are not set, no -display or -platform "
                       "option); ")
        + HeadlessHint;
}

std::string UnreachableDisplayMessage(const std::string& options)
{
    std::string given = "DISPLAY=\"" + EnvironmentText("DISPLAY") + "\", WAYLAND_DISPLAY=\""
        + EnvironmentText("WAYLAND_DISPLAY") + "\", QT_QPA_PLATFORM=\"" + EnvironmentText("QT_QPA_PLATFORM") + "\"";
    if (!options.empty())
        given += ", options \"" + options + "\"";
    return "Kesto: the display cannot be opened (" + given + "); " + HeadlessHint;
}

} // namespace kesto::win

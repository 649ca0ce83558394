#include "editor/ui/DisplayCheck.h"

#include "platform/DisplayConnection.h"

namespace lingua::ui {

namespace {

std::string Value(const EnvironmentLookup& getenv, const char* name)
{
    const char* value = getenv(name);
    return value ? std::string(value) : std::string();
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

std::string DisplayProblem(const EnvironmentLookup& getenv,
                           const std::function<bool(const std::string& display)>& canConnect)
{
    const std::string platform = Value(getenv, "QT_QPA_PLATFORM");
    // offscreen, vnc, eglfs, ... need no display server
    if (!platform.empty() && !StartsWith(platform, "xcb") && !StartsWith(platform, "wayland"))
        return {};
    if (!Value(getenv, "WAYLAND_DISPLAY").empty() && !StartsWith(platform, "xcb"))
        return {};
    const std::string display = Value(getenv, "DISPLAY");
    if (display.empty())
        return "LinguaDesk: no display to show its window on (DISPLAY is not set); start it in a desktop "
               "session or through scripts/run.sh, which uses Xvfb";
    if (canConnect && !canConnect(display))
        return "LinguaDesk: cannot connect to the display " + display +
               "; start it in a desktop session or through scripts/run.sh, which uses Xvfb";
    return {};
}

bool CanConnectToX11(const std::string& display)
{
    return platform::CanConnectToX11(display);
}

} // namespace lingua::ui

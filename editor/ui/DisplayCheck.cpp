#include "editor/ui/DisplayCheck.h"

#include <dlfcn.h>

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
    // libxcb is what Qt's X11 plug-in uses; loading it at run time keeps its
    // headers out of the build. Without it Qt cannot reach X either, so the
    // answer is left to Qt.
    void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return true;
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    auto connect = reinterpret_cast<Connect>(dlsym(library, "xcb_connect"));
    auto hasError = reinterpret_cast<HasError>(dlsym(library, "xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<Disconnect>(dlsym(library, "xcb_disconnect"));
    bool reached = true;
    if (connect && hasError && disconnect) {
        void* connection = connect(display.c_str(), nullptr);
        reached = connection && hasError(connection) == 0;
        if (connection)
            disconnect(connection);
    }
    dlclose(library);
    return reached;
}

} // namespace lingua::ui

/*
 * Decides from the environment whether a Qt window can be shown. For X11 it also tries a real
 * connection through libxcb, loaded at run time.
 */
#include "platform/DisplayConnection.h"

#include <dlfcn.h>

namespace lingua::platform {

namespace {

// A null answer becomes an empty string, so unset and empty variables read alike.
std::string Value(const std::function<const char*(const char*)>& getenv, const char* name)
{
    const char* value = getenv(name);
    return value ? std::string(value) : std::string();
}

bool StartsWith(const std::string& text, const char* prefix)
{
    // rfind at position 0 matches only at the start, e.g. "xcb_egl" starts with "xcb".
    return text.rfind(prefix, 0) == 0;
}

} // namespace

bool CanConnectToX11(const std::string& display)
{
    // libxcb is what Qt's X11 plug-in uses; loading it at run time keeps its
    // headers out of the build.
    void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    // Without libxcb no check can be made, so the display counts as reachable.
    if (!library)
        return true;
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    auto connect = reinterpret_cast<Connect>(dlsym(library, "xcb_connect"));
    auto hasError = reinterpret_cast<HasError>(dlsym(library, "xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<Disconnect>(dlsym(library, "xcb_disconnect"));
    bool reached = true;
    // If any of the three symbols is missing, reached stays true.
    if (connect && hasError && disconnect) {
        void* connection = connect(display.c_str(), nullptr);
        reached = connection && hasError(connection) == 0;
        if (connection)
            disconnect(connection);
    }
    dlclose(library);
    return reached;
}

WindowDisplay CheckWindowDisplay(const std::function<const char*(const char* name)>& getenv,
                                 const std::function<bool(const std::string& display)>& canConnect)
{
    const std::string platform = Value(getenv, "QT_QPA_PLATFORM");
    // Any other non-empty platform, e.g. offscreen, needs no display server.
    if (!platform.empty() && !StartsWith(platform, "xcb") && !StartsWith(platform, "wayland"))
        return WindowDisplay::Usable;
    // A Wayland socket is enough unless the platform forces xcb.
    if (!Value(getenv, "WAYLAND_DISPLAY").empty() && !StartsWith(platform, "xcb"))
        return WindowDisplay::Usable;
    const std::string display = Value(getenv, "DISPLAY");
    if (display.empty())
        return WindowDisplay::NotSet;
    // With no canConnect given, a set DISPLAY is enough.
    if (canConnect && !canConnect(display))
        return WindowDisplay::Unreachable;
    return WindowDisplay::Usable;
}

} // namespace lingua::platform

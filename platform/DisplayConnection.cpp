#include "platform/DisplayConnection.h"

#include <dlfcn.h>

namespace lingua::platform {

bool CanConnectToX11(const std::string& display)
{
    // libxcb is what Qt's X11 plug-in uses; loading it at run time keeps its
    // headers out of the build.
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

} // namespace lingua::platform

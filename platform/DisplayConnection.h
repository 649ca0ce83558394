#pragma once
// Whether a window can be shown at all: Qt's X11 plug-in aborts the program
// when it cannot connect, so both programs ask before they create an
// application.

#include <functional>
#include <string>

namespace lingua::platform {

// Opens and closes a connection to the X display `display` (DISPLAY's form).
// True when it could be reached, and also when libxcb is missing: then Qt
// cannot use X either and gives its own message.
bool CanConnectToX11(const std::string& display);

enum class WindowDisplay {
    Usable,
    NotSet,
    Unreachable
};

// Whether a window can be shown with this environment (`getenv` answers
// null or empty for a variable that is not set). Only the X11 and Wayland
// platforms need a display; a platform that needs no display server
// (offscreen, vnc, ...) always counts as usable. The X display is reached
// with `canConnect` (given DISPLAY's value), when one is given.
WindowDisplay CheckWindowDisplay(const std::function<const char*(const char* name)>& getenv,
                                 const std::function<bool(const std::string& display)>& canConnect);

} // namespace lingua::platform

#pragma once
// Whether an X display can be reached: Qt's X11 plug-in aborts the program
// when it cannot connect, so callers ask before they create an application.

#include <string>

namespace lingua::platform {

// Opens and closes a connection to the X display `display` (DISPLAY's form).
// True when it could be reached, and also when libxcb is missing: then Qt
// cannot use X either and gives its own message.
bool CanConnectToX11(const std::string& display);

} // namespace lingua::platform

#pragma once
// Whether a window can be opened at all: without a display Qt would abort
// inside its platform plug-in, so LinguaDesk asks first and says why.

#include <functional>
#include <string>

namespace lingua::ui {

using EnvironmentLookup = std::function<const char*(const char* name)>;

// The one-line reason why no window can be shown with this environment, or
// empty when Qt may try. Only the X11 and Wayland platforms need a display;
// the display itself is reached with `canConnect` (given DISPLAY's value).
std::string DisplayProblem(const EnvironmentLookup& getenv,
                           const std::function<bool(const std::string& display)>& canConnect);

// Tries to open and close a connection to an X display.
bool CanConnectToX11(const std::string& display);

} // namespace lingua::ui

/*
 * Turns the platform's display check into the one-line message LinguaDesk prints before giving up,
 * or an empty string when Qt may open its window.
 */
#include "editor/ui/DisplayCheck.h"

#include "platform/DisplayConnection.h"

namespace lingua::editor::ui {

std::string DisplayProblem(const EnvironmentLookup& getenv,
                           const std::function<bool(const std::string& display)>& canConnect)
{
    switch (platform::CheckWindowDisplay(getenv, canConnect)) {
    case platform::WindowDisplay::Usable:
        break;
    case platform::WindowDisplay::NotSet:
        return "LinguaDesk: no display to show its window on (DISPLAY is not set); start it in a desktop "
               "session or through scripts/run.sh, which uses Xvfb";
    case platform::WindowDisplay::Unreachable:
        return "LinguaDesk: cannot connect to the display " + std::string(getenv("DISPLAY")) +
               "; start it in a desktop session or through scripts/run.sh, which uses Xvfb";
    }
    // Reached for Usable. An empty result is the signal that no problem was found.
    return {};
}

} // namespace lingua::editor::ui

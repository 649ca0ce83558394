#pragma once
// Whether a window can be opened at all: without a display Qt would abort
// inside its platform plug-in, so LinguaDesk asks first and says why.

#include <functional>
#include <string>

namespace lingua::editor::ui {

using EnvironmentLookup = std::function<const char*(const char* name)>;

// The one-line reason why no window can be shown with this environment, or
// empty when Qt may try (see platform::CheckWindowDisplay).
std::string DisplayProblem(const EnvironmentLookup& getenv,
                           const std::function<bool(const std::string& display)>& canConnect);

} // namespace lingua::editor::ui

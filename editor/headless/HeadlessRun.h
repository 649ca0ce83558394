#pragma once
// LinguaDesk's modes without a window: the installation is loaded as the
// window would load it, one job is done, and what happened goes to the
// given streams. Nothing here needs a display; no language file is written.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "editor/headless/HeadlessRequest.h"

namespace lingua::editor::headless {

struct HeadlessSetting {
    std::string folder;           // the installation, resolved, with a trailing '/'
    std::string sharedDataFolder; // LinguaDesk's shipped files; may be empty
    std::string_view patchImage;  // LinguaPatch's program file, for --package
    std::uint16_t systemLanguageId = 0;
};

// The exit code: 0 done, 1 failed or (for --check) findings, 2 bad usage.
int RunHeadless(const HeadlessRequest& request, const HeadlessSetting& setting, std::ostream& out, std::ostream& err);

} // namespace lingua::editor::headless

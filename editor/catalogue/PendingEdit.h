#pragma once
// One edit of the run as the pending-edits view lists it.

#include <string>
#include <vector>

namespace lingua::editor::catalogue {

struct PendingEdit {
    std::string languageCode;
    std::string english;
    // The texts the changed strings held before the first edit of the run,
    // each once, in the order they were changed; none when no string in
    // memory had an element for the language.
    std::vector<std::string> oldTexts;
    std::string newText;
};

} // namespace lingua::editor::catalogue

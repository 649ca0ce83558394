#pragma once
// The words of a translation a spelling check looks at. Placeholders (%s,
// {0}), escapes (\n), tags and entities are not words; an accelerator's "&"
// is dropped from the word it marks ("Ö&ffnen" is "Öffnen"), and an
// accelerator in brackets ("(&F)") is no word at all. Words holding digits,
// addresses and paths are skipped too.

#include <string>
#include <string_view>
#include <vector>

namespace lingua::editor::catalogue {

struct SpellingWord {
    size_t offset = 0; // in bytes of the UTF-8 text
    size_t length = 0; // in bytes, including a dropped "&"
    std::string word;  // as a dictionary sees it
};

std::vector<SpellingWord> SpellingWords(std::string_view text);

} // namespace lingua::editor::catalogue

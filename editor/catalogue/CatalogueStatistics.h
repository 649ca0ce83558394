#pragma once
// How far a language is: counted over the files' records for any language of the
// list, not only the one the catalogue shows, in the units the result list
// shows them.

#include <cstddef>
#include <functional>
#include <string>

namespace lingua::editor::catalogue {

class CTextCatalogue;

struct LanguageCounts {
    size_t strings = 0;   // string elements with an English text
    size_t sentences = 0; // distinct English texts
    // Sentences whose every string has a text in the language; a pending
    // edit is the text of every string of its sentence.
    size_t translated = 0;
    // Sentences with at least one string without one: the rows the list
    // shows for "untranslated".
    size_t untranslated = 0;
    // Rows the list shows for "edited in this run": distinct pairs of
    // English text and translation whose sentence has a recorded edit:
    // one per edited sentence, as the edit is its text.
    size_t edited = 0;
};

// `shown`, when given, is the version filter: only English texts it passes
// are counted.
LanguageCounts CountLanguage(const CTextCatalogue& catalogue, const std::string& code,
                             const std::function<bool(const std::string& english)>& shown = {});

} // namespace lingua::editor::catalogue

#pragma once
// Quality finding counts for every language of the list, for Statistics:
// each language's strings as the list would show them, its own dictionary,
// the glossary and a consistency index of its own. Plain data in, so it
// runs off the window's thread.

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/catalogue/TextEntry.h"
#include "editor/catalogue/TranslationChecks.h"

namespace lingua::editor::catalogue {

class CTextCatalogue;
class Glossary;

// Every string of language `code` with an English text, a pending edit of
// `code` standing for the text of its sentence. `shown`, when given, keeps
// only the English texts it passes. The views live while the catalogue and
// its record are unchanged.
std::vector<TextEntry> LanguageEntries(const CTextCatalogue& catalogue, const std::string& code,
                                       const std::function<bool(const std::string& english)>& shown = {});

struct LanguageToCount {
    std::string code;           // as in language files, "DE"
    std::string dictionaryPath; // its .aff file; empty: no spelling
};

struct FindingsProgress {
    size_t language = 0; // index into the languages
    size_t done = 0;     // of that language's strings
    size_t strings = 0;
};

// Counts the findings of the enabled kinds in each language in turn;
// `counted(language, findings)` after each language swept whole. A set
// `cancel` stops at the next block; the language then being swept is not
// counted. The catalogue, the glossary and `userWords` are only read.
void CountLanguageFindings(const CTextCatalogue& catalogue, const std::vector<LanguageToCount>& languages,
                           const Glossary* glossary, const std::set<std::string>& userWords, CheckKinds enabled,
                           const std::function<bool(const std::string& english)>& shown,
                           const std::function<void(size_t language, size_t findings)>& counted,
                           const std::function<void(const FindingsProgress& progress)>& progress = {},
                           const std::atomic<bool>* cancel = nullptr);

} // namespace lingua::editor::catalogue

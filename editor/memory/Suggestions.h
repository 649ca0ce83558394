#pragma once
// Suggestions for the text being translated, from the memory, from the
// catalogue's other strings and from the other languages of the same
// string, ranked the way the edit dialog shows them: best first.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/memory/FuzzyMatch.h"
#include "editor/memory/ITranslationMemory.h"
#include "editor/memory/TextIndex.h"

namespace lingua::editor::memory {

enum class SuggestionKind {
    Catalogue,     // another string of the installation with like English
    Memory,        // a translation that went out before
    OtherLanguage, // the same string in a reference language
    Machine,       // a translation engine's proposal for the current English
};

struct Suggestion {
    SuggestionKind kind = SuggestionKind::Memory;
    int percent = 0;                 // likeness of `english` to the current English
    std::string english;             // the English that `text` translates
    std::string text;                // what would go into the box
    std::string origin;              // installation, string id or language code
    std::int64_t time = 0;           // when a memory unit went out
    std::vector<TextSpan> differing; // words of `english` unlike the current English
};

// How many candidates a store or an index is asked for before ranking.
constexpr std::size_t kCandidatesAsked = 200;

// The memory's units of `language` whose English is like `english` enough
// to help; false when the store fails (its LastError says why).
bool MemorySuggestions(ITranslationMemory& memory, const std::string& english, const std::string& language,
                       std::vector<Suggestion>& suggestions);

// Texts of `index` like `english`; `translations(id)` gives the
// translations of text `id` with their origins (none when untranslated).
using IndexTranslations = std::function<std::vector<std::pair<std::string, std::string>>(std::uint32_t id)>;
std::vector<Suggestion> CatalogueSuggestions(const TextIndex& index, const std::string& english,
                                             const IndexTranslations& translations);

// Matches by percentage, a catalogue text before a memory unit and a newer
// unit before an older one at equal percentage, each text once (at its
// best); then the machine's proposals, never above a match and kept within
// `count` (a match gives way); then the other languages in the order given.
// At most `count`.
std::vector<Suggestion> BestFirst(std::vector<Suggestion> suggestions, std::size_t count);

} // namespace lingua::editor::memory

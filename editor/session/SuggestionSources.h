#pragma once
// Where the edit dialog's suggestions come from, apart from the memory: the
// catalogue's other strings with like English, and the same string's texts
// in the reference languages. Plain C++: the dialog only shows the result.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/memory/ITranslationMemory.h"
#include "editor/memory/Suggestions.h"
#include "editor/memory/TextIndex.h"

namespace lingua::editor::session {

class CatalogueSuggester {
public:
    explicit CatalogueSuggester(const catalogue::CTextCatalogue& catalogue) : m_catalogue(catalogue) {}

    // Strings of the catalogue with English like `english` and a translation
    // in the catalogue's language (a pending edit's, from the moment it is
    // made), with their string ids. The index of the
    // English texts is built on the first call, not while loading.
    std::vector<memory::Suggestion> Suggest(const std::string& english);

private:
    void Build();

    const catalogue::CTextCatalogue& m_catalogue;
    std::unique_ptr<memory::TextIndex> m_index;
    std::vector<std::vector<const catalogue::TextEntry*>> m_entries; // per text of the index
};

// The texts of `entry`'s string in each of `codes` but the catalogue's own
// language, in that order; empty texts left out.
std::vector<memory::Suggestion> ReferenceTexts(const catalogue::CTextCatalogue& catalogue,
                                               const catalogue::TextEntry& entry,
                                               const std::vector<std::string>& codes);

// The suggestions for `entry` that need no memory: the catalogue's and the
// reference languages', not yet ranked.
std::vector<memory::Suggestion> SuggestionsWithoutMemory(const catalogue::CTextCatalogue& catalogue,
                                                         CatalogueSuggester& suggester,
                                                         const catalogue::TextEntry& entry,
                                                         const std::vector<std::string>& referenceCodes);

// `found` best first, at most `count`, without the texts equal to `own`,
// the row's text (a pending edit's included): the box holds them already.
std::vector<memory::Suggestion> RankSuggestions(std::vector<memory::Suggestion> found, std::string_view own,
                                                std::size_t count);

// Every suggestion for `entry`, best first, at most `count`: the catalogue,
// the memory (may be null) and the reference languages. Texts equal to the
// row's text (a pending edit's included) are left out: the box holds them already.
std::vector<memory::Suggestion> SuggestionsFor(const catalogue::CTextCatalogue& catalogue,
                                               CatalogueSuggester& suggester, memory::ITranslationMemory* memory,
                                               const catalogue::TextEntry& entry,
                                               const std::vector<std::string>& referenceCodes, std::size_t count);

} // namespace lingua::editor::session

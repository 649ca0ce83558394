/*
 * Gathers the suggestions for one catalogue entry and ranks them. CatalogueSuggester indexes each
 * distinct English text once, on first use, and maps an index id back to every entry sharing that
 * English. ReferenceTexts reads the same string in other languages, and SuggestionsFor joins both
 * with the memory's suggestions before RankSuggestions trims them. Translations are read through
 * RowText on each call, so a changed text shows without rebuilding, while nothing here builds the
 * index again once it exists.
 */
#include "editor/session/SuggestionSources.h"

#include <algorithm>
#include <unordered_map>

namespace lingua::editor::session {

void CatalogueSuggester::Build()
{
    // Keys are views into the entries' English; the map is only used during Build.
    std::unordered_map<std::string_view, std::uint32_t> ids;
    std::vector<std::string> texts;
    for (const auto& entry : m_catalogue.Entries()) {
        // A new English text gets the next id, which is its position in both texts and m_entries,
        // so the two stay in step. For example, "Open", "Save", "Open" give ids 0, 1, 0, and
        // m_entries[0] holds two entries.
        const auto [at, added] = ids.emplace(entry->english, static_cast<std::uint32_t>(texts.size()));
        if (added) {
            texts.emplace_back(entry->english);
            m_entries.emplace_back();
        }
        m_entries[at->second].push_back(entry.get());
    }
    m_index = std::make_unique<memory::TextIndex>(std::move(texts));
}

std::vector<memory::Suggestion> CatalogueSuggester::Suggest(const std::string& english)
{
    if (!m_index)
        Build();
    return memory::CatalogueSuggestions(*m_index, english, [&](std::uint32_t id) {
        std::vector<std::pair<std::string, std::string>> translations;
        // For each id this keeps distinct non-empty translations only; a text shared by several
        // entries carries the string id of the first.
        for (const catalogue::TextEntry* entry : m_entries[id]) {
            const std::string_view text = m_catalogue.RowText(*entry);
            const bool known =
                std::any_of(translations.begin(), translations.end(), [&](const auto& t) { return t.first == text; });
            if (!text.empty() && !known)
                translations.emplace_back(text, entry->stringId);
        }
        return translations;
    });
}

std::vector<memory::Suggestion> ReferenceTexts(const catalogue::CTextCatalogue& catalogue,
                                               const catalogue::TextEntry& entry, const std::vector<std::string>& codes)
{
    std::vector<memory::Suggestion> texts;
    // An out-of-range file index yields no reference texts.
    if (entry.file >= catalogue.Files().size())
        return texts;
    const LanguageFileRecords& file = *catalogue.Files()[entry.file];
    for (const std::string& code : codes) {
        // The catalogue's own language is skipped, as is a string index past the file's string
        // count.
        if (code == catalogue.LanguageCode() || entry.string >= file.StringCount())
            continue;
        const std::string_view text = file.Text(entry.string, code);
        if (!text.empty())
            texts.push_back({memory::SuggestionKind::OtherLanguage,
                             100,
                             std::string(entry.english),
                             std::string(text),
                             code,
                             0,
                             {}});
    }
    return texts;
}

std::vector<memory::Suggestion> SuggestionsWithoutMemory(const catalogue::CTextCatalogue& catalogue,
                                                         CatalogueSuggester& suggester,
                                                         const catalogue::TextEntry& entry,
                                                         const std::vector<std::string>& referenceCodes)
{
    std::vector<memory::Suggestion> all = suggester.Suggest(std::string(entry.english));
    std::vector<memory::Suggestion> references = ReferenceTexts(catalogue, entry, referenceCodes);
    // Catalogue suggestions come first, with reference texts appended after them; the ranking
    // decides the final order.
    all.insert(all.end(), references.begin(), references.end());
    return all;
}

std::vector<memory::Suggestion> RankSuggestions(std::vector<memory::Suggestion> found, std::string_view own,
                                                std::size_t count)
{
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](const memory::Suggestion& s) {
                                   // Only non-reference suggestions equal to the row's text are
                                   // dropped, so a reference language's identical text stays.
                                   return s.kind != memory::SuggestionKind::OtherLanguage && s.text == own;
                               }),
                found.end());
    return memory::BestFirst(std::move(found), count);
}

std::vector<memory::Suggestion> SuggestionsFor(const catalogue::CTextCatalogue& catalogue,
                                               CatalogueSuggester& suggester, memory::ITranslationMemory* memory,
                                               const catalogue::TextEntry& entry,
                                               const std::vector<std::string>& referenceCodes, std::size_t count)
{
    std::vector<memory::Suggestion> all = SuggestionsWithoutMemory(catalogue, suggester, entry, referenceCodes);
    // Memory suggestions are appended to the same vector before ranking.
    if (memory) // a failure offers none
        memory::MemorySuggestions(*memory, std::string(entry.english), catalogue.LanguageCode(), all);
    return RankSuggestions(std::move(all), catalogue.RowText(entry), count);
}

} // namespace lingua::editor::session

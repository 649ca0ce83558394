#include "editor/ui/SuggestionSources.h"

#include <algorithm>
#include <unordered_map>

#include "editor/memory/FoldedText.h"

namespace lingua::editor::ui {

void CatalogueSuggester::Build()
{
    std::unordered_map<std::string_view, std::uint32_t> ids;
    std::vector<std::string> texts;
    for (const auto& entry : m_catalogue.Entries()) {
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
        for (const catalogue::TextEntry* entry : m_entries[id]) {
            const bool known = std::any_of(translations.begin(), translations.end(),
                                           [&](const auto& t) { return t.first == entry->translation; });
            if (!entry->translation.empty() && !known)
                translations.emplace_back(entry->translation, entry->stringId);
        }
        return translations;
    });
}

std::vector<memory::Suggestion> ReferenceTexts(const catalogue::CTextCatalogue& catalogue,
                                               const catalogue::TextEntry& entry, const std::vector<std::string>& codes)
{
    std::vector<memory::Suggestion> texts;
    if (entry.file >= catalogue.Files().size())
        return texts;
    const LanguageFileRecords& file = *catalogue.Files()[entry.file];
    for (const std::string& code : codes) {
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

std::vector<memory::Suggestion> SuggestionsFor(const catalogue::CTextCatalogue& catalogue,
                                               CatalogueSuggester& suggester, memory::ITranslationMemory* memory,
                                               const catalogue::TextEntry& entry,
                                               const std::vector<std::string>& referenceCodes, std::size_t count)
{
    const std::string english(entry.english);
    std::vector<memory::Suggestion> all = suggester.Suggest(english);
    if (memory)
        memory::MemorySuggestions(*memory, english, catalogue.LanguageCode(), all); // a failure offers none
    std::vector<memory::Suggestion> references = ReferenceTexts(catalogue, entry, referenceCodes);
    all.insert(all.end(), references.begin(), references.end());
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const memory::Suggestion& s) {
                                 return s.kind != memory::SuggestionKind::OtherLanguage && s.text == entry.translation;
                             }),
              all.end());
    return memory::BestFirst(std::move(all), count);
}

bool PreTranslate(catalogue::CTextCatalogue& catalogue, memory::ITranslationMemory& memory, std::size_t& filled)
{
    filled = 0;
    // English text -> its entries; one translated string rules the English out
    std::map<std::string_view, std::vector<catalogue::TextEntry*>> untranslated;
    std::map<std::string_view, bool> translated;
    for (const auto& entry : catalogue.Entries()) {
        if (!entry->translation.empty())
            translated[entry->english] = true;
        else
            untranslated[entry->english].push_back(entry.get());
    }
    for (auto& [english, entries] : untranslated) {
        if (translated.count(english))
            continue; // the package would write over that translation
        std::vector<memory::MemoryUnit> units;
        if (!memory.Exact(std::string(english), catalogue.LanguageCode(), units))
            return false;
        if (units.empty())
            continue;
        // newest first
        catalogue.ApplyTranslation(std::string(english), units.front().text, entries);
        ++filled;
    }
    return true;
}

bool FindConcordance(const catalogue::CTextCatalogue& catalogue, memory::ITranslationMemory* memory,
                     const std::string& phrase, std::size_t limit, std::vector<ConcordanceHit>& hits)
{
    if (phrase.empty())
        return true;
    const std::u32string wanted = memory::FoldedCodePoints(phrase);
    // one line per English and translation, naming every string that has them
    std::map<std::pair<std::string, std::string>, std::size_t> lines;
    for (const auto& entry : catalogue.Entries()) {
        if (entry->translation.empty() || memory::FoldedCodePoints(entry->english).find(wanted) == std::u32string::npos)
            continue;
        const auto key = std::make_pair(std::string(entry->english), std::string(entry->translation));
        const auto found = lines.find(key);
        if (found != lines.end()) {
            hits[found->second].origin += ", " + std::string(entry->stringId);
            continue;
        }
        if (lines.size() >= limit)
            continue;
        lines.emplace(key, hits.size());
        hits.push_back({false, key.first, key.second, std::string(entry->stringId)});
    }
    if (!memory)
        return true;
    std::vector<memory::MemoryUnit> units;
    if (!memory->Containing(phrase, catalogue.LanguageCode(), limit, units))
        return false;
    for (memory::MemoryUnit& unit : units)
        hits.push_back({true, std::move(unit.english), std::move(unit.text), std::move(unit.installation)});
    return true;
}

} // namespace lingua::editor::ui

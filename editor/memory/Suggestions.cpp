#include "editor/memory/Suggestions.h"

#include <algorithm>
#include <set>

namespace lingua::editor::memory {

namespace {

bool Helps(Suggestion& suggestion, const std::string& english)
{
    suggestion.percent = MatchPercentAtLeast(english, suggestion.english, kMinimumMatchPercent);
    if (suggestion.percent < kMinimumMatchPercent)
        return false;
    suggestion.differing = DifferingWords(english, suggestion.english);
    return true;
}

} // namespace

bool MemorySuggestions(ITranslationMemory& memory, const std::string& english, const std::string& language,
                       std::vector<Suggestion>& suggestions)
{
    std::vector<MemoryUnit> units;
    if (!memory.Candidates(english, language, kCandidatesAsked, units))
        return false;
    for (MemoryUnit& unit : units) {
        Suggestion suggestion{SuggestionKind::Memory,
                              0,
                              std::move(unit.english),
                              std::move(unit.text),
                              std::move(unit.installation),
                              unit.time,
                              {}};
        if (Helps(suggestion, english))
            suggestions.push_back(std::move(suggestion));
    }
    return true;
}

std::vector<Suggestion> CatalogueSuggestions(const TextIndex& index, const std::string& english,
                                             const IndexTranslations& translations)
{
    std::vector<Suggestion> suggestions;
    for (std::uint32_t id : index.Candidates(english, kCandidatesAsked)) {
        const std::string& candidate = index.Text(id);
        const int percent = MatchPercentAtLeast(english, candidate, kMinimumMatchPercent);
        if (percent < kMinimumMatchPercent)
            continue;
        for (auto& [text, origin] : translations(id)) {
            if (text.empty())
                continue;
            suggestions.push_back({SuggestionKind::Catalogue, percent, candidate, std::move(text), std::move(origin), 0,
                                   DifferingWords(english, candidate)});
        }
    }
    return suggestions;
}

std::vector<Suggestion> BestFirst(std::vector<Suggestion> suggestions, std::size_t count)
{
    auto others = std::stable_partition(suggestions.begin(), suggestions.end(),
                                        [](const Suggestion& s) { return s.kind != SuggestionKind::OtherLanguage; });
    std::stable_sort(suggestions.begin(), others, [](const Suggestion& a, const Suggestion& b) {
        if (a.percent != b.percent)
            return a.percent > b.percent;
        if (a.kind != b.kind)
            return a.kind == SuggestionKind::Catalogue;
        return a.time > b.time;
    });
    std::vector<Suggestion> best;
    std::set<std::string> offered;
    for (auto it = suggestions.begin(); it != suggestions.end() && best.size() < count; ++it) {
        const bool match = it->kind != SuggestionKind::OtherLanguage;
        if (match && !offered.insert(it->text).second)
            continue;
        best.push_back(std::move(*it));
    }
    return best;
}

} // namespace lingua::editor::memory

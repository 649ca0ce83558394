/*
 * Turns memory units and catalogue index hits into Suggestion values that reach the minimum match
 * percentage, and ranks a mixed list of them with machine and other-language suggestions for
 * display. Both gatherers ask their source for kCandidatesAsked candidates, score each with
 * MatchPercentAtLeast and keep those at or above kMinimumMatchPercent together with their
 * differing words. BestFirst then sorts the matches, drops repeated texts and trims the list to a
 * count.
 */
#include "editor/memory/Suggestions.h"

#include <algorithm>
#include <set>

namespace lingua::editor::memory {

namespace {

// Scores the suggestion against the current English and fills in its percent; the differing words
// are computed only when the threshold is met, and false means the suggestion is dropped.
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
    // Found suggestions are appended to the caller's vector, which is not cleared first.
    std::vector<MemoryUnit> units;
    if (!memory.Candidates(english, language, kCandidatesAsked, units))
        return false;
    for (MemoryUnit& unit : units) {
        // The unit's strings are moved out, so `units` is spent after the loop; percent stays zero
        // until Helps sets it.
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
        // Each non-empty translation of a matching text becomes its own suggestion with that
        // text's percent, in the index's closest-first order.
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
    const auto kindIs = [](SuggestionKind kind) { return [kind](const Suggestion& s) { return s.kind == kind; }; };
    // Forms three groups: matches (catalogue and memory) first, then machine proposals, then every
    // other kind. `machines` and `others` mark where the second and third groups begin.
    auto machines = std::stable_partition(suggestions.begin(), suggestions.end(), [](const Suggestion& s) {
        return s.kind == SuggestionKind::Catalogue || s.kind == SuggestionKind::Memory;
    });
    auto others = std::stable_partition(machines, suggestions.end(), kindIs(SuggestionKind::Machine));
    std::stable_sort(suggestions.begin(), machines, [](const Suggestion& a, const Suggestion& b) {
        if (a.percent != b.percent)
            return a.percent > b.percent;
        if (a.kind != b.kind)
            return a.kind == SuggestionKind::Catalogue;
        return a.time > b.time;
    });
    // This is the room kept for machine proposals. With count 5 and two proposals, matches may
    // take only three places.
    const std::size_t machineCount = std::min<std::size_t>(static_cast<std::size_t>(others - machines), count);
    std::vector<Suggestion> best;
    std::set<std::string> offered;
    // The matches are sorted best first, so the set keeps each match text at its highest-ranked
    // copy.
    for (auto it = suggestions.begin(); it != machines && best.size() + machineCount < count; ++it)
        if (offered.insert(it->text).second)
            best.push_back(std::move(*it));
    // Machine and other-language entries fill what is left. Only machine texts are checked
    // against, and added to, the texts already offered.
    for (auto it = machines; it != suggestions.end() && best.size() < count; ++it) {
        const bool proposal = it->kind == SuggestionKind::Machine;
        if (proposal && !offered.insert(it->text).second)
            continue; // a match says it already
        best.push_back(std::move(*it));
    }
    return best;
}

} // namespace lingua::editor::memory

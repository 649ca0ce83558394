/*
 * Collects concordance hits in two passes, appending to `hits`. The first pass takes catalogue
 * entries with a non-empty row text whose case-folded English contains the folded phrase, and
 * merges entries with the same English and text into one line. The second pass, when a memory is
 * given, appends that memory's units for the catalogue's language, so catalogue lines come before
 * memory lines.
 */
#include "editor/session/Concordance.h"

#include <map>
#include <utility>

#include "editor/memory/FoldedText.h"

namespace lingua::editor::session {

bool FindConcordance(const catalogue::CTextCatalogue& catalogue, memory::ITranslationMemory* memory,
                     const std::string& phrase, std::size_t limit, std::vector<ConcordanceHit>& hits)
{
    // An empty phrase adds nothing and does not query the memory.
    if (phrase.empty())
        return true;
    const std::u32string wanted = memory::FoldedCodePoints(phrase);
    // one line per English and translation, naming every string that has them
    std::map<std::pair<std::string, std::string>, std::size_t> lines;
    for (const auto& entry : catalogue.Entries()) {
        const std::string_view text = catalogue.RowText(*entry);
        if (text.empty() || memory::FoldedCodePoints(entry->english).find(wanted) == std::u32string::npos)
            continue;
        const auto key = std::make_pair(std::string(entry->english), std::string(text));
        const auto found = lines.find(key);
        if (found != lines.end()) {
            // A repeated English and text pair only extends its origin, for example "S1" becomes
            // "S1, S7", and does not count against the limit.
            hits[found->second].origin += ", " + std::string(entry->stringId);
            continue;
        }
        // Past the limit no new lines are added, but the loop goes on so that existing lines still
        // collect their string ids.
        if (lines.size() >= limit)
            continue;
        lines.emplace(key, hits.size());
        hits.push_back({false, key.first, key.second, std::string(entry->stringId)});
    }
    if (!memory)
        return true;
    std::vector<memory::MemoryUnit> units;
    // The memory applies its own matching and limit; on failure the catalogue lines already
    // appended stay in `hits`.
    if (!memory->Containing(phrase, catalogue.LanguageCode(), limit, units))
        return false;
    for (memory::MemoryUnit& unit : units)
        hits.push_back({true, std::move(unit.english), std::move(unit.text), std::move(unit.installation)});
    return true;
}

} // namespace lingua::editor::session

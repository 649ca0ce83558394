#include "editor/session/PreTranslation.h"

#include <map>
#include <string_view>

namespace lingua::editor::session {

bool PreTranslate(EditSession& session, memory::ITranslationMemory& memory, std::size_t& filled)
{
    filled = 0;
    const catalogue::CTextCatalogue& catalogue = session.Catalogue();
    // English text -> untranslated; one translated string rules the English
    // out, as the package would write over that translation
    std::map<std::string_view, bool> untranslated;
    for (const auto& entry : catalogue.Entries()) {
        const bool translated = !catalogue.RowText(*entry).empty();
        const auto [at, added] = untranslated.emplace(entry->english, !translated);
        if (!added && translated)
            at->second = false;
    }
    EditBatch batch;
    batch.source = EditSource::PreTranslate;
    bool read = true;
    for (const auto& [english, open] : untranslated) {
        if (!open)
            continue;
        std::vector<memory::MemoryUnit> units;
        if (!memory.Exact(std::string(english), catalogue.LanguageCode(), units)) {
            read = false;
            break;
        }
        if (!units.empty()) // newest first
            batch.edits.push_back({catalogue.LanguageCode(), std::string(english), units.front().text});
    }
    filled = session.ApplyEdits(batch).done.size();
    return read;
}

} // namespace lingua::editor::session

/*
 * Collects every English text of the catalogue that no string translates yet, looks each up
 * exactly in the memory, hands the texts the memory lacks to machine translation in chunks, and
 * applies everything found as one PreTranslate batch through the session. The counts come from the
 * session's outcome, not from the batch, so an edit the session did not apply counts for neither
 * source.
 */
#include "editor/session/PreTranslation.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace lingua::editor::session {

namespace {

// Texts per request, so each answers within the engine's deadline.
constexpr std::size_t kMachineChunk = 100;

} // namespace

PreTranslation PreTranslate(EditSession& session, memory::ITranslationMemory& memory, const MachineProposals& machine)
{
    PreTranslation result;
    const catalogue::CTextCatalogue& catalogue = session.Catalogue();
    // English text -> untranslated; one translated string rules the English
    // out, as the package would write over that translation
    std::map<std::string_view, bool> untranslated;
    for (const auto& entry : catalogue.Entries()) {
        const bool translated = !catalogue.RowText(*entry).empty();
        // emplace keeps the first value, so only a translated string can change it afterwards. For
        // example, "Close" untranslated and then translated gives true and then false; translated
        // and then untranslated stays false.
        const auto [at, added] = untranslated.emplace(entry->english, !translated);
        if (!added && translated)
            at->second = false;
    }
    EditBatch batch;
    batch.source = EditSource::PreTranslate;
    std::vector<std::string> unknown; // to the memory
    // The map is ordered, so edits and machine chunks follow the sorted order of the English
    // texts.
    for (const auto& [english, open] : untranslated) {
        if (!open)
            continue;
        std::vector<memory::MemoryUnit> units;
        // A memory failure stops the lookup, and the edits already collected are still applied;
        // memoryRead false also keeps machine translation from being asked.
        if (!memory.Exact(std::string(english), catalogue.LanguageCode(), units)) {
            result.memoryRead = false;
            break;
        }
        if (!units.empty()) // newest first
            batch.edits.push_back({catalogue.LanguageCode(), std::string(english), units.front().text});
        else
            unknown.emplace_back(english);
    }
    if (machine && result.memoryRead) {
        // With 250 unknown texts the chunks are [0,100), [100,200) and [200,250).
        for (std::size_t from = 0; from < unknown.size(); from += kMachineChunk) {
            const std::vector<std::string> chunk(
                unknown.begin() + static_cast<std::ptrdiff_t>(from),
                unknown.begin() + static_cast<std::ptrdiff_t>(std::min(unknown.size(), from + kMachineChunk)));
            std::vector<std::optional<std::string>> proposals;
            if (!machine(chunk, proposals, result.machineNotice))
                break; // what it gave until then is applied
            // Bounded by both sizes, so a short proposals vector leaves the remaining texts
            // unfilled; empty proposals are skipped.
            for (std::size_t i = 0; i < chunk.size() && i < proposals.size(); ++i)
                if (proposals[i] && !proposals[i]->empty())
                    batch.edits.push_back({catalogue.LanguageCode(), chunk[i], *proposals[i], true});
        }
    }
    const EditOutcome outcome = session.ApplyEdits(batch);
    std::map<std::string_view, bool> machineMade; // English -> filled by the machine
    for (const Edit& edit : batch.edits)
        machineMade[edit.english] = edit.machineMade;
    // The ternary yields a reference to the counter to increment, chosen by how the batch filled
    // that English text.
    for (const EditKey& done : outcome.done)
        ++(machineMade[done.second] ? result.fromMachine : result.fromMemory);
    return result;
}

} // namespace lingua::editor::session

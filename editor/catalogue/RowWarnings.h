#pragma once
// The warning kinds of each row of the main list, with every service: kept
// per string until its row text, the kinds asked for or the services
// change, so the "with warnings" filter judges every row without checking
// each again, and an edit costs only the rows whose text it changed.

#include <cstdint>
#include <vector>

#include "editor/catalogue/ConsistencyCheck.h"
#include "editor/catalogue/TranslationChecks.h"

namespace lingua::editor::catalogue {

class CTextCatalogue;
struct CheckServices;
struct TextEntry;

class RowWarnings {
public:
    // The services answer differently now (another dictionary, a word
    // added, the index built anew): every state is found again.
    void Forget();

    // The kinds among `enabled` in which the row of `entry` (its row text)
    // warns. The consistency kinds are looked up in `services.consistency`
    // each time (by key numbers kept with the state); the others are kept.
    CheckKinds Of(const CTextCatalogue& catalogue, const TextEntry& entry, const CheckServices& services,
                  CheckKinds enabled);

    // Finds the states of `entries` that are not kept yet, split over every
    // core, so a filter over all rows then only reads them.
    void Find(const CTextCatalogue& catalogue, const std::vector<TextEntry*>& entries, const CheckServices& services,
              CheckKinds enabled);

private:
    struct State {
        std::uint64_t textHash = 0; // the row text the state was found for
        std::uint32_t textSize = 0;
        std::uint32_t generation = 0; // 0: never found
        CheckKinds found = 0;         // of the kinds beyond consistency
        ConsistencyIndex::Key english = ConsistencyIndex::kNoKey;
        ConsistencyIndex::Key translation = ConsistencyIndex::kNoKey;
        std::size_t keysKnown = 0; // the index's key count at the lookup
    };
    void UseKinds(CheckKinds enabled);
    void Size(const CTextCatalogue& catalogue);
    State* Slot(const TextEntry& entry);
    // Brings `state` up to `text`; only reads what other threads read too.
    void Refresh(State& state, const TextEntry& entry, std::string_view text, const CheckServices& services) const;

    std::vector<std::vector<State>> m_states; // by file, then string
    CheckKinds m_kinds = 0;
    std::uint32_t m_generation = 1;
};

} // namespace lingua::editor::catalogue

/*
 * Caches, per file and string, the non-consistency warning kinds of a row and its
 * consistency-index keys. A state counts as valid for a text by that text's hash and size plus a
 * generation number. Forget bumps the generation, which lazily invalidates every state at once. Of
 * refreshes one row and adds live consistency lookups. Find refreshes many rows in parallel
 * beforehand. UseKinds and Size must run before any Refresh, since Refresh neither resizes the
 * table nor changes the generation.
 */
#include "editor/catalogue/RowWarnings.h"

#include <functional>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/ParallelParts.h"

namespace lingua::editor::catalogue {

namespace {

// These kinds depend on the whole index, so only the row's keys are cached for them, never their
// answer.
constexpr CheckKinds kConsistencyKinds =
    KindBit(CheckKind::SameEnglishOtherTranslation) | KindBit(CheckKind::SameTranslationOtherEnglish);

std::uint64_t Hash(std::string_view text)
{
    return std::hash<std::string_view>()(text);
}

} // namespace

void RowWarnings::Forget()
{
    // Skips 0 on wraparound, because 0 marks a state never found, and a fresh State must not
    // match.
    if (++m_generation == 0)
        m_generation = 1;
}

void RowWarnings::UseKinds(CheckKinds enabled)
{
    // `found` holds bits of the old kinds only, so a change of kinds invalidates every state.
    if (enabled != m_kinds) {
        m_kinds = enabled;
        Forget();
    }
}

void RowWarnings::Size(const CTextCatalogue& catalogue)
{
    const auto& files = catalogue.Files();
    // The table only grows, so states of existing strings survive a resize.
    if (m_states.size() < files.size())
        m_states.resize(files.size());
    for (size_t file = 0; file < files.size(); ++file)
        if (m_states[file].size() < files[file]->StringCount())
            m_states[file].resize(files[file]->StringCount());
}

RowWarnings::State* RowWarnings::Slot(const TextEntry& entry)
{
    // An entry outside the sized table has no slot, and Of reports no warnings for it.
    if (entry.file >= m_states.size() || entry.string >= m_states[entry.file].size())
        return nullptr;
    return &m_states[entry.file][entry.string];
}

void RowWarnings::Refresh(State& state, const TextEntry& entry, std::string_view text,
                          const CheckServices& services) const
{
    const std::uint64_t hash = Hash(text);
    // The state is reused only when it was found in this generation for a text of the same size
    // and hash.
    const bool sameText = state.generation == m_generation && state.textSize == text.size() && state.textHash == hash;
    const ConsistencyIndex* index = services.consistency;
    if (!sameText) {
        state.found = 0;
        for (CheckKind kind : FindWarnings(CheckSubject{entry.english, text, &services}, m_kinds & ~kConsistencyKinds))
            state.found |= KindBit(kind);
        state.textHash = hash;
        state.textSize = static_cast<std::uint32_t>(text.size());
        state.generation = m_generation;
        // The keys were looked up for the old text, so they are cleared together with the count
        // that guarded them.
        state.english = state.translation = ConsistencyIndex::kNoKey;
        state.keysKnown = 0;
    }
    // A text no string had when it was looked up may have come since.
    const bool keysOld = state.english == ConsistencyIndex::kNoKey || state.translation == ConsistencyIndex::kNoKey;
    // Lookups repeat only while a key is missing and the index's key count has changed. With
    // keysKnown 10 and an index now at 12 they run again; at 10 they are skipped.
    if (index && (m_kinds & kConsistencyKinds) && keysOld && state.keysKnown != index->KeyCount()) {
        state.english = index->Find(entry.english);
        state.translation = index->Find(text);
        state.keysKnown = index->KeyCount();
    }
}

CheckKinds RowWarnings::Of(const CTextCatalogue& catalogue, const TextEntry& entry, const CheckServices& services,
                           CheckKinds enabled)
{
    const std::string_view text = catalogue.RowText(entry);
    // An empty row text warns of nothing, and its state is left as it was.
    if (text.empty())
        return 0;
    UseKinds(enabled);
    Size(catalogue);
    State* state = Slot(entry);
    if (!state)
        return 0;
    Refresh(*state, entry, text, services);
    CheckKinds warnings = state->found;
    if (const ConsistencyIndex* index = services.consistency) {
        if ((enabled & KindBit(CheckKind::SameEnglishOtherTranslation)) &&
            index->HasOtherTranslation(state->english, state->translation))
            warnings |= KindBit(CheckKind::SameEnglishOtherTranslation);
        if ((enabled & KindBit(CheckKind::SameTranslationOtherEnglish)) &&
            index->HasOtherEnglish(state->english, state->translation))
            warnings |= KindBit(CheckKind::SameTranslationOtherEnglish);
    }
    // The mask drops cached bits of kinds that are now disabled.
    return warnings & enabled;
}

void RowWarnings::Find(const CTextCatalogue& catalogue, const std::vector<TextEntry*>& entries,
                       const CheckServices& services, CheckKinds enabled)
{
    // These run before the parallel part because Refresh only reads `m_kinds` and `m_generation`
    // and cannot resize `m_states`.
    UseKinds(enabled);
    Size(catalogue);
    // Each entry has a slot of its own, and the services are only read.
    constexpr size_t kShortestPart = 4096;
    RunInParts(entries.size(), kShortestPart, 0, [&](size_t, size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const TextEntry* entry = entries[i];
            // A null entry, or one without a slot, is skipped.
            State* state = entry ? Slot(*entry) : nullptr;
            const std::string_view text = entry ? catalogue.RowText(*entry) : std::string_view();
            if (state && !text.empty())
                Refresh(*state, *entry, text, services);
        }
    });
}

} // namespace lingua::editor::catalogue

/*
 * Replays journal entries in order to find which edits and drafts are still pending, and derives
 * the delivery history and a compacted entry list from the same replay. Replay feeds each entry
 * into two PendingSet instances, one for accepted edits and one for drafts, and the public
 * functions read the survivors out in order. Accepting an edit removes the draft with the same
 * key, so replay order matters.
 */
#include "editor/journal/JournalReplay.h"

#include <map>
#include <optional>
#include <utility>

namespace lingua::editor::journal {

namespace {

// The pending edits as the entries are read: each key's latest edit, in the
// order of the edits, with tombstones so that every step is logarithmic and a
// long journal is read in near-linear time.
class PendingSet {
public:
    // Drops the key's earlier entry and appends this one, so a key that is edited again moves to
    // the end. Editing a, then b, then a again leaves m_order as [tombstone, b, a], and Entries
    // returns b then a.
    void Edit(const JournalEntry& entry)
    {
        Remove(entry.languageCode, entry.english);
        m_where[{entry.languageCode, entry.english}] = m_order.size();
        m_order.emplace_back(entry);
    }
    void Remove(const std::string& code, const std::string& english)
    {
        const auto found = m_where.find({code, english});
        if (found == m_where.end())
            return;
        // The slot becomes a tombstone instead of being erased, so the indices m_where holds for
        // later entries stay valid.
        m_order[found->second].reset();
        m_where.erase(found);
    }
    void Delivered(const SentEdit& sent)
    {
        // Only what went out with the text it has now is safe; a later edit
        // of the same string is still pending.
        const auto found = m_where.find({sent.languageCode, sent.english});
        // An edit whose text changed after it went out stays pending: delivering "x" for a key now
        // pending with "y" removes nothing.
        if (found != m_where.end() && m_order[found->second]->newText == sent.newText)
            Remove(sent.languageCode, sent.english);
    }
    void Clear()
    {
        m_where.clear();
        m_order.clear();
    }
    std::vector<JournalEntry> Entries() const
    {
        std::vector<JournalEntry> entries;
        // m_where holds exactly the live entries, so this reserve matches the final size.
        entries.reserve(m_where.size());
        for (const auto& entry : m_order)
            if (entry)
                entries.push_back(*entry);
        return entries;
    }

private:
    // Maps each (language code, English text) key to the index of its live entry in m_order.
    std::map<std::pair<std::string, std::string>, std::size_t> m_where;
    // Entries in the order of their last edit; reset slots are tombstones that Entries skips.
    std::vector<std::optional<JournalEntry>> m_order;
};

struct Replayed {
    PendingSet edits;
    PendingSet drafts;
};

Replayed Replay(const std::vector<JournalEntry>& entries)
{
    Replayed pending;
    for (const JournalEntry& entry : entries) {
        switch (entry.kind) {
        case JournalKind::Edit:
            pending.edits.Edit(entry);
            pending.drafts.Remove(entry.languageCode, entry.english); // accepted: no longer a draft
            break;
        case JournalKind::Revert:
            pending.edits.Remove(entry.languageCode, entry.english);
            break;
        case JournalKind::WentOut:
            for (const SentEdit& sent : entry.edits)
                pending.edits.Delivered(sent);
            break;
        case JournalKind::Discarded:
            pending.edits.Clear();
            pending.drafts.Clear();
            break;
        case JournalKind::Draft:
            // An empty draft text records that the draft was dropped.
            if (entry.newText.empty())
                pending.drafts.Remove(entry.languageCode, entry.english);
            else
                pending.drafts.Edit(entry);
            break;
        case JournalKind::Folder:
            break;
        }
    }
    return pending;
}

std::vector<JournalEdit> AsEdits(const std::vector<JournalEntry>& entries)
{
    std::vector<JournalEdit> edits;
    edits.reserve(entries.size());
    for (const JournalEntry& entry : entries)
        edits.push_back({entry.languageCode, entry.english, entry.newText, entry.machineMade});
    return edits;
}

} // namespace

// Each public reader replays all the entries again; nothing is cached between calls.
std::vector<JournalEdit> PendingEdits(const std::vector<JournalEntry>& entries)
{
    return AsEdits(Replay(entries).edits.Entries());
}

std::vector<JournalEdit> PendingDrafts(const std::vector<JournalEntry>& entries)
{
    return AsEdits(Replay(entries).drafts.Entries());
}

std::vector<JournalEntry> WentOutHistory(const std::vector<JournalEntry>& entries)
{
    std::vector<JournalEntry> history;
    for (const JournalEntry& entry : entries)
        if (entry.kind == JournalKind::WentOut)
            history.push_back(entry);
    return history;
}

// Folder and WentOut entries keep their original relative order. Because every WentOut comes
// before the pending edits, replaying the compacted list delivers nothing that is still pending.
std::vector<JournalEntry> CompactedEntries(const std::vector<JournalEntry>& entries)
{
    std::vector<JournalEntry> kept;
    for (const JournalEntry& entry : entries)
        if (entry.kind == JournalKind::Folder || entry.kind == JournalKind::WentOut)
            kept.push_back(entry);
    const Replayed pending = Replay(entries);
    for (JournalEntry& edit : pending.edits.Entries())
        kept.push_back(std::move(edit));
    // after the edits: an edit read later would take its draft away
    for (JournalEntry& draft : pending.drafts.Entries())
        kept.push_back(std::move(draft));
    return kept;
}

} // namespace lingua::editor::journal

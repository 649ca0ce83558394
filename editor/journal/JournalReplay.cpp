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
        m_order[found->second].reset();
        m_where.erase(found);
    }
    void Delivered(const SentEdit& sent)
    {
        // Only what went out with the text it has now is safe; a later edit
        // of the same string is still pending.
        const auto found = m_where.find({sent.languageCode, sent.english});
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
        entries.reserve(m_where.size());
        for (const auto& entry : m_order)
            if (entry)
                entries.push_back(*entry);
        return entries;
    }

private:
    std::map<std::pair<std::string, std::string>, std::size_t> m_where;
    std::vector<std::optional<JournalEntry>> m_order;
};

PendingSet Replay(const std::vector<JournalEntry>& entries)
{
    PendingSet pending;
    for (const JournalEntry& entry : entries) {
        switch (entry.kind) {
        case JournalKind::Edit:
            pending.Edit(entry);
            break;
        case JournalKind::Revert:
            pending.Remove(entry.languageCode, entry.english);
            break;
        case JournalKind::WentOut:
            for (const SentEdit& sent : entry.edits)
                pending.Delivered(sent);
            break;
        case JournalKind::Discarded:
            pending.Clear();
            break;
        case JournalKind::Folder:
            break;
        }
    }
    return pending;
}

} // namespace

std::vector<JournalEdit> PendingEdits(const std::vector<JournalEntry>& entries)
{
    std::vector<JournalEdit> pending;
    for (const JournalEntry& entry : Replay(entries).Entries())
        pending.push_back({entry.languageCode, entry.english, entry.newText, entry.machineMade});
    return pending;
}

std::vector<JournalEntry> WentOutHistory(const std::vector<JournalEntry>& entries)
{
    std::vector<JournalEntry> history;
    for (const JournalEntry& entry : entries)
        if (entry.kind == JournalKind::WentOut)
            history.push_back(entry);
    return history;
}

std::vector<JournalEntry> CompactedEntries(const std::vector<JournalEntry>& entries)
{
    std::vector<JournalEntry> kept;
    for (const JournalEntry& entry : entries)
        if (entry.kind == JournalKind::Folder || entry.kind == JournalKind::WentOut)
            kept.push_back(entry);
    for (JournalEntry& edit : Replay(entries).Entries())
        kept.push_back(std::move(edit));
    return kept;
}

} // namespace lingua::editor::journal

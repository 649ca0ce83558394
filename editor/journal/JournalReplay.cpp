#include "editor/journal/JournalReplay.h"

#include <algorithm>

namespace lingua::editor::journal {

namespace {

void Remove(std::vector<JournalEdit>& pending, const std::string& code, const std::string& english)
{
    pending.erase(
        std::remove_if(pending.begin(), pending.end(),
                       [&](const JournalEdit& edit) { return edit.languageCode == code && edit.english == english; }),
        pending.end());
}

} // namespace

std::vector<JournalEdit> PendingEdits(const std::vector<JournalEntry>& entries)
{
    std::vector<JournalEdit> pending;
    for (const JournalEntry& entry : entries) {
        switch (entry.kind) {
        case JournalKind::Edit:
            Remove(pending, entry.languageCode, entry.english);
            pending.push_back({entry.languageCode, entry.english, entry.newText});
            break;
        case JournalKind::Revert:
            Remove(pending, entry.languageCode, entry.english);
            break;
        case JournalKind::WentOut:
            // Only what went out with the text it has now is safe; a later
            // edit of the same string is still pending.
            for (const SentEdit& sent : entry.edits) {
                const JournalEdit delivered{sent.languageCode, sent.english, sent.newText};
                pending.erase(std::remove(pending.begin(), pending.end(), delivered), pending.end());
            }
            break;
        case JournalKind::Discarded:
            pending.clear();
            break;
        case JournalKind::Folder:
            break;
        }
    }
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

} // namespace lingua::editor::journal

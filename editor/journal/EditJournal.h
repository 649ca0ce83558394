#pragma once
// The edit journal of one installation folder: every accepted edit, revert
// and delivery, appended and synced as it happens, so that neither a crash
// nor a killed program loses a translator's work, and so that what went out
// can be taken back later. One journal per installation folder in the
// user's state folder; one LinguaDesk at a time writes it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/EditListener.h"
#include "editor/journal/JournalEntry.h"
#include "editor/journal/JournalReplay.h"
#include "platform/FileResult.h"
#include "platform/JournalFile.h"

namespace lingua::editor::journal {

enum class JournalState {
    Closed,
    Open,
    HeldByAnother, // another LinguaDesk works on this installation
    Unavailable,   // no state folder, or the file cannot be written
};

class CEditJournal : public catalogue::IEditListener {
public:
    CEditJournal();
    ~CEditJournal() override; // detaches from the catalogue
    CEditJournal(const CEditJournal&) = delete;
    CEditJournal& operator=(const CEditJournal&) = delete;

    // <state home>/linguadesk/journals, made 0700 when missing; empty when no
    // state folder is known or it cannot be made.
    static std::string DefaultFolder();

    // Opens (or creates) the journal of `installationFolder` (by its resolved
    // path) in `journalFolder` and reads it. Damaged entries are passed over
    // and named but stay in the file until Settle(); a journal with no damage
    // whose entries are mostly spent is compacted at once.
    JournalState Open(const std::string& installationFolder, const std::string& journalFolder);
    JournalState State() const { return m_state; }
    std::string Path() const { return m_path; }
    // Why the journal is unavailable, or why the last write failed.
    const platform::FileResult& Failure() const { return m_failure; }
    // True once, after the first write that failed, so the user is told once.
    bool TakeNewFailure();
    // The parts of the file that were no complete entry when it was opened.
    const std::vector<DamagedPart>& Damaged() const { return m_damaged; }
    // The installation folder the journal is kept for, as resolved.
    const std::string& Key() const { return m_key; }

    // After the translator has answered the offer: the file is rewritten with
    // only what it must keep (the deliveries and the pending edits), damaged
    // parts dropped. False, with Failure() set, when it could not be.
    bool Settle();

    // The edits that never went out, as the journal held them when opened
    // plus what was recorded since.
    std::vector<JournalEdit> PendingEdits() const { return journal::PendingEdits(m_entries); }
    std::vector<JournalEdit> PendingDrafts() const { return journal::PendingDrafts(m_entries); }
    std::vector<JournalEntry> History() const { return WentOutHistory(m_entries); }

    // Each false when the entry is not on the disk (then it is not kept in
    // memory either, and Failure() tells why).
    // `machineMade`: the text came from machine translation.
    bool RecordEdit(const std::string& code, const std::string& english, const std::string& newText,
                    bool machineMade = false);
    bool RecordRevert(const std::string& code, const std::string& english);
    // Many reverts as one write, synced once: all of them or none.
    bool RecordReverts(const std::vector<JournalEdit>& edits);
    bool RecordWentOut(OutputWay way, std::vector<SentEdit> edits, bool takeBack = false);
    bool RecordDiscarded();
    // The pane's typed text of a string, not accepted; an empty text drops
    // it. Many as one write.
    bool RecordDrafts(const std::vector<JournalEdit>& drafts);

    // The edits of `record` as a delivery in `way` carries them, each with
    // what the installation held before: for Save, what an earlier Save of
    // this run delivered, else the catalogue's texts from before the run.
    // Edits an earlier Save of this run delivered unchanged are left out.
    std::vector<SentEdit> SentEditsOf(const catalogue::CTextCatalogue& catalogue,
                                      const catalogue::RevisionRecord& record, OutputWay way) const;

    // Listens to `catalogue` from now on; its deliveries are recorded with
    // the old texts it knows. Null: listens to nothing.
    void Attach(catalogue::CTextCatalogue* catalogue);

    void EditRecorded(const std::string& code, const std::string& english, const std::string& newText) override;
    void EditReverted(const std::string& code, const std::string& english) override;
    void EditsWentOut(OutputWay way, const catalogue::RevisionRecord& delivered, bool takeBack) override;
    void EditsDiscarded() override;

    // Seconds since the epoch; tests set their own.
    std::function<std::int64_t()> clock;

private:
    bool Append(std::vector<JournalEntry> entries);
    bool Compact();

    catalogue::CTextCatalogue* m_catalogue = nullptr;
    platform::CJournalFile m_file;
    JournalState m_state = JournalState::Closed;
    std::string m_path;
    platform::FileResult m_failure;
    bool m_newFailure = false;
    bool m_failedBefore = false;
    std::vector<DamagedPart> m_damaged;
    std::string m_key;
    std::vector<JournalEntry> m_entries;
    // Index of the first entry written in this run.
    std::size_t m_runStart = 0;
};

} // namespace lingua::editor::journal

/*
 * Opens the edit journal when a window starts, attaches it to the edit session and offers to
 * restore what the journal holds. StartJournal reports a journal that is held by another run or
 * cannot be written, and then leaves the session without one. Otherwise it logs damaged entries,
 * and it shows RecoveryDlg only when there are pending edits, drafts or damage. Restored edits go
 * through the session's ApplyEdits like any other batch, and the edits the restore refused are
 * listed to the user.
 */
#include "editor/ui/JournalStartup.h"

#include <QStringList>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/journal/EditJournal.h"
#include "editor/journal/Recovery.h"
#include "editor/journal/ShownEdit.h"
#include "editor/session/EditSession.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/RecoveryDlg.h"
#include "editor/ui/UiString.h"
#include "platform/DebugOutput.h"

namespace lingua::editor::ui {

namespace {

void Tell(const catalogue::AppContext& context, QWidget* owner, const char16_t* key, const char* fallback,
          const QString& detail)
{
    MessageRequest request;
    request.caption = ApplicationTitle();
    // The string-table text comes first and the detail, when there is one, goes on a new line
    // below it; the box follows the UI's reading direction.
    request.text = UiString(context.uiStringTable.get(), key, fallback);
    if (!detail.isEmpty())
        request.text += QLatin1Char('\n') + detail;
    request.rightToLeft = context.uiRightToLeft;
    MessageBoxes::Show(owner, request);
}

} // namespace

void TellJournalFailed(const catalogue::AppContext& context, const journal::CEditJournal& journal, QWidget* owner)
{
    Tell(context, owner, u"IDS_JOURNAL_UNAVAILABLE",
         "The edit journal cannot be written, so edits are kept only in memory until they are saved or "
         "exported.",
         QString::fromUtf8(journal.Path() + " (" + journal.Failure().Reason() + ")"));
}

void StartJournal(catalogue::AppContext& context, session::EditSession& session, journal::CEditJournal& journal,
                  const std::string& installationFolder, const std::string& journalFolder, QWidget* owner)
{
    // An empty journal folder means no journal: the session is never given one and nothing is
    // shown.
    if (journalFolder.empty())
        return;
    const journal::JournalState state = journal.Open(installationFolder, journalFolder);
    // When another run holds the journal, the user is told and the session gets no journal, so
    // this window's edits are not journaled.
    if (state == journal::JournalState::HeldByAnother) {
        Tell(context, owner, u"IDS_JOURNAL_HELD",
             "Another LinguaDesk is working on this installation and keeps its edit journal. This window keeps "
             "none: its edits are lost if it ends before they are saved or exported.",
             {});
        return;
    }
    if (state != journal::JournalState::Open) {
        const std::string line = journal.Path() + " (" + journal.Failure().Reason() + ")";
        platform::DebugOutput("LinguaDesk! Edit journal cannot be written: " + line);
        Tell(context, owner, u"IDS_JOURNAL_UNAVAILABLE",
             "The edit journal cannot be written, so edits are kept only in memory until they are saved or "
             "exported.",
             QString::fromUtf8(line));
        return;
    }
    // Damaged parts are only logged here; they are also passed to the recovery dialog.
    for (const journal::DamagedPart& part : journal.Damaged())
        platform::DebugOutput("LinguaDesk! Edit journal entry damaged and passed over: " + journal.Path() + ", " +
                              Utf16ToUtf8(journal::DescribeDamage(part)));
    const std::vector<journal::JournalEdit> pending = journal.PendingEdits();
    std::vector<journal::JournalEdit> drafts = journal.PendingDrafts();
    // The journal is attached before the offer, so the session journals its edits even when the
    // offer is cancelled or there is nothing to offer.
    session.SetJournal(&journal);
    // With nothing pending, no drafts and no damage, no dialog is shown.
    if (pending.empty() && drafts.empty() && journal.Damaged().empty())
        return;
    RecoveryDlg offer(context, pending, journal.Damaged(), owner);
    offer.OfferDrafts(std::move(drafts));
    const RecoveryDlg::Answer answer = offer.Ask();
    if (answer == RecoveryDlg::Answer::Discard) {
        // Settle is called only when the discard could be recorded.
        if (journal.RecordDiscarded())
            journal.Settle();
        return;
    }
    if (answer != RecoveryDlg::Answer::Restore)
        return; // asked again next time; the file stays as it is
    // The journal holds the restored edits already: they take the session's
    // path without being journaled again.
    const journal::RestoreResult result = journal::RestoreFromJournal(
        journal, context.catalogue, offer.Chosen(),
        [&session](const journal::JournalEdit& edit) {
            // Each chosen edit goes in as its own one-edit batch, marked Restore and journaled, so
            // ApplyEdits does not write it to the journal a second time; the edit counts as
            // restored when the batch reports it done.
            session::EditBatch batch;
            batch.source = session::EditSource::Restore;
            batch.journaled = true;
            batch.edits.push_back({edit.languageCode, edit.english, edit.newText, edit.machineMade});
            return !session.ApplyEdits(batch).done.empty();
        },
        offer.ChosenDrafts());
    session.SetJournal(&journal); // the restore attached the journal to the catalogue itself
    // Drafts the restore returned are put back into the session under their language and English
    // text.
    for (const journal::JournalEdit& draft : result.drafts)
        session.RestoreDraft({draft.languageCode, draft.english}, draft.newText);
    if (result.refused.empty())
        return;
    // Each refused edit becomes one line, language: "English" → "new text", in the plain form
    // ShownPlainly gives.
    QStringList names;
    for (const journal::JournalEdit& edit : result.refused)
        names << QString::fromStdU16String(journal::ShownPlainly(edit.languageCode)) + QStringLiteral(": \"") +
                     QString::fromStdU16String(journal::ShownPlainly(edit.english)) + QStringLiteral("\" → \"") +
                     QString::fromStdU16String(journal::ShownPlainly(edit.newText)) + QLatin1Char('"');
    Tell(context, owner, u"IDS_RECOVERY_REFUSED",
         "These edits were not restored: their English text is no longer in the installation, or their format "
         "symbols no longer match it.",
         names.join(QLatin1Char('\n')));
}

} // namespace lingua::editor::ui

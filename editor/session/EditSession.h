#pragma once
// The session between the windows and the rooms below them: the catalogue,
// the journal, the quality services and the catalogue's suggestions. Every
// edit, whatever its source, takes one path, ApplyEdits (RevertEdits to
// take edits back): the journal first, then the catalogue's record and
// strings, the quality index, the suggestion index, and last the observers
// (the windows' list and status). See EditLife.h for an edit's states.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/EditListener.h"
#include "editor/catalogue/QualityContext.h"
#include "editor/session/EditBatch.h"
#include "editor/session/EditLife.h"

namespace lingua::editor::journal {
class CEditJournal;
}
namespace lingua::editor::english {
class EnglishTracker;
}

namespace lingua::editor::session {

class CatalogueSuggester;

// A differing translation an edit would replace elsewhere, and the
// language files holding it.
struct ReplacedText {
    std::string text;
    std::vector<std::size_t> files;
};

class EditSession : private catalogue::IEditListener {
public:
    EditSession(catalogue::CTextCatalogue& catalogue, catalogue::QualityContext& quality);
    ~EditSession() override;
    EditSession(const EditSession&) = delete;
    EditSession& operator=(const EditSession&) = delete;

    catalogue::CTextCatalogue& Catalogue() const { return m_catalogue; }
    catalogue::QualityContext& Quality() const { return m_quality; }

    // Journals every edit, revert and delivery from now on; null: none.
    // Not owned; it must outlive the session or be set to null first.
    void SetJournal(journal::CEditJournal* journal);
    journal::CEditJournal* Journal() const { return m_journal; }

    // Follows every edit, revert and Save with the English each translation
    // was made for; null: none. Not owned, as the journal.
    void SetEnglishTracker(english::EnglishTracker* tracker) { m_english = tracker; }
    english::EnglishTracker* English() const { return m_english; }

    // The translator says the translations of `english` in the catalogue
    // language still fit its changed English: the record takes the English
    // now, no text changes, and the observers are told (EditSource::Confirm).
    // Missed when nothing was flagged or the record could not be written.
    EditOutcome ConfirmEnglish(const std::string& english);

    // Not owned; an observer removes itself before it ends.
    void AddObserver(IEditObserver* observer);
    void RemoveObserver(IEditObserver* observer);

    // The one path of every edit: each edit reaches every string of its
    // English text. An edit is journaled before anything in memory changes.
    EditOutcome ApplyEdits(const EditBatch& batch);
    // Takes edits back to the texts from before the run's first edit.
    EditOutcome RevertEdits(EditSource source, const std::vector<EditKey>& edits);
    // Takes back the edit made last; false when there is none.
    bool UndoLastEdit();

    // The translations of `english` in the catalogue language that an edit
    // to `newText` replaces elsewhere: every text that differs from it and
    // from `own` (the text of the row being edited), with its files.
    std::vector<ReplacedText> AlsoReplaces(std::string_view english, std::string_view newText, std::string_view own);

    // Typed text not yet accepted, kept per row and journaled, so that
    // neither leaving the row nor a kill loses it.
    void KeepDraft(const EditKey& key, std::string text);
    std::optional<std::string> Draft(const EditKey& key) const;
    void DropDraft(const EditKey& key);
    std::size_t DraftCount() const { return m_drafts.size(); }
    // A draft the journal holds already (brought back at start).
    void RestoreDraft(const EditKey& key, std::string text);
    // Every draft becomes an edit as Ctrl+Enter would make it (trailing line
    // breaks dropped, an empty text saves nothing), except those whose format
    // symbols differ from the English: they stay drafts and are returned.
    // Drafts of an English text no longer there go.
    std::vector<EditKey> AcceptDrafts();
    // Every draft goes.
    void DropDrafts();

    // Delivery, one at a time: started for the edits of `record`; ended,
    // and what `record` holds either arrived (the journal marks it
    // delivered) or not; every edit the delivery started with that did not
    // arrive is pending again. A take-back carries old texts: it arrives
    // without making the edits delivered.
    void BeginDelivery(const catalogue::RevisionRecord& record);
    void EndDelivery(catalogue::OutputWay way, const catalogue::RevisionRecord& record, bool arrived,
                     bool takeBack = false);
    EditState StateOf(const EditKey& key) const;
    // The key's edit is machine-made: from machine translation, and neither
    // replaced, reverted nor discarded since.
    bool IsMachineMade(const EditKey& key) const;

    // Suggestions from the catalogue's other strings, indexed once.
    CatalogueSuggester& Suggester();

private:
    // IEditListener: the catalogue's one listener is the session, which
    // hands its deliveries on to the journal. Edits and reverts made
    // outside the session's path are journaled here, after the fact.
    void EditRecorded(const std::string& code, const std::string& english, const std::string& newText) override;
    void EditReverted(const std::string& code, const std::string& english) override;
    void EditsWentOut(catalogue::OutputWay way, const catalogue::RevisionRecord& delivered, bool takeBack) override;
    void EditsDiscarded() override;

    // The entries of each English text, built again when the entries are.
    const std::vector<catalogue::TextEntry*>& EntriesOf(const std::string& english);
    // Journal failure, quality index, suggestion index, observers.
    void Follow(EditOutcome& outcome);

    catalogue::CTextCatalogue& m_catalogue;
    catalogue::QualityContext& m_quality;
    journal::CEditJournal* m_journal = nullptr;
    english::EnglishTracker* m_english = nullptr;
    bool m_adoptedJournal = false; // found attached to the catalogue
    std::vector<IEditObserver*> m_observers;
    bool m_inPath = false;

    std::unordered_map<std::string_view, std::vector<catalogue::TextEntry*>> m_byEnglish;
    std::uint64_t m_byEnglishGeneration = ~std::uint64_t(0);
    std::unique_ptr<CatalogueSuggester> m_suggester;
    std::uint64_t m_suggesterGeneration = 0;

    std::map<EditKey, std::string> m_drafts;
    std::set<EditKey> m_machineMade;
    std::set<EditKey> m_delivering;
    std::map<EditKey, std::string> m_delivered; // the text that arrived
};

} // namespace lingua::editor::session

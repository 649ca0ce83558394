/*
 * Routes edits through one path. ApplyEdits and RevertEdits journal each change, apply it to the
 * catalogue and update the session's per-key sets; Follow then tells the English tracker, the
 * quality services, the suggester and the observers. The session sets itself as the catalogue's
 * edit listener, so edits made on the catalogue outside this path still reach the journal, while
 * m_inPath keeps edits made inside it from being journaled twice. Drafts, keys being delivered and
 * delivered texts live only in the session, and StateOf combines them with the catalogue's
 * revisions.
 */
#include "editor/session/EditSession.h"

#include <algorithm>

#include "common/LanguageFile.h"
#include "common/TextCodec.h"
#include "editor/catalogue/FormatSymbolCheck.h"
#include "editor/english/EnglishTracker.h"
#include "editor/journal/EditJournal.h"
#include "editor/session/SuggestionSources.h"

namespace lingua::editor::session {

namespace {

// EntriesOf returns a reference, so an English text with no strings needs this lasting empty list.
const std::vector<catalogue::TextEntry*> kNoEntries;

} // namespace

EditSession::EditSession(catalogue::CTextCatalogue& catalogue, catalogue::QualityContext& quality)
    : m_catalogue(catalogue), m_quality(quality)
{
    // A journal attached to the catalogue before the session began serves it.
    if (auto* attached = dynamic_cast<journal::CEditJournal*>(m_catalogue.EditListener())) {
        m_journal = attached;
        m_adoptedJournal = true;
    }
    m_catalogue.SetEditListener(this);
}

EditSession::~EditSession()
{
    // An adopted journal is re-attached to the catalogue, not detached; otherwise the session
    // detaches its journal and clears the listener only if it is still this session.
    if (m_adoptedJournal && m_journal) {
        m_journal->Attach(&m_catalogue); // it listens on as it did before
        return;
    }
    SetJournal(nullptr);
    if (m_catalogue.EditListener() == this)
        m_catalogue.SetEditListener(nullptr);
}

void EditSession::SetJournal(journal::CEditJournal* journal)
{
    // Setting a journal explicitly ends the adoption, so the destructor detaches that journal
    // instead of handing it back.
    m_adoptedJournal = false;
    if (m_journal)
        m_journal->Attach(nullptr);
    m_journal = journal;
    if (m_journal)
        m_journal->Attach(&m_catalogue); // for the old texts of its deliveries
    // The session becomes the listener again after the journal attaches, so catalogue callbacks
    // still reach EditRecorded and EditReverted.
    m_catalogue.SetEditListener(this);
}

void EditSession::AddObserver(IEditObserver* observer)
{
    // Null and duplicate observers are ignored, so each observer is told once per batch.
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void EditSession::RemoveObserver(IEditObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

const std::vector<catalogue::TextEntry*>& EditSession::EntriesOf(const std::string& english)
{
    // The English-to-entries index is rebuilt only when the catalogue's entry generation has
    // changed since the last build.
    if (m_byEnglishGeneration != m_catalogue.EntryGeneration()) {
        m_byEnglish.clear();
        for (const auto& entry : m_catalogue.Entries())
            m_byEnglish[entry->english].push_back(entry.get());
        m_byEnglishGeneration = m_catalogue.EntryGeneration();
    }
    const auto found = m_byEnglish.find(english);
    return found == m_byEnglish.end() ? kNoEntries : found->second;
}

EditOutcome EditSession::ApplyEdits(const EditBatch& batch)
{
    EditOutcome outcome;
    outcome.source = batch.source;
    // While this is set, the catalogue's listener callbacks return at once, because this path
    // journals for itself.
    m_inPath = true;
    for (const Edit& edit : batch.edits) {
        // An empty code means the catalogue's language; with catalogue JPN, ("", "Open") becomes
        // the key ("JPN", "Open").
        const std::string code = edit.languageCode.empty() ? m_catalogue.LanguageCode() : edit.languageCode;
        EditKey key(code, edit.english);
        const std::vector<catalogue::TextEntry*>& entries = EntriesOf(edit.english);
        // An empty text or an English text held by no string is missed, and nothing is journaled
        // for it.
        if (edit.newText.empty() || entries.empty()) {
            outcome.missed.push_back(std::move(key));
            continue;
        }
        // The journal is written before the catalogue changes; a restored batch is already in the
        // journal and skips this.
        if (m_journal && !batch.journaled)
            m_journal->RecordEdit(code, edit.english, edit.newText, edit.machineMade);
        m_catalogue.ApplyEdit(code, edit.english, edit.newText, entries);
        // The machine-made mark follows the latest source, so an edit from any other source clears
        // it.
        if (edit.machineMade)
            m_machineMade.insert(key);
        else
            m_machineMade.erase(key);
        // A fresh edit ends its draft and any delivered mark, so StateOf then reports Pending.
        m_drafts.erase(key);
        m_delivered.erase(key);
        outcome.done.push_back(std::move(key));
    }
    m_inPath = false;
    Follow(outcome);
    return outcome;
}

EditOutcome EditSession::RevertEdits(EditSource source, const std::vector<EditKey>& edits)
{
    EditOutcome outcome;
    outcome.source = source;
    outcome.reverted = true;
    m_inPath = true;
    for (const EditKey& key : edits) {
        const auto language = m_catalogue.Revisions().find(key.first);
        // Only keys present in the revision record can be reverted; the others are missed and
        // nothing is journaled for them.
        if (language == m_catalogue.Revisions().end() || !language->second.count(key.second)) {
            outcome.missed.push_back(key);
            continue;
        }
        if (m_journal)
            m_journal->RecordRevert(key.first, key.second);
        m_catalogue.RevertModification(key.first, key.second);
        m_delivered.erase(key);
        m_machineMade.erase(key);
        outcome.done.push_back(key);
    }
    m_inPath = false;
    Follow(outcome);
    return outcome;
}

bool EditSession::UndoLastEdit()
{
    EditKey last;
    // With no last modification, undo does nothing; otherwise it is true only when that key was
    // found in the record and reverted.
    if (!m_catalogue.LastModification(last.first, last.second))
        return false;
    return !RevertEdits(EditSource::Undo, {last}).done.empty();
}

EditOutcome EditSession::ConfirmEnglish(const std::string& english)
{
    EditOutcome outcome;
    outcome.source = EditSource::Confirm;
    const EditKey key(m_catalogue.LanguageCode(), english);
    // Confirm changes no text and journals nothing: it collects the tracker's changed places whose
    // current English equals `english` and asks the tracker to confirm them.
    std::vector<english::StringPlace> places;
    if (m_english)
        for (const english::StringPlace place : m_english->ChangedPlaces())
            if (m_catalogue.Files()[english::FileOf(place)]->English(english::StringOf(place)) == english)
                places.push_back(place);
    // `places` is filled only when a tracker exists, so without one the key is missed.
    if (!places.empty() && m_english->Confirm(places))
        outcome.done.push_back(key);
    else
        outcome.missed.push_back(key);
    Follow(outcome);
    return outcome;
}

void EditSession::Follow(EditOutcome& outcome)
{
    // The journal failure is taken even for an empty outcome, so it is reported in the first batch
    // after it happens.
    outcome.journalFailedNow = m_journal && m_journal->TakeNewFailure();
    if (outcome.done.empty() && !outcome.journalFailedNow)
        return;
    // Confirm is skipped here because the tracker already handled it in ConfirmEnglish.
    if (m_english && outcome.source != EditSource::Confirm)
        for (const EditKey& key : outcome.done) {
            if (outcome.reverted)
                m_english->EditReverted(key.first, key.second);
            else
                m_english->EditApplied(key.first, key.second);
        }
    m_quality.FollowEdits(m_catalogue);
    // The suggestions index English texts: an edit of English renews it.
    const bool englishEdited = std::any_of(outcome.done.begin(), outcome.done.end(),
                                           [](const EditKey& key) { return key.first == lingua::kEnglishCode; });
    // Suggester() rebuilds lazily on its next use.
    if (englishEdited)
        m_suggester.reset();
    // An observer may remove itself while it is told.
    const std::vector<IEditObserver*> observers = m_observers;
    // Observers are walked over a copy and each is checked again, so one removed during the loop
    // is not told.
    for (IEditObserver* observer : observers)
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            observer->EditsApplied(outcome);
}

// Lists the other current texts of strings sharing `english`, skipping the new and own texts; for
// example, "Öffnen" in a.xml and b.xml gives one entry with both files.
std::vector<ReplacedText> EditSession::AlsoReplaces(std::string_view english, std::string_view newText,
                                                    std::string_view own)
{
    std::vector<ReplacedText> replaced;
    for (const catalogue::TextEntry* entry : EntriesOf(std::string(english))) {
        const std::string_view text = m_catalogue.RowText(*entry);
        if (text.empty() || text == newText || text == own)
            continue;
        auto known = std::find_if(replaced.begin(), replaced.end(),
                                  [&](const ReplacedText& other) { return other.text == text; });
        if (known == replaced.end())
            known = replaced.insert(replaced.end(), ReplacedText{std::string(text), {}});
        if (std::find(known->files.begin(), known->files.end(), entry->file) == known->files.end())
            known->files.push_back(entry->file);
    }
    return replaced;
}

void EditSession::KeepDraft(const EditKey& key, std::string text)
{
    // An empty text counts as a dropped draft.
    if (text.empty()) {
        DropDraft(key); // the journal's sign of a dropped draft
        return;
    }
    const auto known = m_drafts.find(key);
    // An unchanged draft is not journaled again.
    if (known != m_drafts.end() && known->second == text)
        return;
    if (m_journal)
        m_journal->RecordDrafts({{key.first, key.second, text}});
    m_drafts[key] = std::move(text);
}

void EditSession::RestoreDraft(const EditKey& key, std::string text)
{
    // Unlike KeepDraft, this writes nothing to the journal and ignores an empty text.
    if (!text.empty())
        m_drafts[key] = std::move(text);
}

std::optional<std::string> EditSession::Draft(const EditKey& key) const
{
    const auto found = m_drafts.find(key);
    if (found == m_drafts.end())
        return std::nullopt;
    return found->second;
}

void EditSession::DropDraft(const EditKey& key)
{
    // A drop is journaled only for a draft that existed.
    if (m_drafts.erase(key) && m_journal)
        m_journal->RecordDrafts({{key.first, key.second, {}}});
}

void EditSession::DropDrafts()
{
    // All drops go in one journal call, which is still made, with an empty list, when there are no
    // drafts.
    std::vector<journal::JournalEdit> dropped;
    for (const auto& [key, text] : m_drafts)
        dropped.push_back({key.first, key.second, {}});
    m_drafts.clear();
    if (m_journal)
        m_journal->RecordDrafts(dropped);
}

std::vector<EditKey> EditSession::AcceptDrafts()
{
    EditBatch batch;
    batch.source = EditSource::PaneDrafts;
    std::vector<EditKey> refused;
    std::vector<EditKey> empty;
    for (const auto& [key, draft] : m_drafts) {
        std::string text = draft;
        // Trailing line breaks are trimmed, so "Auf\r\n" becomes "Auf"; a draft made only of line
        // breaks becomes empty and is dropped.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        // A draft whose format symbols differ from its English is refused and kept as a draft for
        // the caller to report.
        if (text.empty())
            empty.push_back(key);
        else if (catalogue::FirstDifferingSymbol(Utf8ToUtf16(key.second), Utf8ToUtf16(text)))
            refused.push_back(key);
        else
            batch.edits.push_back({key.first, key.second, std::move(text)});
    }
    // ApplyEdits erases the drafts it applied; missed and empty drafts are dropped here, and
    // refused ones remain.
    const EditOutcome outcome = ApplyEdits(batch);
    for (const EditKey& key : outcome.missed)
        DropDraft(key);
    for (const EditKey& key : empty)
        DropDraft(key);
    return refused;
}

void EditSession::BeginDelivery(const catalogue::RevisionRecord& record)
{
    // Every key of the record reports DeliveryStarted until EndDelivery.
    for (const auto& [code, texts] : record)
        for (const auto& [english, text] : texts)
            m_delivering.insert({code, english});
}

void EditSession::EndDelivery(catalogue::OutputWay way, const catalogue::RevisionRecord& record, bool arrived,
                              bool takeBack)
{
    // Every mark is cleared whatever the result, so a failed delivery leaves its keys Pending.
    m_delivering.clear();
    if (!arrived)
        return;
    // Delivered texts are remembered only for a delivery that is not a take-back.
    if (!takeBack)
        for (const auto& [code, texts] : record)
            for (const auto& [english, text] : texts)
                m_delivered[{code, english}] = text;
    m_catalogue.MarkWentOut(way, record, takeBack);
}

EditState EditSession::StateOf(const EditKey& key) const
{
    // A draft takes precedence over a delivery in progress, which takes precedence over the
    // record.
    if (m_drafts.count(key))
        return EditState::Typed;
    if (m_delivering.count(key))
        return EditState::DeliveryStarted;
    const auto language = m_catalogue.Revisions().find(key.first);
    if (language == m_catalogue.Revisions().end())
        return EditState::None;
    const auto edit = language->second.find(key.second);
    if (edit == language->second.end())
        return EditState::None;
    const auto delivered = m_delivered.find(key);
    // Delivered only while the delivered text still equals the text in the record.
    return delivered != m_delivered.end() && delivered->second == edit->second ? EditState::Delivered
                                                                               : EditState::Pending;
}

bool EditSession::IsMachineMade(const EditKey& key) const
{
    return m_machineMade.count(key) != 0;
}

CatalogueSuggester& EditSession::Suggester()
{
    // The suggester is rebuilt when it is missing or the catalogue's entries have changed.
    if (!m_suggester || m_suggesterGeneration != m_catalogue.EntryGeneration()) {
        m_suggester = std::make_unique<CatalogueSuggester>(m_catalogue);
        m_suggesterGeneration = m_catalogue.EntryGeneration();
    }
    return *m_suggester;
}

void EditSession::EditRecorded(const std::string& code, const std::string& english, const std::string& newText)
{
    if (m_inPath)
        return;
    // An edit made outside the path is not machine-made, so its mark is cleared before the edit is
    // journaled.
    m_machineMade.erase({code, english});
    if (m_journal)
        m_journal->RecordEdit(code, english, newText);
}

void EditSession::EditReverted(const std::string& code, const std::string& english)
{
    if (m_inPath)
        return;
    m_machineMade.erase({code, english});
    if (m_journal)
        m_journal->RecordRevert(code, english);
}

void EditSession::EditsWentOut(catalogue::OutputWay way, const catalogue::RevisionRecord& delivered, bool takeBack)
{
    // The journal is told of every way and of take-backs; the tracker is told only for Save.
    if (m_journal)
        m_journal->EditsWentOut(way, delivered, takeBack);
    // Only Save puts the texts into the installation; a take-back puts old
    // ones there, which were not made for the English now.
    if (m_english && way == catalogue::OutputWay::Save && !takeBack)
        m_english->Delivered(delivered);
}

void EditSession::EditsDiscarded()
{
    // Only the machine-made marks are cleared here; drafts and delivered texts stay.
    m_machineMade.clear();
    if (m_journal)
        m_journal->EditsDiscarded();
}

} // namespace lingua::editor::session

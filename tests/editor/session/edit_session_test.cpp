// The session's one path for edits: whatever the source, an edit is
// journaled, the quality index follows it at once, the observers are told;
// an edit's life from typed to delivered; what an edit replaces elsewhere;
// pending edits as the text of suggestions, pre-translation and concordance.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/FileReading.h"
#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/QualityContext.h"
#include "editor/catalogue/TranslationChecks.h"
#include "editor/english/EnglishTracker.h"
#include "editor/journal/EditJournal.h"
#include "editor/session/Concordance.h"
#include "editor/session/EditSession.h"
#include "editor/session/PreTranslation.h"
#include "editor/session/SuggestionSources.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor;
using namespace lingua::editor::session;

namespace {

// A memory that knows one text per English, in German.
class FixedMemory : public memory::ITranslationMemory {
public:
    // Holds one text per English for a single language, German unless another code is given.
    explicit FixedMemory(std::map<std::string, std::string> texts, std::string language = "DE")
        : m_texts(std::move(texts)), m_language(std::move(language))
    {}
    bool Store(const std::vector<memory::MemoryUnit>&) override { return true; }
    // The fuzzy lookups succeed with no units, so only exact matches can feed pre-translation.
    bool Candidates(const std::string&, const std::string&, std::size_t, std::vector<memory::MemoryUnit>&) override
    {
        return true;
    }
    // Clears units first, so a failed call also returns none. After Fail every call returns false;
    // otherwise a match needs both the memory's language and a known English.
    bool Exact(const std::string& english, const std::string& language, std::vector<memory::MemoryUnit>& units) override
    {
        units.clear();
        const auto found = m_texts.find(english);
        if (m_failing)
            return false;
        if (language == m_language && found != m_texts.end()) {
            memory::MemoryUnit unit;
            unit.english = english;
            unit.language = language;
            unit.text = found->second;
            units.push_back(unit);
        }
        return true;
    }
    bool Containing(const std::string&, const std::string&, std::size_t, std::vector<memory::MemoryUnit>&) override
    {
        return true;
    }
    bool ForEach(const std::function<void(const memory::MemoryUnit&)>&) override { return true; }
    // Reports the number of known Englishes as the unit count.
    bool Count(std::int64_t& units) override
    {
        units = static_cast<std::int64_t>(m_texts.size());
        return true;
    }
    const std::string& LastError() const override { return m_error; }
    // Makes every later Exact call fail.
    void Fail() { m_failing = true; }

private:
    std::map<std::string, std::string> m_texts;
    std::string m_language;
    bool m_failing = false;
    std::string m_error;
};

// Keeps every outcome the session reports, in order, so tests can check the source and keys of the
// last one.
struct Recorder : IEditObserver {
    std::vector<EditOutcome> told;
    void EditsApplied(const EditOutcome& outcome) override { told.push_back(outcome); }
};

// A catalogue of three files, its quality services, a journal, a session
// and an observer, all fresh.
struct Desk {
    // Files 0 and 2 translate Close as Schließen, and file 1 as Zumachen. Quit is Beenden and Exit
    // is Ende, while the two Open strings have no DE element yet.
    Desk()
    {
        for (const char* text : {"<R><A><EN>Close</EN><DE>Schließen</DE></A><B><EN>Quit</EN><DE>Beenden</DE></B>"
                                 "<E><EN>Open</EN></E></R>",
                                 "<R><C><EN>Close</EN><DE>Zumachen</DE></C><D><EN>Exit</EN><DE>Ende</DE></D>"
                                 "<F><EN>Open</EN></F></R>",
                                 "<R><G><EN>Close</EN><DE>Schließen</DE></G></R>"}) {
            auto file = std::make_unique<lingua::LanguageFileRecords>();
            EXPECT_TRUE(file->ReadBytes(text));
            texts.AddFile(std::move(file));
        }
        // Edits given without a language code go to DE, the language loaded here.
        texts.LoadLanguage("DE");
        language.code = u"DE";
        // Each Desk opens its journal under its own scratch folder, so the journals of different
        // desks do not mix.
        EXPECT_EQ(log.Open("/opt/app/", state.Root()), journal::JournalState::Open);
        session.SetJournal(&log);
        session.AddObserver(&recorder);
    }
    // Leaves the session without a journal before the members are destroyed.
    ~Desk() { session.SetJournal(nullptr); }

    // "English: kind" of the consistency findings, read from the index as it
    // stands, without preparing it again.
    std::vector<std::string> Findings(const catalogue::CheckServices& services) const
    {
        std::vector<std::string> found;
        for (const auto& entry : texts.Entries()) {
            // Only the check for one translation shared by different Englishes is asked for, so no
            // other warning enters the comparison.
            const catalogue::CheckSubject subject{entry->english, texts.RowText(*entry), &services};
            for (catalogue::CheckKind kind :
                 FindWarnings(subject, catalogue::KindBit(catalogue::CheckKind::SameTranslationOtherEnglish)))
                found.push_back(std::string(entry->english) + ": " + catalogue::CheckKindName(kind));
        }
        return found;
    }
    std::vector<std::string> Pending() const
    {
        std::vector<std::string> pending;
        // Each pending journal edit as "code English text", for short comparisons.
        for (const journal::JournalEdit& edit : log.PendingEdits())
            pending.push_back(edit.languageCode + " " + edit.english + " " + edit.newText);
        return pending;
    }
    EditOutcome Apply(EditSource source, const std::string& english, const std::string& text)
    {
        EditBatch batch;
        batch.source = source;
        // The empty code lets the session fill in the loaded language, which is why pending edits
        // show DE.
        batch.edits.push_back({"", english, text});
        return session.ApplyEdits(batch);
    }

    ScratchFolder state;
    catalogue::CTextCatalogue texts;
    catalogue::QualityContext quality;
    catalogue::LanguageInfo language;
    journal::CEditJournal log;
    EditSession session{texts, quality};
    Recorder recorder;
};

class Session : public ::testing::Test {
protected:
    EditOutcome Apply(EditSource source, const std::string& english, const std::string& text)
    {
        return m_desk.Apply(source, english, text);
    }
    std::vector<std::string> Pending() const { return m_desk.Pending(); }

    Desk m_desk;
    // References into the desk, so tests reach the catalogue and the session directly.
    catalogue::CTextCatalogue& m_catalogue = m_desk.texts;
    EditSession& m_session = m_desk.session;
};

TEST(SessionPath, EverySourceJournalsTheEditAndTheQualityIndexFollowsAtOnce)
{
    struct Case {
        const char* name;
        EditSource source;
        std::function<void(Desk&)> run;
        std::vector<std::string> pending;  // in the journal afterwards
        std::vector<std::string> findings; // from the index as it stands
    };
    // Exit set to Beenden matches Quit's translation, so both strings warn; Quit comes first
    // because its file comes first.
    const std::vector<std::string> exitIsQuit = {"Quit: sameTranslationOtherEnglish",
                                                 "Exit: sameTranslationOtherEnglish"};
    const auto beenden = [](Desk& s, EditSource source) { s.Apply(source, "Exit", "Beenden"); };
    const Case cases[] = {
        {"dialog",
         EditSource::Dialog,
         [&](Desk& s) { beenden(s, EditSource::Dialog); },
         {"DE Exit Beenden"},
         exitIsQuit},
        {"pane", EditSource::Pane, [&](Desk& s) { beenden(s, EditSource::Pane); }, {"DE Exit Beenden"}, exitIsQuit},
        {"import",
         EditSource::Import,
         [&](Desk& s) { beenden(s, EditSource::Import); },
         {"DE Exit Beenden"},
         exitIsQuit},
        {"restore",
         EditSource::Restore,
         [&](Desk& s) { beenden(s, EditSource::Restore); },
         {"DE Exit Beenden"},
         exitIsQuit},
        {"pre-translation",
         EditSource::PreTranslate,
         [](Desk& s) {
             FixedMemory memory(std::map<std::string, std::string>{{"Open", "Beenden"},
                                                                   {"Exit", "Ausgang"}}); // Exit is translated already
             // Exit already has Ende, so only Open is open, and it takes Beenden from the memory.
             const PreTranslation done = PreTranslate(s.session, memory);
             ASSERT_TRUE(done.memoryRead);
             EXPECT_EQ(done.fromMemory, 1u);
         },
         {"DE Open Beenden"},
         // strings without the language's element are no evidence for others
         {"Open: sameTranslationOtherEnglish", "Open: sameTranslationOtherEnglish"}},
        {"revert",
         EditSource::Revert,
         [&](Desk& s) {
             beenden(s, EditSource::Dialog);
             // Reverting the only edit leaves nothing pending and no finding, yet the observer is
             // still told, with Revert as the source.
             s.session.RevertEdits(EditSource::Revert, {{"DE", "Exit"}});
         },
         {},
         {}},
        {"undo",
         EditSource::Undo,
         [&](Desk& s) {
             beenden(s, EditSource::Pane);
             // Undo likewise removes the pane edit from the journal and from the index.
             EXPECT_TRUE(s.session.UndoLastEdit());
         },
         {},
         {}},
    };
    for (const Case& c : cases) {
        Desk desk;
        // The services are prepared once, before the edit, and Findings reuses them. Any finding
        // must therefore come from the index that the edit itself updated.
        const catalogue::CheckServices services = desk.quality.Prepare(desk.language, {}, desk.texts);
        ASSERT_TRUE(desk.Findings(services).empty()) << c.name;
        c.run(desk);
        EXPECT_EQ(desk.Pending(), c.pending) << c.name;
        EXPECT_EQ(desk.Findings(services), c.findings) << c.name;
        // Every source, revert and undo included, reaches the observer with at least one key done.
        ASSERT_FALSE(desk.recorder.told.empty()) << c.name;
        EXPECT_EQ(desk.recorder.told.back().source, c.source) << c.name;
        EXPECT_FALSE(desk.recorder.told.back().done.empty()) << c.name;
    }
}

TEST_F(Session, AnEditNoStringCanTakeIsMissedAndJournalsNothing)
{
    // No string has the English Nowhere, and an empty text is no edit, so both come back as missed
    // keys.
    const EditOutcome none = Apply(EditSource::Dialog, "Nowhere", "Nirgends");
    const EditOutcome empty = Apply(EditSource::Dialog, "Exit", "");
    EXPECT_TRUE(none.done.empty());
    EXPECT_EQ(none.missed, (std::vector<EditKey>{{"DE", "Nowhere"}}));
    EXPECT_EQ(empty.missed, (std::vector<EditKey>{{"DE", "Exit"}}));
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(m_catalogue.Revisions().empty());
    // With nothing recorded, there is nothing to revert or undo.
    EXPECT_TRUE(m_session.RevertEdits(EditSource::Revert, {{"DE", "Exit"}}).done.empty());
    EXPECT_FALSE(m_session.UndoLastEdit());
}

// A restore brings back what the journal holds already: it takes the path
// (record, quality, observers) without a second entry in the journal.
TEST_F(Session, ARestoredBatchIsNotJournaledAgain)
{
    EditBatch restored;
    restored.source = EditSource::Restore;
    // Marked as journaled, the batch updates the record and tells the observer, but adds no
    // journal entry.
    restored.journaled = true;
    restored.edits.push_back({"DE", "Exit", "Raus"});
    EXPECT_EQ(m_session.ApplyEdits(restored).done, (std::vector<EditKey>{{"DE", "Exit"}}));
    EXPECT_EQ(m_catalogue.Revisions().at("DE").at("Exit"), "Raus");
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(m_desk.recorder.told.back().source, EditSource::Restore);
}

// A journal attached to the catalogue before a session begins journals the
// session's edits, and listens on after the session ends.
TEST(SessionJournal, AJournalAttachedBeforeTheSessionServesItAndListensOnAfter)
{
    Desk desk;
    desk.session.SetJournal(nullptr);
    // Attached straight to the catalogue, the journal becomes its edit listener, and a new session
    // picks it up as its journal.
    desk.log.Attach(&desk.texts);
    {
        EditSession later(desk.texts, desk.quality);
        EXPECT_EQ(later.Journal(), &desk.log);
        EditBatch batch;
        batch.edits.push_back({"DE", "Exit", "Raus"});
        later.ApplyEdits(batch);
        EXPECT_EQ(desk.Pending(), (std::vector<std::string>{"DE Exit Raus"}));
    }
    // The session's end leaves the journal attached to the catalogue, so it is detached by hand
    // before the desk goes.
    EXPECT_EQ(desk.texts.EditListener(), &desk.log);
    desk.log.Attach(nullptr);
}

TEST_F(Session, AnEditMadeBesideThePathIsStillJournaled)
{
    std::vector<catalogue::TextEntry*> all;
    for (const auto& entry : m_catalogue.Entries())
        all.push_back(entry.get());
    // ApplyTranslation works on the catalogue without the session, yet the journal hears the
    // catalogue and records the edit. Reverting the edit removes that entry again.
    m_catalogue.ApplyTranslation("Exit", "Raus", all);
    EXPECT_EQ(Pending(), (std::vector<std::string>{"DE Exit Raus"}));
    m_catalogue.RevertModification("DE", "Exit");
    EXPECT_TRUE(Pending().empty());
}

TEST_F(Session, AnEditLivesFromTypedToDeliveredOrBackToPending)
{
    const EditKey exit{"DE", "Exit"};
    EXPECT_EQ(m_session.StateOf(exit), EditState::None);
    // A draft is typed text that the session keeps without applying it.
    m_session.KeepDraft(exit, "Ausg");
    EXPECT_EQ(m_session.StateOf(exit), EditState::Typed);
    EXPECT_EQ(m_session.Draft(exit), std::optional<std::string>("Ausg"));
    EXPECT_TRUE(Pending().empty()); // typed text is not journaled

    Apply(EditSource::Pane, "Exit", "Ausgang");
    EXPECT_EQ(m_session.StateOf(exit), EditState::Pending);
    EXPECT_FALSE(m_session.Draft(exit)); // accepted: the draft is gone

    const catalogue::RevisionRecord record = m_catalogue.Revisions();
    // Beginning delivery marks this record's edits as going out. A failed end returns them to
    // pending and keeps their journal entries.
    m_session.BeginDelivery(record);
    EXPECT_EQ(m_session.StateOf(exit), EditState::DeliveryStarted);
    m_session.EndDelivery(catalogue::OutputWay::Save, record, false); // busy, failed, cancelled
    EXPECT_EQ(m_session.StateOf(exit), EditState::Pending);
    EXPECT_EQ(Pending(), (std::vector<std::string>{"DE Exit Ausgang"}));

    m_session.BeginDelivery(record);
    // A successful Save delivery moves the edit to Delivered and clears it from the journal.
    m_session.EndDelivery(catalogue::OutputWay::Save, record, true);
    EXPECT_EQ(m_session.StateOf(exit), EditState::Delivered);
    EXPECT_TRUE(Pending().empty());

    Apply(EditSource::Dialog, "Exit", "Verlassen"); // a new text is pending again
    EXPECT_EQ(m_session.StateOf(exit), EditState::Pending);
}

// Typed text is journaled as it is kept, so a kill loses none of it; at
// close the drafts become edits together (those whose symbols differ stay
// drafts) or go together.
TEST_F(Session, DraftsAreJournaledAndAcceptedOrLetGoTogether)
{
    // what the next start would read: the journal from the disk again
    const auto journaledDrafts = [this] {
        // Reopening reads the journal back from the disk instead of asking the session.
        EXPECT_EQ(m_desk.log.Open("/opt/app/", m_desk.state.Root()), journal::JournalState::Open);
        return m_desk.log.PendingDrafts();
    };
    m_session.KeepDraft({"DE", "Exit"}, "Ausg");
    // A second draft for the same key replaces the first without moving it in the journal's order.
    m_session.KeepDraft({"DE", "Exit"}, "Ausgang\n");
    m_session.KeepDraft({"DE", "Quit"}, "Raus");
    m_session.KeepDraft({"DE", "Open"}, "%s öffnen");
    m_session.KeepDraft({"DE", "Close"}, "\n");
    m_session.KeepDraft({"DE", "Nowhere"}, "Nirgends");
    // Keeping an empty draft removes the key's draft instead of storing an empty one.
    m_session.KeepDraft({"DE", "Quit"}, ""); // typed away again
    EXPECT_EQ(journaledDrafts(), (std::vector<journal::JournalEdit>{{"DE", "Exit", "Ausgang\n"},
                                                                    {"DE", "Open", "%s öffnen"},
                                                                    {"DE", "Close", "\n"},
                                                                    {"DE", "Nowhere", "Nirgends"}}));
    EXPECT_EQ(m_session.DraftCount(), 4u);

    // AcceptDrafts returns the drafts it refused. The %s in the German has no match in the English
    // Open, so that draft stays.
    EXPECT_EQ(m_session.AcceptDrafts(), (std::vector<EditKey>{{"DE", "Open"}}));
    // Exit's trailing line break does not reach the record. Close, whose draft is only a line
    // break, and Nowhere, which no string has, are dropped.
    EXPECT_EQ(m_catalogue.Revisions().at("DE"), (catalogue::LanguageRevisions{{"Exit", "Ausgang"}}));
    EXPECT_EQ(m_desk.recorder.told.back().source, EditSource::PaneDrafts);
    EXPECT_EQ(m_session.DraftCount(), 1u); // an empty text and a lost English go, a refused one stays
    EXPECT_EQ(journaledDrafts(), (std::vector<journal::JournalEdit>{{"DE", "Open", "%s öffnen"}}));
    EXPECT_EQ(Pending(), (std::vector<std::string>{"DE Exit Ausgang"}));

    // Dropping discards the remaining draft from memory and from the journal, but leaves the
    // accepted edit pending.
    m_session.DropDrafts();
    EXPECT_EQ(m_session.DraftCount(), 0u);
    EXPECT_TRUE(journaledDrafts().empty());
    EXPECT_EQ(Pending(), (std::vector<std::string>{"DE Exit Ausgang"}));
}

TEST_F(Session, AnEditListsTheDifferingTranslationsItReplacesElsewhere)
{
    struct Case {
        const char* english;
        const char* newText;
        const char* own;
        std::vector<std::pair<std::string, std::vector<std::size_t>>> replaced;
    };
    // Each case gives the English, the new text and the string's own current text. The result
    // lists each other differing translation with the files that hold it, so with own Schließen
    // only Zumachen in file 1 is listed. Exit exists once, so nothing else is replaced.
    const Case cases[] = {
        {"Close", "Schließen", "Schließen", {{"Zumachen", {1}}}},
        {"Close", "Zu", "Schließen", {{"Zumachen", {1}}}},
        {"Close", "Zu", "", {{"Schließen", {0, 2}}, {"Zumachen", {1}}}},
        {"Exit", "Raus", "Ende", {}},
        {"Open", "Öffnen", "", {}}, // nothing to replace: no translation yet
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::vector<std::size_t>>> found;
        for (const ReplacedText& text : m_session.AlsoReplaces(c.english, c.newText, c.own))
            found.emplace_back(text.text, text.files);
        EXPECT_EQ(found, c.replaced) << c.english << " → " << c.newText;
    }
    Apply(EditSource::Dialog, "Open", "Auf"); // a pending edit is replaced as well
    // A pending edit counts as the current text, so Open's Auf is now listed.
    ASSERT_EQ(m_session.AlsoReplaces("Open", "Öffnen", "").size(), 1u);
    EXPECT_EQ(m_session.AlsoReplaces("Open", "Öffnen", "")[0].text, "Auf");
}

TEST_F(Session, PendingEditsAreSuggestedFoundInTheConcordanceAndNotPreTranslatedOver)
{
    // Neither Open string has a DE element, so the pending edit is the only German for Open.
    Apply(EditSource::Pane, "Open", "Öffnen"); // no string has a DE element
    const catalogue::TextEntry* exit = nullptr;
    for (const auto& entry : m_catalogue.Entries())
        if (entry->english == "Exit")
            exit = entry.get();
    ASSERT_NE(exit, nullptr);

    // The suggester offers the pending text first.
    std::vector<memory::Suggestion> suggested = m_session.Suggester().Suggest("Open");
    ASSERT_FALSE(suggested.empty());
    EXPECT_EQ(suggested[0].text, "Öffnen");

    std::vector<ConcordanceHit> hits;
    // OPEN matches Open regardless of case, and the one hit names both strings that carry it, E
    // and F.
    ASSERT_TRUE(FindConcordance(m_catalogue, nullptr, "OPEN", 10, hits));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].text, "Öffnen");
    EXPECT_EQ(hits[0].origin, "E, F");

    FixedMemory memory(std::map<std::string, std::string>{{"Open", "Aufmachen"}});
    // Every English now has German, from its file or from the pending edit, so neither the
    // memory's Aufmachen nor the machine is used.
    const PreTranslation done = PreTranslate(m_session, memory, [](auto&, auto&, auto&) {
        ADD_FAILURE() << "nothing is left for the machine";
        return true;
    });
    ASSERT_TRUE(done.memoryRead);
    EXPECT_EQ(done.fromMemory + done.fromMachine, 0u);
    EXPECT_EQ(m_catalogue.Revisions().at("DE").at("Open"), "Öffnen");
}

// Machine translation fills, when asked, what the memory does not know; its
// edits carry their mark into the journal and through a restore until an
// edit of the translator's replaces them or they are taken back.
TEST(SessionMachine, PreTranslationMarksTheMachinesEditsAndTheJournalKeepsTheMark)
{
    Desk desk;
    // No string has French, so all four Englishes are open to pre-translation.
    desk.texts.LoadLanguage("FR"); // no string has French: every English is open
    FixedMemory memory(std::map<std::string, std::string>{{"Close", "Fermer"}}, "FR");
    std::vector<std::string> asked;
    const MachineProposals machine = [&asked](const std::vector<std::string>& english,
                                              std::vector<std::optional<std::string>>& proposals, std::string&) {
        const std::map<std::string, std::string> known{{"Exit", "Sortie"}, {"Quit", "Quitter"}, {"Close", "Clore"}};
        for (const std::string& text : english) {
            asked.push_back(text);
            const auto found = known.find(text);
            proposals.push_back(found == known.end() ? std::nullopt : std::optional<std::string>(found->second));
        }
        return true;
    };
    // The memory fills Close, and the machine is asked for the other three but fills only Exit and
    // Quit.
    const PreTranslation done = PreTranslate(desk.session, memory, machine);
    EXPECT_TRUE(done.memoryRead);
    EXPECT_EQ(done.fromMemory, 1u);
    EXPECT_EQ(done.fromMachine, 2u);
    EXPECT_EQ(asked, (std::vector<std::string>{"Exit", "Open", "Quit"})); // never over the memory's match
    // Only texts from the machine carry the mark; Open got no proposal and so no edit.
    EXPECT_TRUE(desk.session.IsMachineMade({"FR", "Exit"}));
    EXPECT_FALSE(desk.session.IsMachineMade({"FR", "Close"}));
    EXPECT_FALSE(desk.session.IsMachineMade({"FR", "Open"}));

    const std::vector<journal::JournalEdit> marked = {
        {"FR", "Close", "Fermer", false}, {"FR", "Exit", "Sortie", true}, {"FR", "Quit", "Quitter", true}};
    std::string bytes;
    ASSERT_TRUE(lingua::ReadWholeFile(desk.log.Path(), bytes));
    // The journal file on disk, once decoded, holds the mark with each edit.
    EXPECT_EQ(journal::PendingEdits(journal::DecodeJournal(bytes).entries), marked);

    // a restore in the next run brings the mark back with the edit
    Desk next;
    next.texts.LoadLanguage("FR");
    EditBatch restored;
    restored.source = EditSource::Restore;
    restored.journaled = true;
    for (const journal::JournalEdit& edit : marked)
        restored.edits.push_back({edit.languageCode, edit.english, edit.newText, edit.machineMade});
    // The restore in a fresh desk brings each edit's machine flag over from the journal.
    next.session.ApplyEdits(restored);
    EXPECT_TRUE(next.session.IsMachineMade({"FR", "Quit"}));
    EXPECT_FALSE(next.session.IsMachineMade({"FR", "Close"}));

    // the translator's own edit takes the mark away, in the journal as well
    desk.Apply(EditSource::Dialog, "Exit", "Sortie");
    // Even with the same text, the translator's Dialog edit cleared Exit's mark, and the revert
    // removes Quit's edit and mark altogether.
    desk.session.RevertEdits(EditSource::Revert, {{"FR", "Quit"}});
    EXPECT_FALSE(desk.session.IsMachineMade({"FR", "Exit"}));
    EXPECT_FALSE(desk.session.IsMachineMade({"FR", "Quit"}));
    EXPECT_EQ(desk.log.PendingEdits(),
              (std::vector<journal::JournalEdit>{{"FR", "Close", "Fermer", false}, {"FR", "Exit", "Sortie", false}}));
}

TEST(SessionMachine, AFailingEngineIsANoticeAndAFailingMemoryLeavesTheMachineUnasked)
{
    Desk desk;
    desk.texts.LoadLanguage("FR");
    FixedMemory memory(std::map<std::string, std::string>{{"Close", "Fermer"}}, "FR");
    // The engine reports failure with a notice, which PreTranslate passes on in machineNotice.
    const PreTranslation failed = PreTranslate(desk.session, memory, [](auto&, auto&, std::string& notice) {
        notice = "the engine ended";
        return false;
    });
    EXPECT_EQ(failed.machineNotice, "the engine ended");
    EXPECT_EQ(failed.fromMemory, 1u); // what the memory gave stays
    EXPECT_EQ(failed.fromMachine, 0u);

    Desk other;
    other.texts.LoadLanguage("FR");
    // With the memory failing, pre-translation stops before asking the machine and records
    // nothing.
    memory.Fail();
    bool asked = false;
    const PreTranslation unread = PreTranslate(other.session, memory, [&asked](auto&, auto&, auto&) {
        asked = true;
        return true;
    });
    EXPECT_FALSE(unread.memoryRead);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(other.texts.Revisions().empty());
}

// The English record follows the one path: an edit settles a flag, only
// Save's delivery writes it, and a confirmation is told like an edit.
TEST(EnglishOnThePathTest, EditsSaveAndConfirmationReachTheRecord)
{
    ScratchFolder installation, state;
    // Builds a catalogue of one file, app.xml, with two strings whose English is given and whose
    // German is loaded.
    const auto catalogueOf = [](const char* first, const char* second) {
        auto texts = std::make_unique<catalogue::CTextCatalogue>();
        auto file = std::make_unique<lingua::LanguageFileRecords>();
        EXPECT_TRUE(file->ReadBytes(std::string("<R><A><EN>") + first + "</EN><DE>Eins</DE></A><B><EN>" + second +
                                    "</EN><DE>Zwei</DE></B></R>"));
        texts->AddFile(std::move(file), "app.xml");
        texts->LoadLanguage("DE");
        return texts;
    };
    const std::string folder = state.Root() + "/english";
    {
        auto found = catalogueOf("One", "Two");
        english::EnglishTracker baseline;
        // The first Open on the empty folder takes One and Two as the installation's English.
        ASSERT_TRUE(baseline.Open(installation.Root(), folder, *found));
    }
    const auto reopened = [&](const catalogue::CTextCatalogue& texts) {
        english::EnglishTracker tracker;
        EXPECT_TRUE(tracker.Open(installation.Root(), folder, texts));
        return tracker.ChangedCount();
    };

    auto texts = catalogueOf("One thing", "Two things");
    catalogue::QualityContext quality;
    english::EnglishTracker tracker;
    ASSERT_TRUE(tracker.Open(installation.Root(), folder, *texts));
    // Both English texts differ from what the tracker holds.
    ASSERT_EQ(tracker.ChangedCount(), 2u);
    EditSession session(*texts, quality);
    session.SetEnglishTracker(&tracker);
    Recorder recorder;
    session.AddObserver(&recorder);

    EditBatch batch;
    batch.edits.push_back({"", "One thing", "Ein Ding"});
    ASSERT_EQ(session.ApplyEdits(batch).done.size(), 1u);
    // Editing One thing settles its changed flag in the tracker at once.
    EXPECT_EQ(tracker.ChangedCount(), 1u);
    // An export leaves the stored English as it was, so a fresh tracker still counts two changes.
    texts->MarkWentOut(catalogue::OutputWay::ExportToFile, texts->Revisions());
    EXPECT_EQ(reopened(*texts), 2u) << "an export leaves the installation as it was";
    // Only a Save delivery writes the settled flag, so a fresh tracker now counts one.
    texts->MarkWentOut(catalogue::OutputWay::Save, texts->Revisions());
    EXPECT_EQ(reopened(*texts), 1u);

    // Confirming settles the other flag without editing any text. It is reported as a done DE key
    // with source Confirm, and a fresh tracker then counts no change.
    const EditOutcome confirmed = session.ConfirmEnglish("Two things");
    EXPECT_EQ(confirmed.done, (std::vector<EditKey>{{"DE", "Two things"}}));
    ASSERT_FALSE(recorder.told.empty());
    EXPECT_EQ(recorder.told.back().source, EditSource::Confirm);
    EXPECT_EQ(reopened(*texts), 0u);
    EXPECT_EQ(session.ConfirmEnglish("Two things").missed.size(), 1u) << "nothing left to confirm";
    EXPECT_TRUE(texts->Revisions().at("DE").count("Two things") == 0) << "a confirmation edits no text";
    // The recorder is destroyed before the session, so it is removed from the observers first.
    session.RemoveObserver(&recorder);
}

} // namespace

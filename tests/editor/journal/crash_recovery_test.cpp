// A run with edits is killed (SIGKILL) after each of its steps; the next
// start must offer exactly the edits that had not gone out, and restoring
// them must give the revision document the killed run would have delivered
// for them.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/journal/EditJournal.h"
#include "editor/journal/Recovery.h"
#include "editor/output/RevisionDocument.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::catalogue;
using namespace lingua::editor::journal;

namespace {

// One file of three strings; S2 has no TC element, so Close has no TC text once TC is loaded.
const char* const kFile =
    "<Strings>"
    "<S1><EN>Open</EN><JPN>開く</JPN><TC>開啟</TC></S1>"
    "<S2><EN>Close</EN><JPN>閉じる</JPN></S2>"
    "<S3><EN>Save %s</EN><JPN>%s を保存</JPN><TC>儲存 %s</TC></S3>"
    "</Strings>";
// Every journal here is opened for this installation, so a later Open in the same state folder
// finds the earlier run's journal.
const char* const kInstallation = "/opt/crash-test/";

// The killed run and the next start build their catalogues this way, so both see the same strings
// with JPN shown.
void Load(CTextCatalogue& catalogue)
{
    auto file = std::make_unique<lingua::LanguageFileRecords>();
    file->ReadBytes(kFile);
    catalogue.AddFile(std::move(file));
    catalogue.LoadLanguage("JPN");
}

std::vector<TextEntry*> Entries(const CTextCatalogue& catalogue)
{
    std::vector<TextEntry*> all;
    for (const auto& entry : catalogue.Entries())
        all.push_back(entry.get());
    return all;
}

// One scripted action and the edits the journal must offer if the run is killed right after it;
// delivered receives what the action sent out, if anything.
struct Step {
    std::function<void(CTextCatalogue&, RevisionRecord& delivered)> action;
    std::vector<JournalEdit> pendingAfter;
};

void Edit(CTextCatalogue& catalogue, const std::string& english, const std::string& text)
{
    catalogue.ApplyTranslation(english, text, Entries(catalogue));
}

const std::vector<Step>& Script()
{
    // Steps in order: edit Open, edit Close, revert Close so it drops from pending, load TC and
    // edit Open there, Save all so nothing stays pending, edit Save %s in TC, load JPN and edit
    // Open again; pending edits stay in the order they were made.
    static const std::vector<Step> steps = {
        {[](CTextCatalogue& c, RevisionRecord&) { Edit(c, "Open", "ひらく"); }, {{"JPN", "Open", "ひらく"}}},
        {[](CTextCatalogue& c, RevisionRecord&) { Edit(c, "Close", "とじる"); },
         {{"JPN", "Open", "ひらく"}, {"JPN", "Close", "とじる"}}},
        {[](CTextCatalogue& c, RevisionRecord&) { c.RevertModification("JPN", "Close"); }, {{"JPN", "Open", "ひらく"}}},
        {[](CTextCatalogue& c, RevisionRecord&) {
             c.LoadLanguage("TC");
             Edit(c, "Open", "打開");
         },
         {{"JPN", "Open", "ひらく"}, {"TC", "Open", "打開"}}},
        {[](CTextCatalogue& c, RevisionRecord& delivered) {
             // The record is copied before MarkWentOut so later steps can tell what went out from
             // what was edited afterwards.
             delivered = c.Revisions();
             c.MarkWentOut(OutputWay::Save, delivered);
         },
         {}},
        {[](CTextCatalogue& c, RevisionRecord&) { Edit(c, "Save %s", "存 %s"); }, {{"TC", "Save %s", "存 %s"}}},
        {[](CTextCatalogue& c, RevisionRecord&) {
             c.LoadLanguage("JPN");
             Edit(c, "Open", "開ける");
         },
         {{"TC", "Save %s", "存 %s"}, {"JPN", "Open", "開ける"}}},
    };
    return steps;
}

// The record without what went out unchanged: what a restart must bring back.
RevisionRecord Undelivered(const RevisionRecord& record, const RevisionRecord& delivered)
{
    RevisionRecord left;
    // Keeps an edit unless its language delivered the same English with the same text; after the
    // last step JPN Open is kept because 開ける differs from the delivered ひらく, and TC Save %s
    // because it never went out.
    for (const auto& [code, texts] : record) {
        for (const auto& [english, text] : texts) {
            const auto language = delivered.find(code);
            if (language == delivered.end() || language->second.count(english) == 0 ||
                language->second.at(english) != text)
                left[code][english] = text;
        }
    }
    return left;
}

// Loops because write may take fewer bytes than asked; zero or an error is failure.
bool WriteAll(int handle, const std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = write(handle, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Fails on end of stream or error, so a child that died early fails an assertion instead of
// leaving the parent waiting.
bool ReadExactly(int handle, std::string& bytes, std::size_t count)
{
    bytes.resize(count);
    for (std::size_t done = 0; done < count;) {
        const ssize_t got = read(handle, &bytes[done], count - done);
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// The killed run: after each step it reports the document of its undelivered
// edits and waits to be told to go on (or to be killed).
[[noreturn]] void RunEdits(const std::string& stateFolder, int report, int proceed)
{
    // Runs only in the forked child and ends with _exit, so the child's copy of the test runner
    // never goes on.
    CTextCatalogue catalogue;
    Load(catalogue);
    CEditJournal journal;
    if (journal.Open(kInstallation, stateFolder) != JournalState::Open)
        _exit(3);
    journal.Attach(&catalogue);
    RevisionRecord delivered;
    for (const Step& step : Script()) {
        step.action(catalogue, delivered);
        // This document is what the next start must rebuild after restoring.
        const std::string document =
            lingua::editor::output::BuildRevisionDocument(Undelivered(catalogue.Revisions(), delivered));
        // Each report is the length as four bytes in host order, then the document; the parent
        // reads it the same way, being the same program on the same machine.
        const std::uint32_t length = static_cast<std::uint32_t>(document.size());
        char go = 0;
        // After reporting, the child blocks until the parent sends one byte, so the parent can
        // kill it exactly between two steps.
        if (!WriteAll(report, std::string(reinterpret_cast<const char*>(&length), sizeof length) + document) ||
            read(proceed, &go, 1) != 1)
            _exit(4);
    }
    _exit(0);
}

TEST(CrashRecoveryTest, AfterAKillTheNextStartOffersExactlyTheUndeliveredEditsAndRestoresThem)
{
    // killAfter 0 kills after the first step and the last value after the seventh, so each step is
    // tried as the last one to finish.
    for (std::size_t killAfter = 0; killAfter < Script().size(); ++killAfter) {
        SCOPED_TRACE("killed after step " + std::to_string(killAfter + 1));
        ScratchFolder state;
        int report[2];
        int proceed[2];
        ASSERT_EQ(pipe(report), 0);
        ASSERT_EQ(pipe(proceed), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each side closes the pipe ends it does not use, so the parent sees end of stream
            // once the child is gone.
            close(report[0]);
            close(proceed[1]);
            RunEdits(state.Root(), report[1], proceed[0]);
        }
        close(report[1]);
        close(proceed[0]);
        std::string documentBeforeKill;
        // Only the document reported just before the kill is kept; the child is let go on after
        // every step but that last.
        for (std::size_t step = 0; step <= killAfter; ++step) {
            std::string length;
            ASSERT_TRUE(ReadExactly(report[0], length, sizeof(std::uint32_t)));
            std::uint32_t size = 0;
            std::memcpy(&size, length.data(), sizeof size);
            ASSERT_TRUE(ReadExactly(report[0], documentBeforeKill, size));
            if (step < killAfter) {
                ASSERT_EQ(write(proceed[1], "g", 1), 1);
            }
        }
        // SIGKILL gives the journal no chance to close; waitpid confirms the child died of it and
        // not by an _exit.
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        close(report[0]);
        close(proceed[1]);

        // The next start.
        std::vector<JournalEdit> offered;
        {
            CTextCatalogue catalogue;
            Load(catalogue);
            CEditJournal journal;
            ASSERT_EQ(journal.Open(kInstallation, state.Root()), JournalState::Open);
            journal.Attach(&catalogue);
            offered = journal.PendingEdits();
            // The offered edits must equal the script's expectation for that step, nothing lost or
            // repeated.
            EXPECT_EQ(offered, Script()[killAfter].pendingAfter);
            const RestoreResult restored = RestoreFromJournal(journal, catalogue, offered);
            EXPECT_TRUE(restored.refused.empty());
            // Restoring must rebuild exactly the document the killed run reported for its
            // undelivered edits.
            EXPECT_EQ(lingua::editor::output::BuildRevisionDocument(catalogue.Revisions()), documentBeforeKill);
        }
        // Ended again before anything went out: the restored edits are
        // offered once more, each once.
        CEditJournal again;
        ASSERT_EQ(again.Open(kInstallation, state.Root()), JournalState::Open);
        // The restored edits stay pending in the journal, so a second end before delivery offers
        // them again.
        EXPECT_EQ(again.PendingEdits(), offered);
    }
}

// Restore chosen, killed at any moment: the next start offers either every
// edit offered before (the choice never landed) or exactly the chosen ones,
// never fewer.
TEST(CrashRecoveryTest, RestoreKilledAtAnyMomentLosesNoRestoredEdit)
{
    // Many edits make the restore take long enough for the kills below to fall at different
    // moments.
    constexpr int kEdits = 3000;
    std::string file = "<Strings>";
    std::vector<JournalEdit> offered;
    std::vector<JournalEdit> chosen;
    for (int k = 0; k < kEdits; ++k) {
        const std::string english = "Text " + std::to_string(k);
        file += "<S" + std::to_string(k) + "><EN>" + english + "</EN><JPN>old</JPN></S" + std::to_string(k) + ">";
        offered.push_back({"JPN", english, "new " + std::to_string(k)});
        // Every k divisible by 3 is left out, so chosen holds two of every three edits, 2000 in
        // all.
        if (k % 3 != 0)
            chosen.push_back(offered.back());
    }
    file += "</Strings>";
    const auto load = [&file](CTextCatalogue& catalogue) {
        auto records = std::make_unique<lingua::LanguageFileRecords>();
        records->ReadBytes(file);
        catalogue.AddFile(std::move(records));
        catalogue.LoadLanguage("JPN");
    };
    // The delays move the kill across the restore; -1 lets the child finish and exit on its own.
    for (const int delayMicroseconds : {0, 300, 1000, 3000, 10000, 30000, 100000, -1}) {
        SCOPED_TRACE("killed after " + std::to_string(delayMicroseconds) + " µs");
        ScratchFolder state;
        {
            CEditJournal journal;
            ASSERT_EQ(journal.Open(kInstallation, state.Root()), JournalState::Open);
            std::string bytes;
            // The offered edits are written straight into the journal file as encoded Edit
            // entries, so they stand pending without a catalogue.
            for (const JournalEdit& edit : offered)
                bytes +=
                    EncodeEntry({JournalKind::Edit, 1, edit.languageCode, edit.english, edit.newText, {}, false, {}});
            std::ofstream(journal.Path(), std::ios::app | std::ios::binary) << bytes;
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CTextCatalogue catalogue;
            load(catalogue);
            CEditJournal journal;
            if (journal.Open(kInstallation, state.Root()) != JournalState::Open)
                _exit(3);
            journal.Attach(&catalogue);
            const RestoreResult result = RestoreFromJournal(journal, catalogue, chosen);
            // The exit status tells the parent whether every chosen edit was restored.
            _exit(result.restored.size() == chosen.size() ? 0 : 4);
        }
        int status = 0;
        if (delayMicroseconds >= 0) {
            usleep(static_cast<useconds_t>(delayMicroseconds));
            kill(child, SIGKILL);
        }
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (delayMicroseconds < 0)
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        CEditJournal again;
        ASSERT_EQ(again.Open(kInstallation, state.Root()), JournalState::Open);
        const std::vector<JournalEdit> pending = again.PendingEdits();
        // Wherever the kill fell, the journal offers either the whole earlier set or exactly the
        // chosen set, never a mix.
        EXPECT_TRUE(pending == offered || pending == chosen) << pending.size() << " offered";
        if (delayMicroseconds < 0)
            EXPECT_EQ(pending, chosen);
    }
}

TEST(CrashRecoveryTest, AnEditThatNoLongerFitsTheInstallationIsNotRestored)
{
    CTextCatalogue catalogue;
    Load(catalogue);
    // Gone is not in the catalogue and the Save %s text drops the %s of its English, so both are
    // refused; only Open fits and is restored.
    const RestoreResult result = RestoreEdits(catalogue, {{"JPN", "Gone", "x"},
                                                          {"JPN", "Save %s", "保存"}, // lost its %s
                                                          {"JPN", "Open", "ひらく"}});
    EXPECT_EQ(result.restored, (std::vector<JournalEdit>{{"JPN", "Open", "ひらく"}}));
    EXPECT_EQ(result.refused, (std::vector<JournalEdit>{{"JPN", "Gone", "x"}, {"JPN", "Save %s", "保存"}}));
    EXPECT_EQ(catalogue.Revisions(), (RevisionRecord{{"JPN", {{"Open", "ひらく"}}}}));
}

// The editor pane's drafts of a killed run are offered beside its edits:
// the chosen ones come back as drafts (never as edits), the others go.
TEST(CrashRecoveryTest, TheDraftsOfAKilledRunComeBackAsDraftsWhenChosen)
{
    ScratchFolder state;
    {
        CEditJournal killed; // ends without a word, as a killed run does
        ASSERT_EQ(killed.Open(kInstallation, state.Root()), JournalState::Open);
        // One edit and two drafts are journaled.
        ASSERT_TRUE(killed.RecordEdit("JPN", "Open", "ひらく"));
        ASSERT_TRUE(killed.RecordDrafts({{"JPN", "Close", "とじ"}, {"TC", "Open", "開"}}));
    }
    {
        CTextCatalogue catalogue;
        Load(catalogue);
        CEditJournal journal;
        ASSERT_EQ(journal.Open(kInstallation, state.Root()), JournalState::Open);
        EXPECT_EQ(journal.PendingDrafts(), (std::vector<JournalEdit>{{"JPN", "Close", "とじ"}, {"TC", "Open", "開"}}));
        journal.Attach(&catalogue);
        // Every pending edit is restored but only the TC draft is chosen; the JPN draft is
        // dropped, and drafts never become revisions.
        const RestoreResult result =
            RestoreFromJournal(journal, catalogue, journal.PendingEdits(), {}, {{"TC", "Open", "開"}});
        EXPECT_EQ(result.drafts, (std::vector<JournalEdit>{{"TC", "Open", "開"}}));
        EXPECT_EQ(catalogue.Revisions(), (RevisionRecord{{"JPN", {{"Open", "ひらく"}}}}));
    }
    // The next start still offers the chosen draft and the restored edit, since neither went out.
    CEditJournal next;
    ASSERT_EQ(next.Open(kInstallation, state.Root()), JournalState::Open);
    EXPECT_EQ(next.PendingDrafts(), (std::vector<JournalEdit>{{"TC", "Open", "開"}}));
    EXPECT_EQ(next.PendingEdits(), (std::vector<JournalEdit>{{"JPN", "Open", "ひらく"}}));
}

} // namespace

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/journal/EditJournal.h"
#include "tests/support/ScratchFolder.h"

using lingua::LanguageFileRecords;
using namespace lingua::editor::catalogue;
using namespace lingua::editor::journal;

namespace {

const char* const kFile =
    "<Strings>"
    "<S1><EN>Open</EN><JPN>開く</JPN></S1>"
    "<S2><EN>Open</EN><JPN>オープン</JPN></S2>"
    "<S3><EN>Close</EN><JPN>閉じる</JPN></S3>"
    "<S4><EN>Save</EN></S4>"
    "</Strings>";

void Load(CTextCatalogue& catalogue, const std::string& code = "JPN")
{
    auto file = std::make_unique<LanguageFileRecords>();
    ASSERT_TRUE(file->ReadBytes(kFile));
    catalogue.AddFile(std::move(file));
    catalogue.LoadLanguage(code);
}

std::vector<TextEntry*> Entries(const CTextCatalogue& catalogue)
{
    std::vector<TextEntry*> all;
    for (const auto& entry : catalogue.Entries())
        all.push_back(entry.get());
    return all;
}

TEST(EditJournalTest, EditsAndRevertsOfTheCatalogueAreReplayedAfterAReopen)
{
    ScratchFolder state;
    {
        CTextCatalogue catalogue;
        Load(catalogue);
        CEditJournal journal;
        ASSERT_EQ(journal.Open("/opt/app/", state.Root()), JournalState::Open);
        journal.Attach(&catalogue);
        catalogue.ApplyTranslation("Open", "ひらく", Entries(catalogue));
        catalogue.ApplyTranslation("Close", "とじる", Entries(catalogue));
        catalogue.ApplyTranslation("Save", "保存", Entries(catalogue)); // no JPN element: still recorded
        ASSERT_TRUE(catalogue.RevertModification("JPN", "Close"));
        catalogue.ApplyTranslation("Open", "開ける", Entries(catalogue));
    }
    CEditJournal reopened;
    ASSERT_EQ(reopened.Open("/opt/app/", state.Root()), JournalState::Open);
    EXPECT_EQ(reopened.PendingEdits(), (std::vector<JournalEdit>{{"JPN", "Save", "保存"}, {"JPN", "Open", "開ける"}}));
    EXPECT_FALSE(reopened.DroppedTornTail());

    // Another installation has a journal of its own.
    CEditJournal other;
    ASSERT_EQ(other.Open("/opt/other/", state.Root()), JournalState::Open);
    EXPECT_TRUE(other.PendingEdits().empty());
    EXPECT_NE(other.Path(), reopened.Path());
}

TEST(EditJournalTest, ASecondOpenerOfTheSameInstallationIsToldAndWritesNothing)
{
    ScratchFolder state;
    CEditJournal first;
    ASSERT_EQ(first.Open("/opt/app/", state.Root()), JournalState::Open);
    first.RecordEdit("JPN", "Open", "a");
    CEditJournal second;
    EXPECT_EQ(second.Open("/opt/app/", state.Root()), JournalState::HeldByAnother);
    second.RecordEdit("JPN", "Open", "b");
    first.RecordEdit("JPN", "Close", "c");
    EXPECT_EQ(DecodeJournal(ReadBytes(first.Path())).entries.size(), 3u); // folder, a, c
}

TEST(EditJournalTest, ATornTailIsCutOffSoLaterEntriesStayReadable)
{
    ScratchFolder state;
    std::string path;
    {
        CEditJournal journal;
        ASSERT_EQ(journal.Open("/opt/app/", state.Root()), JournalState::Open);
        journal.RecordEdit("JPN", "Open", "a");
        path = journal.Path();
    }
    const std::string torn = EncodeEntry({JournalKind::Edit, 1, "JPN", "Close", "b", {}, false, {}});
    std::ofstream(path, std::ios::app | std::ios::binary) << torn.substr(0, torn.size() / 2);
    {
        CEditJournal journal;
        ASSERT_EQ(journal.Open("/opt/app/", state.Root()), JournalState::Open);
        EXPECT_TRUE(journal.DroppedTornTail());
        EXPECT_EQ(journal.PendingEdits(), (std::vector<JournalEdit>{{"JPN", "Open", "a"}}));
        journal.RecordEdit("JPN", "Save", "c");
    }
    CEditJournal journal;
    ASSERT_EQ(journal.Open("/opt/app/", state.Root()), JournalState::Open);
    EXPECT_FALSE(journal.DroppedTornTail());
    EXPECT_EQ(journal.PendingEdits(), (std::vector<JournalEdit>{{"JPN", "Open", "a"}, {"JPN", "Save", "c"}}));
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A write that fails half way (here: the file may grow no further) leaves no
// half entry behind, is reported once, and the journal stays readable.
TEST(EditJournalTest, AFailedAppendIsCutBackAndReportedOnce)
{
    ScratchFolder state;
    std::string path;
    {
        CEditJournal journal;
        ASSERT_EQ(journal.Open("/opt/app/", state.Root()), JournalState::Open);
        journal.RecordEdit("JPN", "Open", "a");
        path = journal.Path();
    }
    const std::string before = ReadBytes(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        CEditJournal journal;
        if (journal.Open("/opt/app/", state.Root()) != JournalState::Open)
            _exit(2);
        const rlimit limit{static_cast<rlim_t>(before.size() + 20), static_cast<rlim_t>(before.size() + 20)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(3);
        journal.RecordEdit("JPN", "Close", std::string(200, 'x'));
        const bool toldFirst = journal.TakeNewFailure();
        journal.RecordEdit("JPN", "Save", std::string(200, 'y'));
        const bool toldAgain = journal.TakeNewFailure();
        _exit(toldFirst && !toldAgain && !journal.Failure() ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(path), before);
    CEditJournal journal;
    ASSERT_EQ(journal.Open("/opt/app/", state.Root()), JournalState::Open);
    EXPECT_FALSE(journal.DroppedTornTail());
    EXPECT_EQ(journal.PendingEdits(), (std::vector<JournalEdit>{{"JPN", "Open", "a"}}));
}

TEST(EditJournalTest, AFolderThatCannotHoldTheJournalLeavesItUnavailable)
{
    ScratchFolder state;
    const std::string blocker = state.Write("file", "not a folder");
    CEditJournal journal;
    EXPECT_EQ(journal.Open("/opt/app/", blocker + "/journals"), JournalState::Unavailable);
    EXPECT_FALSE(journal.Failure());
    journal.RecordEdit("JPN", "Open", "a"); // nowhere to go, no crash
    EXPECT_TRUE(journal.PendingEdits().empty());
}

TEST(EditJournalTest, ADeliveryCarriesEachEditWithWhatTheInstallationHeldBefore)
{
    ScratchFolder state;
    CTextCatalogue catalogue;
    Load(catalogue);
    CEditJournal journal;
    ASSERT_EQ(journal.Open("/opt/app/", state.Root()), JournalState::Open);
    journal.Attach(&catalogue);
    // Only S1 is among the candidates: S2 keeps its text in memory, but the
    // delivery changes it on disk too.
    catalogue.ApplyTranslation("Open", "ひらく", {catalogue.Entries()[0].get()});
    catalogue.ApplyTranslation("Save", "保存", Entries(catalogue));
    catalogue.ApplyTranslation("Close", "とじる", Entries(catalogue));

    const std::vector<SentEdit> sent = journal.SentEditsOf(catalogue, catalogue.Revisions(), OutputWay::Save);
    EXPECT_EQ(sent, (std::vector<SentEdit>{{"JPN", "Close", "とじる", {"閉じる"}, false},
                                           {"JPN", "Open", "ひらく", {"開く", "オープン"}, false},
                                           {"JPN", "Save", "保存", {}, true}}));
    catalogue.MarkWentOut(OutputWay::Save, catalogue.Revisions());
    EXPECT_TRUE(journal.PendingEdits().empty());
    ASSERT_EQ(journal.History().size(), 1u);
    EXPECT_EQ(journal.History()[0].edits, sent);

    // A second Save of the run: what the first delivered unchanged is left
    // out, a changed edit had the first Save's text before it.
    catalogue.ApplyTranslation("Close", "閉", Entries(catalogue));
    EXPECT_EQ(journal.SentEditsOf(catalogue, catalogue.Revisions(), OutputWay::Save),
              (std::vector<SentEdit>{{"JPN", "Close", "閉", {"とじる"}, false}}));
    // An export goes elsewhere: every edit, with the texts from before the run.
    EXPECT_EQ(journal.SentEditsOf(catalogue, catalogue.Revisions(), OutputWay::ExportToFile).size(), 3u);
    EXPECT_EQ(journal.History().size(), 1u);
}

TEST(EditJournalTest, RestoringAnEditInAnotherLanguageRecordsItAsIfTyped)
{
    CTextCatalogue catalogue;
    Load(catalogue, "TC");
    EXPECT_TRUE(catalogue.RestoreModification("JPN", "Open", "ひらく"));
    EXPECT_FALSE(catalogue.RestoreModification("JPN", "Gone", "x"));
    EXPECT_EQ(catalogue.Revisions(), (RevisionRecord{{"JPN", {{"Open", "ひらく"}}}}));
    EXPECT_TRUE(catalogue.Entries()[0]->translation.empty()); // TC is shown, not JPN
    catalogue.LoadLanguage("JPN");
    EXPECT_EQ(catalogue.Entries()[0]->translation, "ひらく");
    EXPECT_EQ(catalogue.Entries()[1]->translation, "ひらく");
}

} // namespace

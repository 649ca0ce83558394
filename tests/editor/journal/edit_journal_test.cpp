#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/journal/EditJournal.h"
#include "tests/support/OtherUser.h"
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
    EXPECT_TRUE(reopened.Damaged().empty());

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

// A damaged entry is passed over and named, but the file keeps its bytes
// until the translator has chosen: what follows is appended after it and
// read past it. Settling rewrites the file without it.
TEST(EditJournalTest, DamageStaysInTheFileUntilSettledAndLaterEntriesAreReadPastIt)
{
    ScratchFolder state;
    std::string path;
    {
        CEditJournal journal;
        ASSERT_EQ(journal.Open("/opt/app/", state.Root()), JournalState::Open);
        journal.RecordEdit("JPN", "Open", std::string(1200, 'a'));
        journal.RecordEdit("JPN", "Close", "b");
        journal.RecordEdit("JPN", "Save", "c");
        path = journal.Path();
    }
    std::string bytes = ReadBytes(path);
    bytes[bytes.find(std::string(1200, 'a')) + 600] = 'X'; // the long edit's checksum breaks
    const std::string torn = EncodeEntry({JournalKind::Edit, 1, "JPN", "Exit", "d", {}, false, {}});
    bytes += torn.substr(0, torn.size() / 2); // and a crash cut the last one
    std::ofstream(path, std::ios::trunc | std::ios::binary) << bytes;
    {
        CEditJournal journal;
        ASSERT_EQ(journal.Open("/opt/app/", state.Root()), JournalState::Open);
        ASSERT_EQ(journal.Damaged().size(), 2u);
        EXPECT_EQ(journal.Damaged()[0].entryNumber, 2u);
        EXPECT_EQ(journal.Damaged()[1].entryNumber, 4u);
        EXPECT_EQ(journal.PendingEdits(), (std::vector<JournalEdit>{{"JPN", "Close", "b"}, {"JPN", "Save", "c"}}));
        journal.RecordEdit("JPN", "Help", "e");
    }
    EXPECT_EQ(ReadBytes(path).substr(0, bytes.size()), bytes); // nothing cut
    {
        CEditJournal journal;
        ASSERT_EQ(journal.Open("/opt/app/", state.Root()), JournalState::Open);
        EXPECT_EQ(journal.Damaged().size(), 2u);
        EXPECT_EQ(journal.PendingEdits(),
                  (std::vector<JournalEdit>{{"JPN", "Close", "b"}, {"JPN", "Save", "c"}, {"JPN", "Help", "e"}}));
        ASSERT_TRUE(journal.Settle());
        EXPECT_TRUE(journal.Damaged().empty());
        journal.RecordEdit("JPN", "Quit", "f");
    }
    CEditJournal journal;
    ASSERT_EQ(journal.Open("/opt/app/", state.Root()), JournalState::Open);
    EXPECT_TRUE(journal.Damaged().empty());
    EXPECT_EQ(journal.PendingEdits(),
              (std::vector<JournalEdit>{
                  {"JPN", "Close", "b"}, {"JPN", "Save", "c"}, {"JPN", "Help", "e"}, {"JPN", "Quit", "f"}}));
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
        const bool written = journal.RecordEdit("JPN", "Close", std::string(200, 'x'));
        const bool toldFirst = journal.TakeNewFailure();
        journal.RecordEdit("JPN", "Save", std::string(200, 'y'));
        const bool toldAgain = journal.TakeNewFailure();
        // What is not on the disk is not kept as if it were.
        const bool keptOnlyWhatIsOnDisk = journal.PendingEdits() == std::vector<JournalEdit>{{"JPN", "Open", "a"}};
        _exit(!written && toldFirst && !toldAgain && !journal.Failure() && keptOnlyWhatIsOnDisk ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(path), before);
    CEditJournal journal;
    ASSERT_EQ(journal.Open("/opt/app/", state.Root()), JournalState::Open);
    EXPECT_TRUE(journal.Damaged().empty());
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

// A long text (several times a header's size) and a Report read back as the
// next start reads them: the edit is delivered, the history names Report.
TEST(EditJournalTest, ALongEditDeliveredByReportReadsBackAsDelivered)
{
    ScratchFolder state;
    const std::string longText = std::string(1500, 'l') + "\n" + std::string(500, 'm');
    std::vector<SentEdit> sent;
    {
        CTextCatalogue catalogue;
        Load(catalogue);
        CEditJournal journal;
        ASSERT_EQ(journal.Open("/opt/app/", state.Root()), JournalState::Open);
        journal.Attach(&catalogue);
        catalogue.ApplyTranslation("Open", longText, Entries(catalogue));
        catalogue.ApplyTranslation("Close", "とじる", Entries(catalogue));
        RevisionRecord reported = catalogue.Revisions();
        reported["JPN"].erase("Close"); // refused, say: only Open went out
        sent = journal.SentEditsOf(catalogue, reported, OutputWay::Report);
        catalogue.MarkWentOut(OutputWay::Report, reported);
    }
    CEditJournal journal;
    ASSERT_EQ(journal.Open("/opt/app/", state.Root()), JournalState::Open);
    EXPECT_TRUE(journal.Damaged().empty());
    EXPECT_EQ(journal.PendingEdits(), (std::vector<JournalEdit>{{"JPN", "Close", "とじる"}}));
    ASSERT_EQ(journal.History().size(), 1u);
    EXPECT_EQ(journal.History()[0].way, OutputWay::Report);
    EXPECT_EQ(journal.History()[0].edits, sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].newText, longText);
}

// The journal belongs to the installation, not to the name it was reached by.
TEST(EditJournalTest, AnInstallationReachedThroughALinkHasTheSameJournal)
{
    ScratchFolder state;
    ScratchFolder place;
    const std::string real = place.Root() + "/app";
    ASSERT_EQ(mkdir(real.c_str(), 0755), 0);
    ASSERT_EQ(symlink(real.c_str(), (place.Root() + "/link").c_str()), 0);
    std::string key;
    {
        CEditJournal journal;
        ASSERT_EQ(journal.Open(real + "/", state.Root()), JournalState::Open);
        journal.RecordEdit("JPN", "Open", "a");
        key = journal.Key();
    }
    for (const std::string& name : {place.Root() + "/link/", place.Root() + "/link", place.Root() + "/link/../app/"}) {
        CEditJournal journal;
        ASSERT_EQ(journal.Open(name, state.Root()), JournalState::Open) << name;
        EXPECT_EQ(journal.Key(), key) << name;
        EXPECT_EQ(journal.PendingEdits(), (std::vector<JournalEdit>{{"JPN", "Open", "a"}})) << name;
    }
}

// A journal file of another user in the user's own journals folder (only
// root can put one there) is refused: its edits are never offered.
TEST(EditJournalTest, AJournalOfAnotherUserIsRefused)
{
    const std::optional<OtherUser> other = UnprivilegedUser();
    if (geteuid() != 0 || !other)
        GTEST_SKIP() << "only root can make a file another user's; run as root, this test plays both users";
    ScratchFolder state;
    ASSERT_EQ(chmod(state.Root().c_str(), 0755), 0);
    const struct {
        const char* what;
        uid_t fileOwner;
        bool actAsOther; // the folder is then the other user's
    } cases[] = {
        {"root meets a journal of another user", other->uid, false},
        {"a user meets a journal of root's", 0, true},
    };
    int n = 0;
    for (const auto& test : cases) {
        const std::string folder = state.Root() + "/journals" + std::to_string(++n);
        std::string path;
        {
            CEditJournal planted;
            ASSERT_EQ(planted.Open("/opt/app/", folder), JournalState::Open);
            planted.RecordEdit("JPN", "Open", "evil");
            path = planted.Path();
        }
        if (test.actAsOther)
            ASSERT_EQ(chown(folder.c_str(), other->uid, other->gid), 0);
        ASSERT_EQ(chown(path.c_str(), test.fileOwner, test.fileOwner == 0 ? 0 : other->gid), 0);
        std::optional<ActingAs> acting;
        if (test.actAsOther)
            acting.emplace(*other);
        CEditJournal journal;
        EXPECT_EQ(journal.Open("/opt/app/", folder), JournalState::Unavailable) << test.what;
        // Where the system guards such files (fs.protected_regular) it refuses
        // the open itself.
        const std::string reason = journal.Failure().Reason();
        EXPECT_TRUE(reason == "owned by another user" || reason == "Permission denied") << test.what << ": " << reason;
        EXPECT_TRUE(journal.PendingEdits().empty()) << test.what;
    }
}

// A journals folder another user owns or may write in could have the
// journal planted, swapped or taken away between runs: it holds none.
TEST(EditJournalTest, AJournalsFolderOfAnotherUserOrOpenToOthersIsRefused)
{
    ScratchFolder state;
    const std::string groupWritable = state.Root() + "/group";
    const std::string everyone = state.Root() + "/everyone";
    ASSERT_EQ(mkdir(groupWritable.c_str(), 0700), 0);
    ASSERT_EQ(chmod(groupWritable.c_str(), 0770), 0);
    ASSERT_EQ(mkdir(everyone.c_str(), 0700), 0);
    ASSERT_EQ(chmod(everyone.c_str(), 01777), 0);
    const std::string linked = state.Root() + "/link";
    ASSERT_EQ(symlink(everyone.c_str(), linked.c_str()), 0);
    struct Case {
        std::string what;
        std::string folder;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"a folder its group may write in", groupWritable, "writable by other users"},
        {"a folder every user may write in", everyone, "writable by other users"},
        {"such a folder reached through a link", linked, "writable by other users"},
        // root owns /tmp and lets everyone write there: refused to root and
        // to everyone else alike
        {"/tmp", "/tmp", geteuid() == 0 ? "writable by other users" : "owned by another user"},
    };
    const std::optional<OtherUser> other = UnprivilegedUser();
    if (geteuid() == 0 && other) {
        const std::string others = state.Root() + "/others";
        ASSERT_EQ(mkdir(others.c_str(), 0700), 0);
        ASSERT_EQ(chown(others.c_str(), other->uid, other->gid), 0);
        cases.push_back({"a folder of another user", others, "owned by another user"});
    }
    for (const Case& test : cases) {
        CEditJournal journal;
        EXPECT_EQ(journal.Open("/opt/app/", test.folder), JournalState::Unavailable) << test.what;
        EXPECT_EQ(journal.Failure().Reason(), test.reason) << test.what;
        EXPECT_FALSE(journal.RecordEdit("JPN", "Open", "a")) << test.what;
    }
    struct stat status {};
    ASSERT_EQ(stat(everyone.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 01777u); // refused, not changed behind the user's back
    // the user's own folder, closed to others, serves
    CEditJournal own;
    EXPECT_EQ(own.Open("/opt/app/", state.Root() + "/own"), JournalState::Open);
}

TEST(EditJournalTest, TheJournalsFolderAndTheJournalAreTheUsersAlone)
{
    ScratchFolder state;
    const std::string folder = state.Root() + "/state/linguadesk/journals";
    CEditJournal journal;
    ASSERT_EQ(journal.Open("/opt/app/", folder), JournalState::Open);
    for (const std::string& made : {state.Root() + "/state", state.Root() + "/state/linguadesk", folder}) {
        struct stat status {};
        ASSERT_EQ(stat(made.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
        EXPECT_EQ(status.st_uid, geteuid()) << made;
    }
    struct stat status {};
    ASSERT_EQ(stat(journal.Path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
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

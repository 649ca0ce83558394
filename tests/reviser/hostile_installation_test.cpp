// Odd files and trees a real installation can hold: the applier revises what
// it can and never crashes, hangs or damages a file.

#include "reviser/RevisionApplier.h"

#include "ApplierFixture.h"
#include "tests/support/ScratchFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace lingua::reviser;

std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

const std::string kOpenDe = RevisionDocument({"<EN>Open</EN><DE>Offnen</DE>"});

ApplyOutcome Apply(const std::string& document, const std::string& folder)
{
    ApplierState state;
    return ApplyRevisions(document, state, folder, u"");
}

TEST(HostileFilesInAFolder, MarkupInTextsIsRevisedAndDeepFilesAreLeftAlone)
{
    ScratchFolder folder;
    const std::string markup = "<R><S><EN>Open</EN><FR>Ouvrir <b><i><u>le</u></i></b> fichier</FR></S></R>";
    const std::string deep = "<R><S><EN>Open</EN></S>" + Repeat("<a>", 100000) + "</R>";
    folder.Write("markup.xml", markup);
    folder.Write("deep.xml", deep);
    const ApplyOutcome outcome = Apply(kOpenDe, folder.Path());
    ASSERT_EQ(outcome.writtenFiles, std::vector<std::string>{folder.Path() + "markup.xml"});
    const std::string revised = folder.Read("markup.xml");
    EXPECT_NE(revised.find("<u>le</u>"), std::string::npos) << revised;
    EXPECT_NE(revised.find("</b>fichier"), std::string::npos) << revised;
    EXPECT_NE(revised.find("<DE>Offnen</DE>"), std::string::npos) << revised;
    EXPECT_EQ(folder.Read("deep.xml"), deep);
}

TEST(HostileRevisionDocuments, AreRefusedWithoutTouchingTheFolder)
{
    const std::string cases[] = {
        "<MODIFY>" + Repeat("<a>", 100000) + "</MODIFY>",
        "<MODIFY><IDS_0><EN>Open</EN><DE>" + Repeat("<b>", 2000) + "</DE></IDS_0></MODIFY>",
    };
    for (const std::string& document : cases) {
        ScratchFolder folder;
        folder.Write("strings.xml", "<R><S><EN>Open</EN></S></R>");
        const ApplyOutcome outcome = Apply(document, folder.Path());
        EXPECT_FALSE(outcome.parsed);
        EXPECT_TRUE(outcome.writtenFiles.empty());
        EXPECT_EQ(folder.Read("strings.xml"), "<R><S><EN>Open</EN></S></R>");
    }
}

// Files whose tree cannot give back all of their bytes: rewriting them from
// the tree would damage them, so they keep their bytes and are reported.
TEST(HostileFilesInAFolder, FilesARewriteWouldDamageAreLeftAndReported)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const std::string strings = "<R><S><EN>Open</EN></S></R>";
    const Case cases[] = {
        {"bytes after a zero byte", strings + std::string("\0<!-- signature -->", 20),
         "the bytes after a zero byte would be lost"},
        {"a style sheet instruction in the prolog", "<?xml-stylesheet type=\"text/xsl\" href=\"s.xsl\"?>\n" + strings,
         "a processing instruction would be rewritten as the declaration"},
        {"a style sheet instruction after the declaration",
         "<?xml version=\"1.0\"?>\n<?XML-stylesheet href=\"s.xsl\"?>\n" + strings,
         "a processing instruction would be rewritten as the declaration"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const std::string path = folder.Write("strings.xml", c.bytes);
        folder.Write("plain.xml", strings);
        const ApplyOutcome outcome = Apply(kOpenDe, folder.Path());
        EXPECT_EQ(folder.Read("strings.xml"), c.bytes) << c.what;
        EXPECT_EQ(outcome.writtenFiles, std::vector<std::string>{folder.Path() + "plain.xml"}) << c.what;
        EXPECT_EQ(outcome.unwritableFiles, (std::vector<FileFailure>{{path, c.reason}})) << c.what;
    }
}

// A declaration with its own attributes, a trailing zero byte as some
// editors leave it, and other instructions are written back as before.
TEST(HostileFilesInAFolder, OrdinaryPrologsAreStillRevised)
{
    const std::string strings = "<R><S><EN>Open</EN></S></R>";
    const std::string cases[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + strings,
        "<?xml\tversion=\"1.0\"?>" + strings,
        "<?other data?>\n" + strings,
        strings + std::string("\0", 1),
    };
    for (const std::string& bytes : cases) {
        ScratchFolder folder;
        folder.Write("strings.xml", bytes);
        const ApplyOutcome outcome = Apply(kOpenDe, folder.Path());
        EXPECT_EQ(outcome.writtenFiles.size(), 1u) << bytes;
        EXPECT_TRUE(outcome.unwritableFiles.empty()) << bytes;
    }
}

TEST(HostileTreesInAFolder, WhatCannotBeReadIsNamed)
{
    ScratchFolder folder;
    folder.Write("file.xml", "<R/>");
    EXPECT_FALSE(Apply(kOpenDe, folder.Path() + "none").folderFound);
    EXPECT_FALSE(Apply(kOpenDe, folder.Path() + "file.xml").folderFound);
    EXPECT_TRUE(Apply(kOpenDe, folder.Path()).folderFound);
    // A file that does not parse is no language file and not named.
    folder.Write("broken.xml", "<R><S>");
    EXPECT_TRUE(Apply(kOpenDe, folder.Path()).unreadableFiles.empty());
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold for root";
    const std::string closedFile = folder.Write("closed.xml", "<R><S><EN>Open</EN></S></R>");
    folder.Write("closed/inner.xml", "<R/>");
    ASSERT_EQ(chmod(closedFile.c_str(), 0), 0);
    ASSERT_EQ(chmod((folder.Path() + "closed").c_str(), 0), 0);
    const ApplyOutcome outcome = Apply(kOpenDe, folder.Path());
    chmod((folder.Path() + "closed").c_str(), 0700);
    EXPECT_EQ(outcome.unreadableFiles, (std::vector<FileFailure>{{folder.Path() + "closed/", "Permission denied"},
                                                                 {closedFile, "Permission denied"}}));
}

// A run killed while saving left a full copy beside the file it replaced;
// the next run that revises the folder removes it, in preview nothing.
TEST(HostileTreesInAFolder, StaleTemporariesGoWithTheNextRunAndLookAlikesStay)
{
    for (const ApplyMode mode : {ApplyMode::Write, ApplyMode::Preview}) {
        SCOPED_TRACE(mode == ApplyMode::Write ? "write" : "preview");
        ScratchFolder folder;
        folder.Write("sub/strings.xml", "<R><S><EN>Open</EN></S></R>");
        const std::string stale = folder.Write("sub/.strings.xml.00c0ffee00c0ffee", std::string(8192, 'x'));
        const std::string fresh = folder.Write("sub/.strings.xml.0123456789abcdef", "still being written");
        const std::string foreign = folder.Write("sub/.other.xml.00c0ffee00c0ffee", "not ours");
        for (const std::string& old : {stale, foreign}) {
            struct timespec times[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, old.c_str(), times, 0), 0);
        }
        ApplierState state;
        const ApplyOutcome outcome = ApplyRevisions(kOpenDe, state, folder.Path(), u"", MatchMethod::Indexed, mode);
        EXPECT_EQ(outcome.changedFiles.size(), 1u);
        EXPECT_EQ(access(stale.c_str(), F_OK) == 0, mode == ApplyMode::Preview);
        EXPECT_EQ(access(fresh.c_str(), F_OK), 0);
        EXPECT_EQ(access(foreign.c_str(), F_OK), 0);
    }
}

// What an installation of any size, or a planted giant, does to a run and
// to a look: a file over the size limit is named and not read (a sparse file
// costs its planter nothing), the rest is revised; a tree of many more
// folders than the process may have open files is revised whole. Run and
// preview agree.
TEST(HostileTreesInAFolder, SizesAndFolderCountsNeverEndTheRun)
{
    struct Case {
        const char* what;
        std::function<void(const ScratchFolder&)> make;
        std::vector<FileFailure> unreadable; // relative paths
        std::size_t revised;                 // files written (a run) or that would be (a look)
    };
    const std::string strings = "<R><S><EN>Open</EN></S></R>";
    const std::string other = "<R><S><EN>Other</EN></S></R>";
    const Case cases[] = {
        {"a sparse file far over the limit",
         [&](const ScratchFolder& f) {
             f.Write("a.xml", strings);
             ASSERT_EQ(truncate(f.Write("huge.xml", strings).c_str(), 40ll << 30), 0);
             f.Write("z.xml", strings);
         },
         {{"huge.xml", "too large"}},
         2},
        {"one byte over the limit",
         [&](const ScratchFolder& f) {
             ASSERT_EQ(truncate(f.Write("big.xml", strings).c_str(), lingua::kMaxLanguageFileBytes + 1), 0);
             f.Write("small.xml", strings);
         },
         {{"big.xml", "too large"}},
         1},
        {"2,010 folders, each with a language file",
         [&](const ScratchFolder& f) {
             // Every file is read; four need a change (writing them all
             // would measure the disk, not the run).
             for (int k = 0; k < 2010; ++k)
                 f.Write("p" + std::to_string(k / 10) + "/f" + std::to_string(k % 10) + "/s.xml",
                         k % 1000 == 0 || k == 2009 ? strings : other);
         },
         {},
         4},
    };
    // Far fewer open files than folders.
    rlimit old{};
    getrlimit(RLIMIT_NOFILE, &old);
    rlimit few = old;
    few.rlim_cur = 64;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        c.make(folder);
        std::vector<FileFailure> unreadable;
        for (const FileFailure& file : c.unreadable)
            unreadable.push_back({folder.Path() + file.path, file.reason});
        for (const ApplyMode mode : {ApplyMode::Preview, ApplyMode::Write}) {
            SCOPED_TRACE(mode == ApplyMode::Write ? "run" : "look");
            ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
            ApplierState state;
            const ApplyOutcome outcome = ApplyRevisions(kOpenDe, state, folder.Path(), u"", MatchMethod::Indexed, mode);
            setrlimit(RLIMIT_NOFILE, &old);
            EXPECT_EQ(outcome.unreadableFiles, unreadable);
            EXPECT_TRUE(outcome.unwritableFiles.empty());
            EXPECT_EQ(state.LoadedDocuments().size(), state.filesFound - c.unreadable.size());
            std::size_t revised = 0;
            for (const ChangedFile& file : outcome.changedFiles)
                revised += file.refusal.empty() && file.changedStrings == 1 ? 1 : 0;
            EXPECT_EQ(revised, c.revised);
            EXPECT_EQ(outcome.writtenFiles.size(), mode == ApplyMode::Write ? c.revised : 0u);
        }
    }
}

// A language file with a second name (a hard link): a rewrite would give
// the new text to one name only, so it is refused with that reason, in a
// run and in a look alike, and both names keep the old bytes.
TEST(HostileTreesInAFolder, HardLinkedFilesAreRefusedWithTheReason)
{
    struct Case {
        const char* what;
        std::vector<const char*> otherNames; // relative to the scratch folder
        const char* reason;
    };
    const Case cases[] = {
        {"a second name in the installation",
         {"inst/lang/copy.xml"},
         "also linked under another name, which would keep the old text"},
        {"a second name outside it",
         {"elsewhere.xml"},
         "also linked under another name, which would keep the old text"},
        {"three names",
         {"inst/lang/copy.xml", "elsewhere.xml"},
         "also linked under 2 other names, which would keep the old text"},
    };
    const std::string strings = "<R><S><EN>Open</EN></S></R>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const ApplyMode mode : {ApplyMode::Preview, ApplyMode::Write}) {
            SCOPED_TRACE(mode == ApplyMode::Write ? "run" : "look");
            ScratchFolder folder;
            const std::string linked = folder.Write("inst/lang/a.xml", strings);
            folder.Write("inst/plain.xml", strings);
            for (const char* name : c.otherNames)
                std::filesystem::create_hard_link(linked, folder.Path() + name);
            ApplierState state;
            const ApplyOutcome outcome =
                ApplyRevisions(kOpenDe, state, folder.Path() + "inst/", u"", MatchMethod::Indexed, mode);
            EXPECT_EQ(outcome.unwritableFiles, (std::vector<FileFailure>{{linked, c.reason}}));
            ASSERT_EQ(outcome.changedFiles.size(), 2u);
            EXPECT_EQ(outcome.changedFiles[1].refusal, "");
            EXPECT_EQ(folder.Read("inst/lang/a.xml"), strings);
            for (const char* name : c.otherNames)
                EXPECT_EQ(folder.Read(name), strings);
        }
    }
}

} // namespace

// Another user who owns a folder of the installation changes it while the
// file is parsed: the revision goes into the folder that was read, and only
// in place of the file that was read; nothing is written through a link.
TEST(HostileTreesInAFolder, WhatChangesBetweenLoadingAndSavingIsNeverWrittenThrough)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const ScratchFolder&)> change;
        const char* revised;    // where the file read lies afterwards, revised; null: refused
        const char* stillThere; // a file that keeps the bytes the change left
    };
    const Case cases[] = {
        {"folder swapped for a link",
         [](const ScratchFolder& t) {
             fs::rename(t.Path() + "inst/lang", t.Path() + "inst/read");
             fs::create_directory_symlink(t.Path() + "outside", t.Path() + "inst/lang");
         },
         "inst/read/lang.xml", "outside/other.txt"},
        {"file replaced",
         [](const ScratchFolder& t) {
             fs::rename(t.Path() + "inst/lang/lang.xml", t.Path() + "inst/lang/old.txt");
             t.Write("inst/lang/lang.xml", "<Mine><S><EN>Open</EN></S></Mine>");
         },
         nullptr, "inst/lang/lang.xml"},
        {"file swapped for a link",
         [](const ScratchFolder& t) {
             fs::remove(t.Path() + "inst/lang/lang.xml");
             fs::create_symlink(t.Path() + "outside/other.txt", t.Path() + "inst/lang/lang.xml");
         },
         nullptr, "outside/other.txt"},
        {"file removed", [](const ScratchFolder& t) { fs::remove(t.Path() + "inst/lang/lang.xml"); }, nullptr,
         "outside/other.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder temp;
        temp.Write("inst/lang/lang.xml", "<Strings><S1><EN>Open</EN></S1></Strings>");
        temp.Write("outside/other.txt", "root's own file");
        std::string left;
        // Progress is posted once the file is parsed, before it is saved.
        struct ChangeOnLoad : RecordingObserver {
            std::function<void()> change;
            void OnProgress(std::uint32_t) override
            {
                if (change)
                    std::exchange(change, nullptr)();
            }
        } observer;
        observer.change = [&] {
            c.change(temp);
            left = temp.Read(c.stillThere);
        };
        ApplierState state;
        state.SetObserver(&observer);
        const ApplyOutcome outcome = ApplyRevisions(kOpenDe, state, temp.Path() + "inst/", u"");
        EXPECT_EQ(temp.Read(c.stillThere), left);
        EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path() + "outside"), {}), 1); // nothing made there
        if (c.revised) {
            EXPECT_TRUE(outcome.unwritableFiles.empty());
            EXPECT_NE(temp.Read(c.revised).find("<DE>Offnen</DE>"), std::string::npos);
        } else {
            EXPECT_EQ(outcome.unwritableFiles,
                      (std::vector<FileFailure>{
                          {temp.Path() + "inst/lang/lang.xml", "replaced or removed by another process meanwhile"}}));
        }
    }
}

/*
 * Tests ApplyRevisions on real files in scratch folders. The cases cover which files under a
 * folder count as language files, and the layout they are written back in. They also cover how
 * every matching string across files and subfolders changes, and how a changed English text keys
 * later entries. Further cases cover the progress sent to an observer, empty, missing or
 * unparsable input, permissions, symbolic links, failed writes, ownership under root, and the
 * documents ApplierState keeps until cleared. Apply gives each run a fresh state, the caption
 * Quill and the Indexed matcher unless told otherwise.
 */
#include "reviser/RevisionApplier.h"

#include "ApplierFixture.h"
#include "common/TextCodec.h"
#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace lingua::reviser;

// One entry: strings whose EN text is Open get the JPN text given here.
const std::string kOpenJpn = RevisionDocument({"<EN>Open</EN><JPN>\xE9\x96\x8B\xE3\x81\x8F</JPN>"});
// A file holding one string that kOpenJpn matches.
const std::string kOneString = "<Strings><S1><EN>Open</EN></S1></Strings>";

unsigned int ModeOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    // Keeps the permission bits together with setuid, setgid and sticky; a failed stat leaves info
    // zeroed and gives 0.
    return info.st_mode & 07777;
}

std::vector<std::string> Sorted(std::vector<std::string> paths)
{
    // Sorted so the comparison does not depend on the order in which files are found.
    std::sort(paths.begin(), paths.end());
    return paths;
}

ApplyOutcome Apply(const std::string& document, const std::string& folder, RecordingObserver* observer = nullptr,
                   MatchMethod method = MatchMethod::Indexed)
{
    ApplierState state;
    state.SetObserver(observer);
    return ApplyRevisions(document, state, folder, u"Quill", method);
}

TEST(RevisionApplier, RevisesOnlyLanguageFilesOutsideDotFolders)
{
    ScratchFolder folder;
    for (const char* name :
         {"strings.xml", "notes.XML", ".hidden.xml", "data_xml", "old.xml.bak", ".cache/a.xml", "xmlfiles/en.xml"})
        folder.Write(name, kOneString);
    ApplierState state;
    const ApplyOutcome outcome = ApplyRevisions(kOpenJpn, state, folder.Path(), u"");
    EXPECT_TRUE(outcome.parsed);
    // Three files qualify: their names end in lowercase xml (data_xml included), do not start with
    // a dot, and lie outside dot folders. notes.XML, old.xml.bak, .hidden.xml and .cache/a.xml are
    // left alone.
    EXPECT_EQ(state.filesFound, 3u);
    EXPECT_EQ(Sorted(outcome.writtenFiles),
              (std::vector<std::string>{folder.Path() + "data_xml", folder.Path() + "strings.xml",
                                        folder.Path() + "xmlfiles/en.xml"}));
    EXPECT_TRUE(outcome.unwritableFiles.empty());
    for (const char* untouched : {"notes.XML", ".hidden.xml", "old.xml.bak", ".cache/a.xml"})
        EXPECT_EQ(folder.Read(untouched), kOneString) << untouched;
}

TEST(RevisionApplier, WritesThePrinterLayoutWithCrLfAndKeepsTheByteOrderMark)
{
    ScratchFolder folder;
    const std::string body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- strings -->\n"
        "<Strings>\n"
        "  <S1>\n    <EN>Open</EN>\n    <JPN lang=\"old\">x</JPN>\n    <TC>t</TC>\n  </S1>\n"
        "  <S2><EN>  Two\n   words </EN></S2>\n"
        "</Strings>\n";
    folder.Write("bom.xml", "\xEF\xBB\xBF" + body);
    folder.Write("plain.xml", body);
    const ApplyOutcome outcome = Apply(kOpenJpn, folder.Path());
    ASSERT_EQ(outcome.writtenFiles.size(), 2u);
    // Written back with CRLF, four spaces per level, a space before ?> in the declaration, and
    // whitespace runs in EN collapsed, so "  Two\n   words " becomes "Two words". The changed JPN
    // loses its attribute and moves after TC, and the byte order mark is kept only where there was
    // one.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
        "<!-- strings -->\r\n"
        "<Strings>\r\n"
        "    <S1>\r\n"
        "        <EN>Open</EN>\r\n"
        "        <TC>t</TC>\r\n"
        "        <JPN>\xE9\x96\x8B\xE3\x81\x8F</JPN>\r\n"
        "    </S1>\r\n"
        "    <S2>\r\n"
        "        <EN>Two words</EN>\r\n"
        "    </S2>\r\n"
        "</Strings>\r\n";
    EXPECT_EQ(folder.Read("plain.xml"), expected);
    EXPECT_EQ(folder.Read("bom.xml"), "\xEF\xBB\xBF" + expected);
}

TEST(RevisionApplier, ChangesEveryMatchingStringInEveryFile)
{
    ScratchFolder folder;
    const std::string file = "<R><A><EN>Open</EN></A><B><EN>Close</EN></B><C><JPN>o</JPN><EN>Open</EN></C></R>";
    folder.Write("a.xml", file);
    folder.Write("sub/b.xml", file);
    folder.Write("c.xml", "<R><B><EN>Close</EN></B></R>");
    const ApplyOutcome outcome = Apply(kOpenJpn, folder.Path());
    EXPECT_EQ(outcome.writtenFiles.size(), 2u); // c.xml has no match and keeps its bytes
    EXPECT_EQ(folder.Read("c.xml"), "<R><B><EN>Close</EN></B></R>");
    // In C the JPN came before EN; it is replaced and written last, after EN.
    const std::string expected =
        "<R>\r\n    <A>\r\n        <EN>Open</EN>\r\n        <JPN>\xE9\x96\x8B\xE3\x81\x8F</JPN>\r\n"
        "    </A>\r\n    <B>\r\n        <EN>Close</EN>\r\n    </B>\r\n    <C>\r\n"
        "        <EN>Open</EN>\r\n        <JPN>\xE9\x96\x8B\xE3\x81\x8F</JPN>\r\n    </C>\r\n</R>\r\n";
    EXPECT_EQ(folder.Read("a.xml"), expected);
    EXPECT_EQ(folder.Read("sub/b.xml"), expected);
}

TEST(RevisionApplier, NewEnglishTextIsFoundByLaterEntries)
{
    ScratchFolder folder;
    folder.Write("a.xml", "<R><A><EN>Open</EN><JPN>old</JPN></A><B><EN>Open...</EN></B></R>");
    const std::string document = RevisionDocument({
        "<EN>Open</EN><EN2>Open...</EN2>",
        "<EN>Open...</EN><JPN>new</JPN><TC/>", // an empty change is not applied
        "<EN>Open</EN><JPN>never</JPN>",       // nothing is keyed Open any more
    });
    Apply(document, folder.Path());
    // The first entry turns A's EN into Open..., so the second entry then sets JPN in both A and
    // B.
    EXPECT_EQ(folder.Read("a.xml"),
              "<R>\r\n    <A>\r\n        <EN>Open...</EN>\r\n        <JPN>new</JPN>\r\n    </A>\r\n"
              "    <B>\r\n        <EN>Open...</EN>\r\n        <JPN>new</JPN>\r\n    </B>\r\n</R>\r\n");
}

TEST(RevisionApplier, ReportsProgressAndSkipsEntriesWithoutKey)
{
    ScratchFolder folder;
    folder.Write("a.xml", kOneString);
    folder.Write("b.xml", "<R><X><EN>Other</EN></X></R>");
    folder.Write("broken.xml", "<R><X>");
    RecordingObserver observer;
    const std::string document = RevisionDocument({"<JPN>no key</JPN>", "<EN>Open</EN><JPN>x</JPN>"});
    const ApplyOutcome outcome = Apply(document, folder.Path(), &observer);
    EXPECT_EQ(observer.started, (std::vector<std::u16string>{u"Quill: " + lingua::Utf8ToUtf16(folder.Path())}));
    // loading: 1*50/3, 2*50/3; then 50; matching 2 entries x 2 files: only the keyed entry steps.
    EXPECT_EQ(observer.progress, (std::vector<std::uint32_t>{16, 33, 50, 62, 75}));
    EXPECT_EQ(outcome.writtenFiles, (std::vector<std::string>{folder.Path() + "a.xml"}));
    // broken.xml does not parse and keeps its bytes, and b.xml has no match, so only a.xml is
    // written.
    EXPECT_EQ(folder.Read("broken.xml"), "<R><X>");
}

TEST(RevisionApplier, DocumentWithoutEntriesOrFolderWithoutFiles)
{
    ScratchFolder folder;
    folder.Write("a.xml", kOneString);
    RecordingObserver empty;
    EXPECT_TRUE(Apply("<MODIFY/>", folder.Path(), &empty).parsed);
    // With no entries, progress goes straight to 50 and then 100, and the file keeps its bytes.
    EXPECT_EQ(empty.progress, (std::vector<std::uint32_t>{50, 100}));
    EXPECT_EQ(folder.Read("a.xml"), kOneString);

    RecordingObserver missing;
    const ApplyOutcome outcome = Apply(kOpenJpn, folder.Path() + "missing", &missing);
    EXPECT_TRUE(outcome.parsed);
    // For a folder that does not exist, the run still counts as parsed, sends the started message
    // once and reports 50 and 100.
    EXPECT_EQ(missing.started.size(), 1u);
    EXPECT_EQ(missing.progress, (std::vector<std::uint32_t>{50, 100}));
}

TEST(RevisionApplier, UnparsableDocumentTouchesNothing)
{
    ScratchFolder folder;
    folder.Write("a.xml", kOneString);
    RecordingObserver observer;
    ApplierState state;
    state.SetObserver(&observer);
    const ApplyOutcome outcome = ApplyRevisions("<MODIFY><IDS_0>", state, folder.Path(), u"");
    EXPECT_FALSE(outcome.parsed);
    // The document is parsed before the folder is walked, so a parse failure makes no observer
    // calls and finds no files.
    EXPECT_TRUE(observer.started.empty());
    EXPECT_TRUE(observer.progress.empty());
    EXPECT_EQ(state.filesFound, 0u);
    EXPECT_EQ(folder.Read("a.xml"), kOneString);
}

TEST(RevisionApplier, ReadOnlyFileIsWrittenAndStaysReadOnly)
{
    ScratchFolder folder;
    const std::string readOnly = folder.Write("ro.xml", kOneString);
    const std::string writable = folder.Write("rw.xml", kOneString);
    chmod(readOnly.c_str(), 0444);
    chmod(writable.c_str(), 0640);
    const ApplyOutcome outcome = Apply(kOpenJpn, folder.Path());
    EXPECT_EQ(outcome.writtenFiles.size(), 2u);
    EXPECT_NE(folder.Read("ro.xml"), kOneString);
    EXPECT_EQ(folder.Read("ro.xml"), folder.Read("rw.xml"));
    // Writing goes through even without write permission, and each file ends with the mode it had
    // before.
    EXPECT_EQ(ModeOf(readOnly), 0444u);
    EXPECT_EQ(ModeOf(writable), 0640u);
}

TEST(RevisionApplier, LinkedLanguageFileIsRevisedWhereItLies)
{
    ScratchFolder shared;
    const std::string target = shared.Write("strings.xml", kOneString);
    ScratchFolder folder;
    const std::string link = folder.Path() + "strings.xml";
    std::filesystem::create_symlink(target, link);
    const ApplyOutcome outcome = Apply(kOpenJpn, folder.Path());
    // The link path is reported as written, the link stays a link, and the change lands in the
    // file it points to.
    EXPECT_EQ(outcome.writtenFiles, (std::vector<std::string>{link}));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(shared.Read("strings.xml").find("<JPN>"), std::string::npos);
}

TEST(RevisionApplier, FileThatCannotBeWrittenKeepsItsBytesAndIsReported)
{
    ScratchFolder folder;
    const std::string path = folder.Write("a.xml", kOneString);
    chmod(path.c_str(), 0644);
    ApplyOutcome outcome;
    {
        // Every write of more than a few bytes fails, for root too.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // Ignoring SIGXFSZ turns the over-limit write into a failed write with an error instead of
        // ending the test process.
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        limit.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &limit);
        outcome = Apply(kOpenJpn, folder.Path());
        // The old limit and handler are restored straight after the run, so the checks and the
        // scratch folder's removal are not limited.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, handler);
    }
    EXPECT_TRUE(outcome.writtenFiles.empty());
    // The reason recorded is the system message for the failed write.
    EXPECT_EQ(outcome.unwritableFiles, (std::vector<FileFailure>{{path, "File too large"}}));
    EXPECT_EQ(folder.Read("a.xml"), kOneString);
    // The original mode comes back after the failed attempt.
    EXPECT_EQ(ModeOf(path), 0644u); // still writable
    // Exactly one entry in the folder means the failed write left no other file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// An installation under /opt belongs to root or a service account; revising
// it as root must not hand its language files to root.
TEST(RevisionApplier, RevisedFileKeepsItsOwnerAndGroupWhenRunAsRoot)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner";
    ScratchFolder folder;
    const std::string path = folder.Write("a.xml", kOneString);
    // Any numeric ids will do; they need not name existing users or groups.
    ASSERT_EQ(chown(path.c_str(), 1234, 5678), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    const ApplyOutcome outcome = Apply(kOpenJpn, folder.Path());
    ASSERT_EQ(outcome.writtenFiles, (std::vector<std::string>{path}));
    EXPECT_NE(folder.Read("a.xml").find("<JPN>"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 1234u);
    EXPECT_EQ(info.st_gid, 5678u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(RevisionApplier, StateKeepsTheDocumentsUntilCleared)
{
    ScratchFolder folder;
    folder.Write("a.xml", kOneString);
    folder.Write("b.xml", "<R><X><EN>Other</EN></X></R>");
    ApplierState state;
    ApplyRevisions(kOpenJpn, state, folder.Path(), u"");
    ASSERT_EQ(state.LoadedDocuments().size(), 2u);
    EXPECT_TRUE(state.LoadedDocuments()[0].modified);
    EXPECT_FALSE(state.LoadedDocuments()[1].modified);
    // One keyed entry across two loaded files gives two steps.
    EXPECT_EQ(state.stepsTotal, 2u);
    state.Clear();
    EXPECT_TRUE(state.LoadedDocuments().empty());
    // Clear empties the documents and zeroes all three counters.
    EXPECT_EQ(state.stepsTotal + state.stepsDone + state.filesFound, 0u);
}

} // namespace

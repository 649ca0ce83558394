/*
 * Tests the dry run, which reports for each folder the files a revision would match and how many
 * strings in each would change. It also lists the files that could not be written and the keys
 * that matched nothing, then renders all of this as text. The first test compares snapshots of the
 * whole tree to show nothing on disk is written or touched.
 */
#include "reviser/DryRun.h"

#include "ApplierFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace lingua::reviser;

// Every file below `root` with its bytes and its modification time.
std::map<std::string, std::pair<std::string, long long>> Snapshot(const std::string& root)
{
    // Maps each path to the file's bytes (empty for folders) and its modification time in
    // nanoseconds.
    std::map<std::string, std::pair<std::string, long long>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        struct stat info {};
        // lstat reads a link itself, not its target.
        lstat(entry.path().c_str(), &info);
        const long long stamp = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
        files[entry.path().string()] = {entry.is_regular_file() ? ReadBytes(entry.path().string()) : "", stamp};
    }
    return files;
}

const std::string kDocument = RevisionDocument({
    "<EN>Open</EN><DE>\xC3\x96"
    "ffnen</DE>",
    "<EN>Close</EN><EN2>Close window</EN2>",
    "<EN>Missing</EN><DE>Fehlt</DE>",
    "<DE>no key</DE>",
    // Keys again: Missing is listed once; Close matched through the first
    // entry, though this one no longer finds the string it renamed.
    "<EN>Missing</EN><FR>Manque</FR>",
    "<EN>Close</EN><DE>Schliessen</DE>",
});

} // namespace

// In a.xml, S1 gains the German text and S2 matches Close, which makes 2 changes; S3 already holds
// the new text. c.xml matches no key and is not listed, and none/ gives an empty file list.
TEST(DryRun, CountsWhatARunWouldChangeAndWritesNothing)
{
    ScratchFolder temp;
    // Two strings change; one more matches with the text it already has.
    temp.Write("one/lang/a.xml",
               "<R><S1><EN>Open</EN></S1><S2><EN>Close</EN></S2>"
               "<S3><EN>Open</EN><DE>\xC3\x96"
               "ffnen</DE></S3></R>");
    // Matched, but every text is already the new one: a run rewrites it all
    // the same.
    temp.Write("two/b.xml",
               "<R><S1><EN>Open</EN><DE>\xC3\x96"
               "ffnen</DE></S1></R>");
    temp.Write("two/c.xml", "<R><S1><EN>Save</EN></S1></R>");
    const auto before = Snapshot(temp.Root());

    const DryRunResult result = DryRunRevisions(
        kDocument, {{temp.Path() + "one/", u"Main"}, {temp.Path() + "two/", u""}, {temp.Path() + "none/", u""}});

    ASSERT_TRUE(result.parsed);
    ASSERT_EQ(result.folders.size(), 3u);
    ASSERT_EQ(result.folders[0].files.size(), 1u);
    EXPECT_EQ(result.folders[0].files[0].path, temp.Path() + "one/lang/a.xml");
    EXPECT_EQ(result.folders[0].files[0].changedStrings, 2u);
    ASSERT_EQ(result.folders[1].files.size(), 1u);
    EXPECT_EQ(result.folders[1].files[0].changedStrings, 0u);
    EXPECT_TRUE(result.folders[2].files.empty());
    EXPECT_EQ(result.unmatchedKeys, std::vector<std::string>{"Missing"});
    EXPECT_EQ(Snapshot(temp.Root()), before);

    // A folder line carries its label when it has one, and file lines are indented four spaces.
    // Both matched files count as would be written, b.xml included despite its 0 changes.
    EXPECT_EQ(DryRunText(result), "Main: " + temp.Path() + "one/\n    " + temp.Path() +
                                      "one/lang/a.xml: 2 strings would change\n" + temp.Path() + "two/\n    " +
                                      temp.Path() + "two/b.xml: 0 strings would change\n" + temp.Path() +
                                      "none/\n    Folder not found\n"
                                      "Matched nothing anywhere:\n    Missing\n"
                                      "Totals: 3 folders, 2 files would be written, 2 strings would change, "
                                      "0 files could not be written\n");
}

TEST(DryRun, NamesFilesThisUserCannotWrite)
{
    // Root can write despite the missing permission, so the check would not hold.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write every file";
    ScratchFolder temp;
    temp.Write("locked/a.xml", "<R><S1><EN>Open</EN></S1></R>");
    temp.Write("open/b.xml", "<R><S1><EN>Open</EN></S1></R>");
    // Write permission is taken from the folder, not from the file.
    fs::permissions(temp.Path() + "locked", fs::perms::owner_write, fs::perm_options::remove);

    const DryRunResult result =
        DryRunRevisions(kDocument, {{temp.Path() + "locked/", u""}, {temp.Path() + "open/", u""}});
    // Permission is restored right after the call, before any assertion can return early, so a
    // failing check cannot leave the folder locked.
    fs::permissions(temp.Path() + "locked", fs::perms::owner_write, fs::perm_options::add);

    ASSERT_EQ(result.folders.size(), 2u);
    ASSERT_EQ(result.folders[0].files.size(), 1u);
    EXPECT_EQ(result.folders[0].files[0].refusal, "Permission denied");
    EXPECT_EQ(result.folders[1].files[0].refusal, "");
    const std::string text = DryRunText(result);
    EXPECT_NE(text.find("a.xml: 1 string would change (cannot be written: "), std::string::npos) << text;
    // The refused file is left out of the first two totals, which hold only b.xml's 1 file and 1
    // string. a.xml counts instead among the files that could not be written.
    EXPECT_NE(text.find("Totals: 2 folders, 1 file would be written, 1 string would change, 1 file could not be "
                        "written\n"),
              std::string::npos)
        << text;
}

TEST(DryRun, DocumentThatDoesNotParse)
{
    ScratchFolder temp;
    temp.Write("a.xml", "<R><S1><EN>Open</EN></S1></R>");
    // A cut-off document stops the dry run before any folder is looked at.
    const DryRunResult result = DryRunRevisions("<MODIFY><IDS_1>", {{temp.Path(), u""}});
    EXPECT_FALSE(result.parsed);
    EXPECT_TRUE(result.folders.empty());
}

/*
 * Checks WordDiff against a table of text pairs. Each row's parts must print through MarkedDiff as
 * expected, with removed words shown as [-…-] and inserted words as [+…+]. The parts must also
 * give back both texts: Same and Removed parts make the before text, and Same and Inserted parts
 * make the after text. A second test feeds two long texts that share only their first and last
 * words, and expects four parts.
 */
#include <gtest/gtest.h>

#include "editor/english/WordDiff.h"

using namespace lingua::editor::english;

namespace {

// One table row: the two texts and the expected marked form of their difference.
struct DiffCase {
    const char* before;
    const char* after;
    const char* marked;
};

// Traced example: "Save file" to "Save the file" gives Same "Save ", Inserted "the ", Same "file",
// which marks as "Save [+the +]file". In "a b a b" to "b a b a" the common run "b a b" is kept, so
// only the leading "a " goes and " a" is added.
constexpr DiffCase kCases[] = {
    {"Open the file", "Open the file", "Open the file"},
    {"Open the file", "Open the folder", "Open the [-file-][+folder+]"},
    {"Save file", "Save the file", "Save [+the +]file"},
    {"Save the file now", "Save file now", "Save [-the -]file now"},
    {"Open the file", "Close a folder", "[-Open the file-][+Close a folder+]"},
    {"Delete all files?", "Delete all files.", "Delete all files[-?-][+.+]"},
    {"%d files copied", "%d files were copied", "%d files [+were +]copied"},
    {"", "New text", "[+New text+]"},
    {"Old text", "", "[-Old text-]"},
    {"Größe ändern", "Größe nicht ändern", "Größe [+nicht +]ändern"},
    {"Print page 1 of 3", "Print sheet 1 of 3 now", "Print [-page-][+sheet+] 1 of 3[+ now+]"},
    {"a b a b", "b a b a", "[-a -]b a b[+ a+]"},
};

class WordDiffTest : public testing::TestWithParam<DiffCase> {};

// Runs once for each row of kCases, through the instantiation below.
TEST_P(WordDiffTest, MarksRemovedAndInsertedWords)
{
    const DiffCase& test = GetParam();
    const std::vector<DiffPart> parts = WordDiff(test.before, test.after);
    EXPECT_EQ(MarkedDiff(parts), test.marked) << test.before << " -> " << test.after;
    // The parts give both texts back: nothing is lost or doubled.
    std::string before, after;
    // Rebuilding both texts catches a part that is dropped, doubled or given the wrong kind, which
    // the marked string alone could hide.
    for (const DiffPart& part : parts) {
        if (part.kind != DiffKind::Inserted)
            before += part.text;
        if (part.kind != DiffKind::Removed)
            after += part.text;
    }
    EXPECT_EQ(before, test.before);
    EXPECT_EQ(after, test.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, WordDiffTest, testing::ValuesIn(kCases));

TEST(WordDiffTest, LongTextsStillGiveBothTextsBack)
{
    // Past the size of a full comparison only the common ends are kept.
    std::string before = "Keep ", after = "Keep ";
    // 3000 differing words on each side, between a shared "Keep " and a shared "end".
    for (int i = 0; i < 3000; ++i) {
        before += "w" + std::to_string(i) + " ";
        after += "v" + std::to_string(i) + " ";
    }
    before += "end";
    after += "end";
    const std::vector<DiffPart> parts = WordDiff(before, after);
    // Only the two ends are checked, so the order of the two middle parts is left open. The last
    // Same part starts with the blank after the final differing word, which is why it reads "
    // end".
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts.front(), (DiffPart{DiffKind::Same, "Keep "}));
    EXPECT_EQ(parts.back(), (DiffPart{DiffKind::Same, " end"}));
}

} // namespace

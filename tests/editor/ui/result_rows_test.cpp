/*
 * Tests the row functions behind the result list without any window. FillRows turns entry pointers
 * into rows: it applies an English filter and an optional entry filter, drops pairs whose joined
 * English and translation repeat a kept row, gathers the file numbers of merged entries, and shows
 * the English where the translation is empty. CompareForSort, SortRows and SortRowsBy order rows
 * with case folded only for ASCII letters. RowsToRemoveAfterEdit and NextUntranslatedRow pick row
 * indices from plain lists, with -1 or an empty result when there is nothing to pick.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "editor/catalogue/TextEntry.h"
#include "editor/ui/ResultRows.h"

using namespace lingua::editor::catalogue;
using namespace lingua::editor::ui;

using namespace lingua::editor::ui;

namespace {

// Every entry gets the same string id, so rows differ only by their texts and, where set, their
// file.
std::vector<TextEntry> Entries(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    std::vector<TextEntry> entries;
    for (const auto& [english, translation] : pairs) {
        TextEntry entry;
        entry.english = english;
        entry.translation = translation;
        entry.stringId = "ID";
        entries.push_back(entry);
    }
    return entries;
}

// Rows keep these addresses (row.entry), so `entries` must not grow or move while the rows are in
// use.
std::vector<TextEntry*> Pointers(std::vector<TextEntry>& entries)
{
    std::vector<TextEntry*> pointers;
    for (TextEntry& entry : entries)
        pointers.push_back(&entry);
    return pointers;
}

} // namespace

TEST(FillRows, DropsRepeatedPairsKeepsOtherTranslationsAndShowsEnglishForEmpty)
{
    // Six entries give five rows: the second Open/X repeats the first and is dropped, while Open/Y
    // stays because its translation differs.
    auto entries = Entries({{"Open", "X"}, {"Open", "X"}, {"Open", "Y"}, {"Close", ""}, {"ab", "c"}, {"a", "bc"}});
    const auto rows = FillRows(Pointers(entries), {});
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].english, u"Open");
    EXPECT_EQ(rows[0].shown, u"X");
    EXPECT_EQ(rows[1].shown, u"Y");
    EXPECT_EQ(rows[2].english, u"Close");
    EXPECT_EQ(rows[2].shown, u"Close");
    // the separator keeps "ab"+"c" and "a"+"bc" apart
    EXPECT_EQ(rows[3].english, u"ab");
    EXPECT_EQ(rows[4].english, u"a");
}

TEST(FillRows, RowsAreRepeatsExactlyWhenTheirJoinedKeysAreEqual)
{
    // The key is the joined text: a separator inside a text can make two
    // different pairs one key, and pairs of equal length still differ.
    auto entries = Entries({{"x===!!!~~~333=>y", "z"},
                            {"x", "y===!!!~~~333=>z"},
                            {"x===!!!~~~333=>", "yz"},
                            {"Open", "Ouvrir"},
                            {"Opem", "Ouvrir"},
                            {"Open", "Ouvrin"},
                            {"Open", "Ouvrir"}});
    // Seven entries give five rows: the second pair joins to the same key as the first and is
    // dropped, the third stays, Opem and Ouvrin each differ by one letter and stay, and the last
    // Open/Ouvrir repeats row 2.
    const auto rows = FillRows(Pointers(entries), {});
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].english, u"x===!!!~~~333=>y");
    EXPECT_EQ(rows[1].english, u"x===!!!~~~333=>");
    EXPECT_EQ(rows[2].shown, u"Ouvrir");
    EXPECT_EQ(rows[3].english, u"Opem");
    EXPECT_EQ(rows[4].shown, u"Ouvrin");
}

TEST(FillRows, FilterRunsBeforeDuplicateRemovalAndKeepsOrder)
{
    auto entries = Entries({{"Hidden", "1"}, {"Shown", "2"}, {"Hidden", "3"}, {"Other", "4"}});
    // The filter sees only English; both Hidden entries go before duplicates are looked for, and
    // the survivors keep their input order.
    const auto rows = FillRows(Pointers(entries), [](std::string_view english) { return english != "Hidden"; });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].english, u"Shown");
    EXPECT_EQ(rows[1].english, u"Other");
}

TEST(FillRows, AMergedRowNamesTheFilesOfEveryEntryItStandsFor)
{
    // (English, translation, file) in result order
    struct Given {
        const char* english;
        const char* translation;
        std::size_t file;
    };
    const Given given[] = {{"Open", "Auf", 2},   {"Open", "Auf", 2}, {"Close", "Zu", 0}, {"Open", "Auf", 0},
                           {"Open", "Offen", 1}, {"Open", "Auf", 3}, {"Open", "Auf", 0}};
    std::vector<TextEntry> entries;
    for (const Given& g : given) {
        TextEntry entry;
        entry.english = g.english;
        entry.translation = g.translation;
        entry.stringId = "ID";
        entry.file = g.file;
        entries.push_back(entry);
    }
    const auto rows = FillRows(Pointers(entries), {});
    ASSERT_EQ(rows.size(), 3u);
    // Open/Auf stands for entries in files 2, 2, 0, 3 and 0; RowFiles names each file once, in
    // ascending order.
    EXPECT_EQ(RowFiles(rows[0]), (std::vector<std::size_t>{0, 2, 3}));
    EXPECT_EQ(rows[0].entry, &entries[0]); // an edit still takes the first entry
    EXPECT_EQ(RowFiles(rows[1]), (std::vector<std::size_t>{0}));
    EXPECT_EQ(RowFiles(rows[2]), (std::vector<std::size_t>{1}));
    // A default row names no file.
    EXPECT_TRUE(RowFiles(ResultRow{}).empty());

    // an edit makes the "Offen" row one with the "Auf" row
    ResultRow edited = rows[2];
    MergeRowFiles(edited, rows[0]);
    EXPECT_EQ(RowFiles(edited), (std::vector<std::size_t>{0, 1, 2, 3}));
    // Close's row adds only file 0, which the edited row already names.
    MergeRowFiles(edited, rows[1]);
    EXPECT_EQ(edited.moreFiles.size(), 3u); // file 0 is named once
}

TEST(CompareForSort, UpperCasesOnlyAsciiLettersAndComparesCodeUnits)
{
    struct Case {
        std::u16string a, b;
        int sign;
    };
    const Case cases[] = {
        {u"apple", u"APPLE", 0},
        {u"apple", u"Banana", -1},  // a plain comparison would put 'B' first
        {u"\u00C4", u"\u00E4", -1}, // Ä and ä stay different
        {u"Zebra", u"\u00C4pfel", -1},
        {u"ab", u"abc", -1},        // a prefix comes first
        {u"[", u"a", 1},            // '[' (0x5B) lies above 'A' (0x41)
        {u"\u4E2D", u"\uFF21", -1}, // CJK and full-width letters by code unit
    };
    for (const Case& c : cases) {
        const int result = CompareForSort(c.a, c.b);
        // Only the sign is compared, mapped to -1, 0 or 1; the swapped call must give the opposite
        // sign, so each case also checks symmetry.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
        const int reverse = CompareForSort(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
    }
}

TEST(SortRows, SortsByTheChosenColumnBothWays)
{
    std::vector<ResultRow> rows(3);
    for (auto [row, english, shown] : {std::tuple{0, u"b", u"1"}, {1, u"C", u"3"}, {2, u"a", u"2"}}) {
        rows[row].english = english;
        rows[row].shown = shown;
    }
    // Ascending by column 0 puts C after b because case is folded, although 'C' (0x43) is below
    // 'b' (0x62) as a code unit.
    SortRows(rows, 0, true);
    EXPECT_EQ(rows[0].english, u"a");
    EXPECT_EQ(rows[1].english, u"b");
    EXPECT_EQ(rows[2].english, u"C");
    SortRows(rows, 1, false);
    EXPECT_EQ(rows[0].shown, u"3");
    EXPECT_EQ(rows[1].shown, u"2");
    EXPECT_EQ(rows[2].shown, u"1");
}

TEST(SortRows, ByAKeyMadeForEachRowComparedAsTheColumnsAre)
{
    std::vector<ResultRow> rows(4);
    const char16_t* keys[] = {u"b.xml", u"A.xml", u"a.xml, c.xml", u"C.xml"};
    for (int i = 0; i < 4; ++i)
        rows[i].english = keys[i];
    const auto key = [](const ResultRow& row) { return row.english; };
    // With case folded, "A.xml" matches the first five characters of "a.xml, c.xml" and, being
    // shorter, sorts first.
    SortRowsBy(rows, key, true);
    // case aside, "A.xml" begins "a.xml, c.xml" and comes first
    EXPECT_EQ(rows[0].english, u"A.xml");
    EXPECT_EQ(rows[1].english, u"a.xml, c.xml");
    EXPECT_EQ(rows[2].english, u"b.xml");
    EXPECT_EQ(rows[3].english, u"C.xml");
    SortRowsBy(rows, key, false);
    EXPECT_EQ(rows[0].english, u"C.xml");
    EXPECT_EQ(rows[3].english, u"A.xml");
}

TEST(RowsToRemoveAfterEdit, OtherRowsWithTheSameEnglishFromLastToFirst)
{
    const std::vector<std::u16string> english = {u"Open", u"Close", u"Open", u"Open", u"open"};
    // Rows 0 and 3 share row 2's English exactly; "open" differs by case and stays. Listing the
    // rows last to first lets them be removed in that order without shifting the indices still
    // waiting.
    EXPECT_EQ(RowsToRemoveAfterEdit(english, 2), (std::vector<int>{3, 0}));
    EXPECT_TRUE(RowsToRemoveAfterEdit(english, 1).empty());
    EXPECT_TRUE(RowsToRemoveAfterEdit(english, 5).empty());
    // An index outside the list, 5 or -1, gives no rows.
    EXPECT_TRUE(RowsToRemoveAfterEdit(english, -1).empty());
}

TEST(FillRows, MarksTheEnglishStandingInForAnEmptyTranslationAndAppliesTheRowFilter)
{
    // "Open" translated as its own English text is a translation, not a stand-in.
    auto entries = Entries({{"Open", "Open"}, {"Close", ""}, {"Save", "Sichern"}});
    const auto rows = FillRows(Pointers(entries), {});
    ASSERT_EQ(rows.size(), 3u);
    // Only the empty translation is marked; Open translated as Open is not.
    EXPECT_FALSE(rows[0].fallback);
    EXPECT_TRUE(rows[1].fallback);
    EXPECT_EQ(rows[1].shown, u"Close");
    EXPECT_FALSE(rows[2].fallback);

    // The English filter drops Save and the entry filter drops the entry translated as Open, so
    // only Close remains.
    const auto untranslated = FillRows(
        Pointers(entries), [](std::string_view english) { return english != "Save"; },
        [](const TextEntry& entry) { return entry.translation != "Open"; });
    ASSERT_EQ(untranslated.size(), 1u);
    EXPECT_EQ(untranslated[0].english, u"Close");
}

TEST(NextUntranslatedRow, StartsBesideTheCurrentRowGoesRoundAndNeverStaysOnIt)
{
    // rows 1 and 3 show the English in place of a translation
    std::vector<ResultRow> rows(5);
    rows[1].fallback = rows[3].fallback = true;
    struct Case {
        int current;
        bool forward;
        int expected;
    };
    // From -1, forward starts at the first row and back at the last; from the last fallback
    // forward, or from row 1 back, the search wraps around, and an index past the end such as 7
    // forward still finds row 1.
    for (const Case& c : {Case{-1, true, 1}, Case{-1, false, 3}, Case{0, true, 1}, Case{1, true, 3}, Case{3, true, 1},
                          Case{4, true, 1}, Case{3, false, 1}, Case{1, false, 3}, Case{2, false, 1}, Case{7, true, 1}})
        EXPECT_EQ(NextUntranslatedRow(rows, c.current, c.forward), c.expected)
            << c.current << (c.forward ? " forward" : " back");
    rows[3].fallback = false;
    // With row 1 the only fallback and also the current row, both directions give -1 rather than
    // staying on it.
    EXPECT_EQ(NextUntranslatedRow(rows, 1, true), -1); // only the current one is left
    EXPECT_EQ(NextUntranslatedRow(rows, 1, false), -1);
    EXPECT_EQ(NextUntranslatedRow({}, -1, true), -1);
}

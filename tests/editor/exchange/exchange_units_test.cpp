/*
 * Checks how CollectUnits turns the catalogue loaded by the ExchangeCatalogue fixture into
 * exchange units for one language: one unit per English sentence, with an id, the translation that
 * goes out, every place the sentence occurs and the other translations found there. The scope
 * argument narrows the units the way the list's row filters, selected version list and Files
 * choice narrow rows. UnitId and ParseUnitId must round-trip exactly, and FindPlace must lead a
 * parsed id back to the string it names.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/catalogue/VersionList.h"
#include "editor/exchange/ExchangeUnits.h"
#include "tests/editor/exchange/ExchangeFixture.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::exchange;
using exchange_test::ExchangeCatalogue;
using lingua::editor::catalogue::RowFilter;
using lingua::editor::catalogue::TextEntry;

namespace {

// Returns the first unit whose English matches, or nullptr; the pointer points into the vector, so
// it holds only while that vector lives unchanged.
const ExchangeUnit* Find(const std::vector<ExchangeUnit>& units, const std::string& english)
{
    for (const ExchangeUnit& unit : units)
        if (unit.english == english)
            return &unit;
    return nullptr;
}

// Keeps the units' order, so a comparison checks both which units were chosen and the order
// CollectUnits gives them.
std::vector<std::string> Englishes(const std::vector<ExchangeUnit>& units)
{
    std::vector<std::string> texts;
    for (const ExchangeUnit& unit : units)
        texts.push_back(unit.english);
    return texts;
}

} // namespace

TEST_F(ExchangeCatalogue, UnitsMergeBySentenceWithEveryPlaceAndTheOtherTranslations)
{
    // An empty scope keeps every unit; the fixture's files hold five distinct English sentences.
    const std::vector<ExchangeUnit> units = CollectUnits(catalogue, "JPN", {});
    ASSERT_EQ(units.size(), 5u);
    const ExchangeUnit* open = Find(units, "Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->id, "lang/a.xml#S1");
    ASSERT_EQ(open->translation, std::optional<std::string>("開く"));
    ASSERT_EQ(open->places.size(), 3u);
    EXPECT_EQ(UnitId(open->places[1]), "lang/a.xml#S4");
    EXPECT_EQ(UnitId(open->places[2]), "lang/b.xml#B1");
    EXPECT_EQ(open->places[2].line, 2);
    // The occurrences of Open hold different JPN texts: one goes out as translation, the rest are
    // listed in otherTranslations.
    EXPECT_EQ(open->otherTranslations, std::vector<std::string>{"ひらく"});

    const ExchangeUnit* close = Find(units, "Close");
    ASSERT_NE(close, nullptr);
    // No translation in the language gives an empty optional, not an empty string.
    EXPECT_FALSE(close->translation.has_value());
    // The second string named S1 in its file.
    EXPECT_EQ(Find(units, "Save %d files")->id, "lang/a.xml#S1[2]");
}

TEST_F(ExchangeCatalogue, TheScopeChoosesUnitsAsTheListFilterChoosesRows)
{
    // Only Close lacks a JPN translation, and nothing has been edited yet, so EditedThisRun keeps
    // no unit.
    EXPECT_EQ(Englishes(CollectUnits(catalogue, "JPN", {RowFilter::Untranslated})), std::vector<std::string>{"Close"});
    EXPECT_TRUE(CollectUnits(catalogue, "JPN", {RowFilter::EditedThisRun}).empty());

    std::vector<TextEntry*> all;
    for (const auto& entry : catalogue.Entries())
        all.push_back(entry.get());
    // ApplyTranslation changes only the candidate entries it is given; passing all of them edits
    // every occurrence of Quit.
    catalogue.ApplyTranslation("Quit", "やめる", all);
    EXPECT_EQ(Englishes(CollectUnits(catalogue, "JPN", {RowFilter::EditedThisRun})), std::vector<std::string>{"Quit"});
    // Another language of the files goes out too; nothing is edited there.
    EXPECT_TRUE(CollectUnits(catalogue, "DE", {RowFilter::EditedThisRun}).empty());
    // DE holds no translation for any of the five sentences, so Untranslated keeps them all.
    EXPECT_EQ(CollectUnits(catalogue, "DE", {RowFilter::Untranslated}).size(), 5u);

    // A warning: the translation keeps no trace of the English's white space at the ends.
    const std::vector<ExchangeUnit> warned = CollectUnits(catalogue, "JPN", {RowFilter::WithWarnings});
    ASSERT_FALSE(warned.empty());
    // Every unit the WithWarnings filter keeps must carry at least one warning; its English is
    // printed when one does not.
    for (const ExchangeUnit& unit : warned)
        EXPECT_FALSE(unit.warnings.empty()) << unit.english;
    // The translator reads them in the notes, as the Warnings menu names them.
    const std::vector<std::string> notes = UnitNotes(warned.front());
    EXPECT_NE(std::find(notes.begin(), notes.end(), "Warnings: Tags and entities; White space at the start or end"),
              notes.end())
        << notes.back();
}

// A pending edit is the text that goes out, also where it gives a string its
// first translation (no element for the language yet).
TEST_F(ExchangeCatalogue, PendingEditsGoOutAsTheTranslationsTheyMake)
{
    std::vector<TextEntry*> all;
    for (const auto& entry : catalogue.Entries())
        all.push_back(entry.get());
    // Close had no JPN text and Open had two; once every occurrence holds the edited text, Open
    // has no other translations left.
    catalogue.ApplyTranslation("Close", "閉じる", all);
    catalogue.ApplyTranslation("Open", "オープン", all);
    const std::vector<ExchangeUnit> units = CollectUnits(catalogue, "JPN", {});
    ASSERT_NE(Find(units, "Close"), nullptr);
    EXPECT_EQ(Find(units, "Close")->translation, std::optional<std::string>("閉じる"));
    EXPECT_EQ(Find(units, "Open")->translation, std::optional<std::string>("オープン"));
    EXPECT_TRUE(Find(units, "Open")->otherTranslations.empty());
    EXPECT_TRUE(CollectUnits(catalogue, "JPN", {RowFilter::Untranslated}).empty());
    // The units come in the order CollectUnits gives units, not the order of the edits, which was
    // Close then Open.
    EXPECT_EQ(Englishes(CollectUnits(catalogue, "JPN", {RowFilter::EditedThisRun})),
              (std::vector<std::string>{"Open", "Close"}));
}

TEST_F(ExchangeCatalogue, TheSelectedVersionListLimitsUnitsAndEveryListNamesItsSentences)
{
    ScratchFolder folder;
    // V1 names Close and Open, V2 names only Open.
    folder.Write("Version/V1.txt", "\"Close\"=>(x)\r\n\"Open\"=>(y)\r\n");
    folder.Write("Version/V2.txt", "\"Open\"=>(y)\r\n");
    lingua::editor::catalogue::VersionList versions;
    ASSERT_TRUE(versions.LoadVersionLists(folder.Path()));
    // With V2 selected, the scope keeps only the sentences V2 names.
    versions.SelectVersion(u"V2");

    ExchangeScope scope;
    scope.versions = &versions;
    const std::vector<ExchangeUnit> units = CollectUnits(catalogue, "JPN", scope);
    ASSERT_EQ(Englishes(units), std::vector<std::string>{"Open"});
    // versions lists every list naming the sentence, not only the selected one; sorting makes the
    // check independent of their order.
    std::vector<std::string> names = units[0].versions;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"V1", "V2"}));

    // allVersions ignores the selected list, so all five units come back.
    scope.allVersions = true;
    EXPECT_EQ(CollectUnits(catalogue, "JPN", scope).size(), 5u);
}

TEST(UnitIds, ParseWhatUnitIdWritesAndNothingElse)
{
    // Each case gives an id, whether ParseUnitId must accept it and, if so, the file, string name
    // and occurrence it must yield.
    struct Case {
        const char* id;
        bool valid;
        const char* file;
        const char* name;
        int occurrence;
    };
    // The rules shown: the name follows the last #, so a file name may contain #; an occurrence is
    // a positive number with no leading zero; an empty file or name, a lone ] or a missing # is
    // refused.
    const Case cases[] = {
        {"lang/a.xml#S1", true, "lang/a.xml", "S1", 1},
        {"lang/a.xml#S1[2]", true, "lang/a.xml", "S1", 2},
        {"odd#name.xml#S1", true, "odd#name.xml", "S1", 1},
        {"a.xml#S1[0]", false, "", "", 0},
        {"a.xml#S1[02]", false, "", "", 0},
        {"a.xml#S1[x]", false, "", "", 0},
        {"a.xml#S1]", false, "", "", 0},
        {"a.xml#", false, "", "", 0},
        {"#S1", false, "", "", 0},
        {"no hash", false, "", "", 0},
        {"a.xml#[3]", false, "", "", 0},
    };
    for (const Case& c : cases) {
        StringPlace place;
        EXPECT_EQ(ParseUnitId(c.id, place), c.valid) << c.id;
        if (!c.valid)
            continue;
        EXPECT_EQ(place.file, c.file);
        EXPECT_EQ(place.stringId, c.name);
        EXPECT_EQ(place.occurrence, c.occurrence);
        // An accepted id written back must give the same characters, so each place has exactly one
        // spelling.
        EXPECT_EQ(UnitId(place), c.id);
    }
}

TEST_F(ExchangeCatalogue, AnIdFindsItsStringAgain)
{
    // Each unit's id must parse, and FindPlace must turn it into a file index and string index
    // whose English is the unit's.
    for (const ExchangeUnit& unit : CollectUnits(catalogue, "JPN", {})) {
        StringPlace place;
        ASSERT_TRUE(ParseUnitId(unit.id, place));
        std::size_t file = 0;
        std::size_t string = 0;
        ASSERT_TRUE(FindPlace(catalogue, place, file, string)) << unit.id;
        EXPECT_EQ(catalogue.Files()[file]->English(string), unit.english);
    }
    // lang/a.xml has no third string named S1, so FindPlace reports false.
    StringPlace missing{"lang/a.xml", "S1", 3};
    std::size_t file = 0;
    std::size_t string = 0;
    EXPECT_FALSE(FindPlace(catalogue, missing, file, string));
}

// The export's scope takes the list's Files choice: a sentence goes out only
// from a file the list shows.
TEST_F(ExchangeCatalogue, TheScopeTakesTheFilesChoice)
{
    using lingua::editor::catalogue::FileChoice;
    // FileChoice One with a file index keeps only sentences found in that file, in that file's
    // order.
    const struct {
        FileChoice files;
        std::vector<std::string> english;
    } cases[] = {
        {{FileChoice::Kind::One, 1}, {"Open", "Quit"}},
        {{FileChoice::Kind::One, 0}, {"Open", "Close", "Save %d files", " Tab\tand <b> & \"quotes\"\r\nnext line "}},
    };
    for (const auto& c : cases) {
        ExchangeScope scope;
        scope.files = c.files;
        std::vector<std::string> english;
        for (const ExchangeUnit& unit : CollectUnits(catalogue, "JPN", scope))
            english.push_back(unit.english);
        // The file index is printed on failure to tell the cases apart.
        EXPECT_EQ(english, c.english) << c.files.file;
    }
}

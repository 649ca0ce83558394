/*
 * Tests CTextCatalogue over parsed language files: AddFile hands each file's records to the
 * catalogue, and LoadLanguage builds one entry per string with an EN element, in file and then
 * document order, taking the translation from the chosen language's element. ApplyTranslation
 * writes a new text into the records of those shown entries whose English matches byte for byte.
 * It records the text once per language and English, which raises the unsaved and unreported
 * flags. Search, load progress, revision key order and PlaceOf are checked on small files built in
 * the tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/EntryPlace.h"

using lingua::LanguageFileRecords;
using lingua::LanguageText;
using namespace lingua::editor::catalogue;

namespace {

// Two files; "Open" is carried by three strings in both of them.
const char* const kFileA =
    "<Strings>"
    "<!-- menu texts -->"
    "<S1><EN>Open</EN><JPN>開く</JPN><TC>開啟</TC></S1>"
    "<S2><EN>Close</EN><JPN>閉じる</JPN></S2>"
    "<S3><EN>Open</EN><JPN>開く</JPN></S3>"
    "</Strings>";
// B3 names its English element en in lower case. Element names are matched case-sensitively, so B3
// gives no entry.
const char* const kFileB =
    "<Strings>"
    "<B1><EN>Open</EN><JPN>開く</JPN></B1>"
    "<B2><EN>Save</EN><TC>儲存</TC></B2>"
    "<B3><en>Lower</en><JPN>x</JPN></B3>"
    "</Strings>";

// EXPECT_TRUE, not ASSERT_TRUE, because gtest's fatal assertions may only be used in functions
// returning void.
std::unique_ptr<LanguageFileRecords> Parsed(const std::string& text)
{
    auto file = std::make_unique<LanguageFileRecords>();
    EXPECT_TRUE(file->ReadBytes(text)) << text;
    return file;
}

std::vector<TextEntry*> AllEntries(const CTextCatalogue& catalogue)
{
    std::vector<TextEntry*> all;
    for (const auto& entry : catalogue.Entries())
        all.push_back(entry.get());
    return all;
}

// The first string with this id in the file's records.
std::size_t FirstString(const LanguageFileRecords& file, const std::string& id)
{
    // Every string index is tried in order until the id matches.
    for (std::size_t s = 0; s < file.StringCount(); ++s)
        if (file.Id(s) == id)
            return s;
    // When no string has the id, the failure is recorded and 0 is returned, so the caller carries
    // on with string 0.
    ADD_FAILURE() << "no string " << id;
    return 0;
}

// The texts of language `code` as the file's records now hold them, by string id.
std::string DocumentText(const LanguageFileRecords& file, const std::string& id, const std::string& code)
{
    // B2 shows this is empty for a string with no element of that code.
    return std::string(file.Text(FirstString(file, id), code));
}

// Every string of the file with every text, in order.
std::string AllTexts(const LanguageFileRecords& file)
{
    // Used as a before-and-after snapshot of a whole file.
    std::string all;
    for (std::size_t s = 0; s < file.StringCount(); ++s) {
        all += std::string(file.Id(s)) + ":";
        for (const lingua::LanguageText& child : file.Texts(s))
            all += " " + std::string(child.code) + "=" + std::string(child.text);
        all += "\n";
    }
    return all;
}

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalogue.AddFile(Parsed(kFileA));
        catalogue.AddFile(Parsed(kFileB));
        // The records stay owned by the catalogue; the tests read the edited documents through
        // these pointers.
        docA = catalogue.Files()[0].get();
        docB = catalogue.Files()[1].get();
    }
    // Entries as "id=translation", in entry order.
    std::vector<std::string> Translations() const
    {
        std::vector<std::string> texts;
        for (const auto& entry : catalogue.Entries())
            texts.push_back(std::string(entry->stringId) + "=" + std::string(entry->translation));
        return texts;
    }

    CTextCatalogue catalogue;
    LanguageFileRecords* docA = nullptr;
    LanguageFileRecords* docB = nullptr;
};

TEST_F(CatalogueTest, LoadLanguageListsEntriesInDocumentOrderWithTheirDocument)
{
    catalogue.LoadLanguage("JPN");
    EXPECT_EQ(catalogue.LanguageCode(), "JPN");
    // The comment and the string with "en" instead of "EN" yield nothing;
    // a string without JPN has an empty translation.
    EXPECT_EQ(Translations(), (std::vector<std::string>{"S1=開く", "S2=閉じる", "S3=開く", "B1=開く", "B2="}));
    const auto& entries = catalogue.Entries();
    EXPECT_EQ(entries[0]->english, "Open");
    // S3 lies in the first file and B1 in the second; file holds the file's index in the order of
    // adding.
    EXPECT_EQ(entries[2]->file, 0u);
    EXPECT_EQ(entries[3]->file, 1u);
}

TEST_F(CatalogueTest, LoadLanguageReplacesEntriesAndEmptyCodeReadsNoTranslation)
{
    catalogue.LoadLanguage("TC");
    EXPECT_EQ(Translations(), (std::vector<std::string>{"S1=開啟", "S2=", "S3=", "B1=", "B2=儲存"}));
    // With no code, LanguageCode reports NOSUPPORT and no translation is read.
    catalogue.LoadLanguage("");
    EXPECT_EQ(catalogue.LanguageCode(), "NOSUPPORT");
    EXPECT_EQ(Translations(), (std::vector<std::string>{"S1=", "S2=", "S3=", "B1=", "B2="}));
}

TEST(CatalogueProgress, SinkReportsEachDocumentEndingAtHundred)
{
    struct Case {
        int documents;
        std::vector<int> expected;
    };
    // The percent after each file is files done times 100 over all files, cut down to an integer:
    // with three files, 100/3 gives 33 and 200/3 gives 66, and the last report is 100.
    for (const Case& c : {Case{4, {25, 50, 75, 100}}, Case{3, {33, 66, 100}}, Case{1, {100}}}) {
        CTextCatalogue catalogue;
        for (int i = 0; i < c.documents; ++i)
            catalogue.AddFile(Parsed("<R><S><EN>x</EN></S></R>"));
        std::vector<int> reported;
        catalogue.LoadLanguage("JPN", [&](int percent) { reported.push_back(percent); });
        EXPECT_EQ(reported, c.expected) << c.documents << " documents";
        // Each file adds one entry.
        EXPECT_EQ(catalogue.Entries().size(), static_cast<size_t>(c.documents));
    }
}

TEST_F(CatalogueTest, SearchMatchesTranslationOrEnglishExactly)
{
    catalogue.LoadLanguage("JPN");
    struct Case {
        std::string text;
        std::vector<std::string> ids;
    };
    // Search matches a byte substring of the translation or the English, case-sensitively, and
    // keeps entry order.
    const Case cases[] = {
        {"閉", {"S2"}},                       // in a translation
        {"pe", {"S1", "S3", "B1"}},           // only in English texts
        {"Sav", {"B2"}},                      // English of an untranslated string
        {"open", {}},                         // case-sensitive
        {"Print", {}},                        // nowhere
        {"", {"S1", "S2", "S3", "B1", "B2"}}, // empty text matches all
    };
    for (const Case& c : cases) {
        std::vector<std::string> ids;
        for (const TextEntry* entry : catalogue.Search(c.text))
            ids.emplace_back(entry->stringId);
        EXPECT_EQ(ids, c.ids) << "search for '" << c.text << "'";
    }
}

TEST_F(CatalogueTest, ApplyingToAllCandidatesChangesEveryStringAndRecordsOnce)
{
    catalogue.LoadLanguage("JPN");
    // Every entry is shown. S1, S3 and B1 all say Open, so all three change across both files,
    // while the record holds a single Open item under JPN.
    catalogue.ApplyTranslation("Open", "オープン", AllEntries(catalogue));

    EXPECT_EQ(Translations(),
              (std::vector<std::string>{"S1=オープン", "S2=閉じる", "S3=オープン", "B1=オープン", "B2="}));
    EXPECT_EQ(DocumentText(*docA, "S1", "JPN"), "オープン");
    EXPECT_EQ(DocumentText(*docA, "S3", "JPN"), "オープン");
    EXPECT_EQ(DocumentText(*docB, "B1", "JPN"), "オープン");
    // Replaced language elements move to the end of their string.
    EXPECT_EQ(docA->Texts(FirstString(*docA, "S1")).back().code, "JPN");
    // RevisionRecord maps a language code to each English and its last text.
    const CTextCatalogue::RevisionRecord expected{{"JPN", {{"Open", "オープン"}}}};
    EXPECT_EQ(catalogue.Revisions(), expected);
    EXPECT_TRUE(catalogue.HasUnsavedRevisions());
    EXPECT_TRUE(catalogue.HasUnreportedRevisions());
}

TEST_F(CatalogueTest, OnlyShownStringsChangeButTheSentenceIsRecorded)
{
    catalogue.LoadLanguage("JPN");
    // S2 comes from the search and B1 is added. S2 does not say Open, so only B1 changes, and S1
    // and S3, which are not shown, keep their text.
    std::vector<TextEntry*> shown = catalogue.Search("閉"); // S2 only
    shown.push_back(catalogue.Entries()[3].get());          // B1 "Open"
    catalogue.ApplyTranslation("Open", "オープン", shown);

    EXPECT_EQ(DocumentText(*docA, "S1", "JPN"), "開く");
    EXPECT_EQ(DocumentText(*docA, "S3", "JPN"), "開く");
    EXPECT_EQ(DocumentText(*docB, "B1", "JPN"), "オープン");
    EXPECT_EQ(catalogue.Entries()[0]->translation, "開く");
    EXPECT_EQ(catalogue.Revisions().at("JPN").at("Open"), "オープン");
}

TEST_F(CatalogueTest, StringWithoutLanguageElementIsRecordedButNotChanged)
{
    catalogue.LoadLanguage("JPN");
    TextEntry* save = catalogue.Entries()[4].get();
    ASSERT_EQ(save->english, "Save");
    // B2 has no JPN element, so no text is written and the entry stays empty. The sentence is
    // still recorded, and both flags are raised.
    catalogue.ApplyTranslation("Save", "保存", {save});

    EXPECT_EQ(save->translation, "");
    EXPECT_EQ(DocumentText(*docB, "B2", "JPN"), "");
    EXPECT_EQ(catalogue.Revisions().at("JPN").at("Save"), "保存");
    EXPECT_TRUE(catalogue.HasUnsavedRevisions());
    EXPECT_TRUE(catalogue.HasUnreportedRevisions());
}

TEST_F(CatalogueTest, EmptyNewTextChangesNothingAndSetsNoFlag)
{
    catalogue.LoadLanguage("JPN");
    const std::string before = AllTexts(*docA);
    // An empty new text is ignored altogether: records, entries, revision record and flags all
    // stay as they were.
    catalogue.ApplyTranslation("Open", "", AllEntries(catalogue));
    EXPECT_EQ(AllTexts(*docA), before);
    EXPECT_EQ(catalogue.Entries()[0]->translation, "開く");
    EXPECT_TRUE(catalogue.Revisions().empty());
    EXPECT_FALSE(catalogue.HasUnsavedRevisions());
    EXPECT_FALSE(catalogue.HasUnreportedRevisions());
}

TEST_F(CatalogueTest, EnglishMustMatchInEveryByte)
{
    catalogue.LoadLanguage("JPN");
    // "Open " with a trailing blank and "Ope" both fail the exact match, so nothing changes or is
    // recorded.
    catalogue.ApplyTranslation("Open ", "x", AllEntries(catalogue));
    catalogue.ApplyTranslation("Ope", "x", AllEntries(catalogue));
    EXPECT_EQ(Translations(), (std::vector<std::string>{"S1=開く", "S2=閉じる", "S3=開く", "B1=開く", "B2="}));
    EXPECT_TRUE(catalogue.Revisions().empty());
}

TEST_F(CatalogueTest, LaterTextForTheSameSentenceReplacesTheEarlier)
{
    catalogue.LoadLanguage("JPN");
    // The second text for the same English overwrites the first, both in the record and in the
    // document.
    catalogue.ApplyTranslation("Close", "閉", AllEntries(catalogue));
    catalogue.ApplyTranslation("Close", "終了", AllEntries(catalogue));
    const CTextCatalogue::RevisionRecord expected{{"JPN", {{"Close", "終了"}}}};
    EXPECT_EQ(catalogue.Revisions(), expected);
    EXPECT_EQ(DocumentText(*docA, "S2", "JPN"), "終了");
}

TEST_F(CatalogueTest, SwitchingLanguagesKeepsEditsOfEachLanguage)
{
    catalogue.LoadLanguage("JPN");
    catalogue.ApplyTranslation("Close", "終了", AllEntries(catalogue));
    catalogue.LoadLanguage("TC");
    catalogue.ApplyTranslation("Open", "打開", AllEntries(catalogue));
    EXPECT_EQ(catalogue.Revisions().at("JPN").at("Close"), "終了");
    EXPECT_EQ(catalogue.Revisions().at("TC").at("Open"), "打開");

    // Switching back to JPN shows S2's edit, because the edit was written into the file's records.
    catalogue.LoadLanguage("JPN");
    EXPECT_EQ(Translations(), (std::vector<std::string>{"S1=開く", "S2=終了", "S3=開く", "B1=開く", "B2="}));
    catalogue.LoadLanguage("TC");
    EXPECT_EQ(Translations()[0], "S1=打開");
}

// True when the string has an EN element with exactly this text.
bool HasEnglishChild(const LanguageFileRecords& file, std::size_t string, const std::string& text)
{
    for (const lingua::LanguageText& child : file.Texts(string))
        if (child.code == "EN" && child.text == text)
            return true;
    return false;
}

TEST(CatalogueRepeatedIds, EditReachesTheStringOfItsOwnSentence)
{
    CTextCatalogue catalogue;
    // Both strings have the id S. An edit through the second entry must land in the second string,
    // not in the first string found by that id.
    catalogue.AddFile(Parsed("<R><S><EN>A</EN><JPN>a</JPN></S><S><EN>B</EN><JPN>b</JPN></S></R>"));
    catalogue.LoadLanguage("JPN");
    ASSERT_EQ(catalogue.Entries().size(), 2u);
    TextEntry* second = catalogue.Entries()[1].get();
    catalogue.ApplyTranslation("B", "bee", {second});

    // Loading again rereads the records, proving the edit reached the second string.
    catalogue.LoadLanguage("JPN");
    EXPECT_EQ(catalogue.Entries()[0]->translation, "a");
    EXPECT_EQ(catalogue.Entries()[1]->translation, "bee");
}

TEST(CatalogueRepeatedIds, EnglishEditedTwiceInEnglishStaysInItsString)
{
    // Editing in EN replaces the very text the string is found by, so the
    // second edit must find the string by its new English text.
    CTextCatalogue catalogue;
    catalogue.AddFile(Parsed("<R><S><EN>A</EN></S><S><EN>B</EN></S></R>"));
    const LanguageFileRecords& doc = *catalogue.Files()[0];
    catalogue.LoadLanguage("EN");
    const std::vector<TextEntry*> shown = AllEntries(catalogue);
    catalogue.ApplyTranslation("B", "B.", shown);
    catalogue.ApplyTranslation("B", "B!", shown);

    EXPECT_EQ(shown[0]->translation, "A");
    EXPECT_EQ(shown[1]->translation, "B!");
    const CTextCatalogue::RevisionRecord expected{{"EN", {{"B", "B!"}}}};
    EXPECT_EQ(catalogue.Revisions(), expected);
    EXPECT_EQ(doc.English(0), "A");
    // Only the second string's English changed; the first still says A.
    EXPECT_EQ(doc.English(1), "B!");
}

TEST(CatalogueRepeatedIds, StringWithTwoEnglishElementsEditedTwiceInEnglishRecordsBothEdits)
{
    // The first edit removes the first EN and appends the new text, so the
    // string's first EN is then the other one.
    CTextCatalogue catalogue;
    catalogue.AddFile(Parsed("<R><S><EN>Open</EN><EN>Open file</EN></S></R>"));
    const LanguageFileRecords& doc = *catalogue.Files()[0];
    catalogue.LoadLanguage("EN");
    const std::vector<TextEntry*> shown = AllEntries(catalogue);
    ASSERT_EQ(shown.size(), 1u);
    catalogue.ApplyTranslation("Open", "Open...", shown);
    // Clearing the unsaved flag between the edits shows that the second edit raises it again.
    catalogue.ClearUnsavedRevisions();
    catalogue.ApplyTranslation("Open", "Open now", shown);

    const CTextCatalogue::RevisionRecord expected{{"EN", {{"Open", "Open now"}}}};
    EXPECT_EQ(catalogue.Revisions(), expected);
    EXPECT_TRUE(catalogue.HasUnsavedRevisions());
    EXPECT_EQ(shown[0]->translation, "Open now");
    EXPECT_TRUE(HasEnglishChild(doc, 0, "Open now"));
}

TEST(CatalogueRevisions, FlagsClearIndependentlyAndRecordStays)
{
    CTextCatalogue catalogue;
    catalogue.LoadLanguage("JPN");
    // No file is added; recording works on the revision record alone.
    catalogue.RecordModification("Open", "開く");
    // Clearing unsaved leaves unreported raised, since the two flags are independent.
    catalogue.ClearUnsavedRevisions();
    EXPECT_FALSE(catalogue.HasUnsavedRevisions());
    EXPECT_TRUE(catalogue.HasUnreportedRevisions());
    catalogue.ClearUnreportedRevisions();
    EXPECT_FALSE(catalogue.HasUnreportedRevisions());
    catalogue.RecordModification("Close", "閉じる");
    EXPECT_TRUE(catalogue.HasUnsavedRevisions());
    EXPECT_TRUE(catalogue.HasUnreportedRevisions());
    // Both sentences remain in the record after both flags were cleared.
    EXPECT_EQ(catalogue.Revisions().at("JPN").size(), 2u);
}

TEST(CatalogueRevisions, KeysAreOrderedByUnsignedBytes)
{
    CTextCatalogue catalogue;
    catalogue.LoadLanguage("JPN");
    for (const char* english : {"\xC3\x84pfel", "zebra", "Zebra", "ab", "a", "\x7F"})
        catalogue.RecordModification(english, "x");
    std::vector<std::string> order;
    for (const auto& pair : catalogue.Revisions().at("JPN"))
        order.push_back(pair.first);
    // Keys compare as unsigned bytes: Z (0x5A) comes before a (0x61), a before ab, and z (0x7A)
    // before 0x7F. A key led by 0xC3 comes last, whereas a signed char comparison would put it
    // first.
    EXPECT_EQ(order, (std::vector<std::string>{"Zebra", "a", "ab", "zebra", "\x7F", "\xC3\x84pfel"}));
}

} // namespace

namespace {

TEST(CatalogueEntryPlace, NamesTheStringAndTheFirstTextOfEveryOtherLanguage)
{
    CTextCatalogue catalogue;
    // Here AddFile also takes a path for the file.
    catalogue.AddFile(Parsed("<R><S><EN>A</EN></S></R>"), "lang/one.xml");
    catalogue.AddFile(Parsed("<R><T><EN>B</EN><DE>b</DE><JPN>び</JPN><FR></FR><DE>second</DE><TC>比</TC></T></R>"),
                      "lang/two.xml");
    catalogue.LoadLanguage("JPN");
    ASSERT_EQ(catalogue.Entries().size(), 2u);
    // PlaceOf is asked about string T with JPN as the catalogue language.
    const EntryPlace place = PlaceOf(catalogue, *catalogue.Entries()[1], "JPN");
    EXPECT_EQ(place.stringId, "T");
    std::vector<std::string> others;
    for (const LanguageText& text : place.otherLanguages)
        others.push_back(std::string(text.code) + "=" + std::string(text.text));
    // the catalogue language, English and an empty text are not "other"; a repeated language counts once
    EXPECT_EQ(others, (std::vector<std::string>{"DE=b", "TC=比"}));
    // A string with English only has no other languages.
    EXPECT_TRUE(PlaceOf(catalogue, *catalogue.Entries()[0], "JPN").otherLanguages.empty());
}

} // namespace

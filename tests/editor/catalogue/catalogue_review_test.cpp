// Search scopes, row filters, statistics and taking edits back, on a small
// catalogue of two files.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/CatalogueStatistics.h"
#include "editor/catalogue/EntrySearch.h"
#include "editor/catalogue/RowFilter.h"

using lingua::LanguageFileRecords;
using namespace lingua::editor::catalogue;

namespace {

// "Open" three times (X, X, Y); "Close" translated in DE only; "Save" with
// an empty DE element, "Help" without one.
const char* const kFileA =
    "<Strings>"
    "<S1><EN>Open</EN><DE>X</DE><FR>Ouvrir</FR></S1>"
    "<S2><EN>Close</EN><DE>Schließen</DE></S2>"
    "<S3><EN>Open</EN><DE>X</DE></S3>"
    "<S4><EN>Save</EN><DE></DE><FR>Enregistrer</FR></S4>"
    "</Strings>";
// The second file holds another "Open" with a different German text (Y), a "Help" with only a
// French element, and a second "Save" that is translated in German. The German counts and filters
// in these tests rest on this mix.
const char* const kFileB =
    "<Strings>"
    "<B1><EN>Open</EN><DE>Y</DE></B1>"
    "<B2><EN>Help</EN><FR>Aide</FR></B2>"
    "<B3><EN>Save</EN><DE>Sichern</DE></B3>"
    "</Strings>";

// Each test starts from both files added in order, A then B, with German loaded. All() therefore
// lists S1, S2, S3, S4, B1, B2, B3, and the tests index into it by that order (for example, index
// 5 is B2).
class Review : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A file that does not parse fails the assertion, which ends SetUp. The test body then
        // does not run on a partial catalogue.
        for (const char* text : {kFileA, kFileB}) {
            auto file = std::make_unique<LanguageFileRecords>();
            ASSERT_TRUE(file->ReadBytes(text));
            catalogue.AddFile(std::move(file));
        }
        catalogue.LoadLanguage("DE");
    }

    // Returns raw pointers to entries the catalogue still owns, in catalogue order.
    // ApplyTranslation takes this list as the set of strings an edit may touch.
    std::vector<TextEntry*> All() const
    {
        std::vector<TextEntry*> all;
        for (const auto& entry : catalogue.Entries())
            all.push_back(entry.get());
        return all;
    }

    std::vector<std::string> Ids(const std::vector<TextEntry*>& entries) const
    {
        std::vector<std::string> ids;
        for (const TextEntry* entry : entries)
            ids.emplace_back(entry->stringId);
        return ids;
    }

    // An empty filter, which is what MakeEntryFilter gives for RowFilter::All, passes every entry.
    std::vector<std::string> Passing(const EntryFilter& filter) const
    {
        std::vector<TextEntry*> passing;
        for (TextEntry* entry : All()) {
            if (!filter || filter(*entry))
                passing.push_back(entry);
        }
        return Ids(passing);
    }

    // Reads the text from the file record rather than the entry, so the test sees what the
    // document holds. "<missing>" marks an id not found, kept apart from the empty text of an
    // empty or absent element.
    std::string DocumentText(size_t document, const char* id, const char* code) const
    {
        const LanguageFileRecords& file = *catalogue.Files()[document];
        for (std::size_t s = 0; s < file.StringCount(); ++s)
            if (file.Id(s) == id)
                return std::string(file.Text(s, code));
        return "<missing>";
    }

    CTextCatalogue catalogue;
};

TEST_F(Review, ScopeDecidesWhichTextIsSearched)
{
    using lingua::editor::catalogue::SearchScope;
    // The match is case-sensitive and results come in catalogue order. Both scopes give S2
    // (Schließen), S4 (Save) and B3 (Save/Sichern). "Close" is not in the English result because
    // it has no capital S.
    const auto matcher = SubstringMatcher("S");
    EXPECT_EQ(Ids(SearchEntries(catalogue, matcher, SearchScope::Both).entries),
              (std::vector<std::string>{"S2", "S4", "B3"}));
    EXPECT_EQ(Ids(SearchEntries(catalogue, matcher, SearchScope::English).entries),
              (std::vector<std::string>{"S4", "B3"}));
    EXPECT_EQ(Ids(SearchEntries(catalogue, matcher, SearchScope::Translation).entries),
              (std::vector<std::string>{"S2", "B3"}));
    // The plain matcher over both texts is the catalogue's own search.
    for (const char* text : {"Open", "X", "e", "nothing", ""})
        EXPECT_EQ(SearchEntries(catalogue, SubstringMatcher(text), SearchScope::Both).entries, catalogue.Search(text))
            << text;
}

// Two thousand German-less strings make the scan long enough to be stopped partway.
TEST_F(Review, AScanThatIsAskedToStopStopsAndSaysSo)
{
    std::string many = "<Strings>";
    for (int i = 0; i < 2000; ++i)
        many += "<M" + std::to_string(i) + "><EN>Many " + std::to_string(i) + "</EN></M" + std::to_string(i) + ">";
    auto file = std::make_unique<LanguageFileRecords>();
    ASSERT_TRUE(file->ReadBytes(many + "</Strings>"));
    catalogue.AddFile(std::move(file));
    catalogue.LoadLanguage("DE");
    const auto everything = [](std::string_view) { return true; };
    int asked = 0;
    // The stop callback answers true on its second call. The result must be flagged stopped and
    // hold some entries, but not all 2007.
    const SearchResult stopped =
        SearchEntries(catalogue, everything, SearchScope::Both, [&asked] { return ++asked == 2; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_GT(stopped.entries.size(), 0u);
    EXPECT_LT(stopped.entries.size(), catalogue.Entries().size());
    const SearchResult whole = SearchEntries(catalogue, everything, SearchScope::Both, [] { return false; });
    EXPECT_FALSE(whole.stopped);
    EXPECT_EQ(whole.entries.size(), catalogue.Entries().size());
}

TEST_F(Review, FiltersPickUntranslatedEditedAndWarningEntries)
{
    using lingua::editor::catalogue::RowFilter;
    // RowFilter::All yields an empty filter rather than one that always returns true.
    EXPECT_FALSE(MakeEntryFilter(RowFilter::All, catalogue, kAllCheckKinds));
    // an empty element and a missing one are both untranslated
    EXPECT_EQ(Passing(MakeEntryFilter(RowFilter::Untranslated, catalogue, kAllCheckKinds)),
              (std::vector<std::string>{"S4", "B2"}));
    EXPECT_TRUE(Passing(MakeEntryFilter(RowFilter::EditedThisRun, catalogue, 0)).empty());
    catalogue.ApplyTranslation("Close", "Schließen!", All());
    EXPECT_EQ(Passing(MakeEntryFilter(RowFilter::EditedThisRun, catalogue, 0)), (std::vector<std::string>{"S2"}));
    // "Close" now ends in "!"; untranslated entries never warn
    const auto punctuation = KindBit(CheckKind::FinalPunctuation);
    EXPECT_EQ(Passing(MakeEntryFilter(RowFilter::WithWarnings, catalogue, punctuation)),
              (std::vector<std::string>{"S2"}));
    EXPECT_TRUE(Passing(MakeEntryFilter(RowFilter::WithWarnings, catalogue, 0)).empty());
}

TEST_F(Review, StatisticsCountEveryLanguageOfTheDocuments)
{
    // Seven strings share four English texts. A sentence counts as untranslated if any of its
    // strings lacks the text: Save is untranslated because S4 is empty, even though B3 is
    // translated.
    const LanguageCounts de = CountLanguage(catalogue, "DE");
    EXPECT_EQ(de.strings, 7u);
    EXPECT_EQ(de.sentences, 4u);    // Open, Close, Save, Help
    EXPECT_EQ(de.untranslated, 2u); // Save (one empty of two), Help
    EXPECT_EQ(de.translated, 2u);   // Open, Close
    EXPECT_EQ(de.edited, 0u);
    const LanguageCounts fr = CountLanguage(catalogue, "FR");
    EXPECT_EQ(fr.untranslated, 3u); // Open (two of three), Close, Save (one of two)
    EXPECT_EQ(fr.translated, 1u);   // Help
    // Edits count as the list shows them: one row per English text and
    // translation of an edited sentence.
    catalogue.ApplyTranslation("Open", "Z", {All()[0], All()[2]});
    EXPECT_EQ(CountLanguage(catalogue, "DE").edited, 1u); // Open/Z: the edit is every string's text
    EXPECT_EQ(CountLanguage(catalogue, "FR").edited, 0u);
    // the version filter counts only its sentences
    const LanguageCounts open =
        CountLanguage(catalogue, "DE", [](const std::string& english) { return english == "Open"; });
    EXPECT_EQ(open.strings, 3u);
    EXPECT_EQ(open.sentences, 1u);
}

TEST_F(Review, APendingEditIsTheTextOfAStringWithoutTheLanguagesElement)
{
    // B2 has no German element, so the edit cannot be written into the document. It lives only as
    // a pending edit.
    TextEntry* help = All()[5];
    ASSERT_EQ(help->stringId, "B2"); // no DE element
    catalogue.ApplyTranslation("Help", "Hilfe.", {help});
    // The document text is empty, not "<missing>". The string exists and only its German element
    // is absent.
    EXPECT_EQ(DocumentText(1, "B2", "DE"), ""); // the file gets it from the reviser
    EXPECT_EQ(catalogue.RowText(*help), "Hilfe.");
    EXPECT_EQ(Passing(MakeEntryFilter(RowFilter::Untranslated, catalogue, kAllCheckKinds)),
              (std::vector<std::string>{"S4"}));
    // "Help" has no final full stop and "Hilfe." has one, so the pending text takes part in checks
    // just as a file text would.
    EXPECT_EQ(Passing(MakeEntryFilter(RowFilter::WithWarnings, catalogue, KindBit(CheckKind::FinalPunctuation))),
              (std::vector<std::string>{"B2"}));
    EXPECT_EQ(Ids(catalogue.Search("Hilfe")), (std::vector<std::string>{"B2"}));
    EXPECT_EQ(Ids(SearchEntries(catalogue, SubstringMatcher("Hilfe"), SearchScope::Translation).entries),
              (std::vector<std::string>{"B2"}));
    const LanguageCounts de = CountLanguage(catalogue, "DE");
    EXPECT_EQ(de.untranslated, 1u); // Save only
    EXPECT_EQ(de.edited, 1u);
    EXPECT_EQ(CountLanguage(catalogue, "FR").untranslated, 3u); // another language's edit counts there only

    // in another language the edit is not the text; taken back, the file's text is again
    catalogue.LoadLanguage("FR");
    // With French loaded, B2 shows its file text "Aide" rather than the German edit.
    EXPECT_EQ(catalogue.RowText(*catalogue.Entries()[5]), "Aide");
    catalogue.LoadLanguage("DE");
    // Taking back an edit that never reached an element leaves the row empty again.
    ASSERT_TRUE(catalogue.RevertModification("DE", "Help"));
    EXPECT_EQ(catalogue.RowText(*All()[5]), "");
}

TEST(ReviewFilters, UntranslatedRowsNeverWarnAndEditsBelongToTheirLanguage)
{
    CTextCatalogue catalogue;
    auto file = std::make_unique<LanguageFileRecords>();
    ASSERT_TRUE(
        file->ReadBytes("<S><A><EN>Done.</EN><DE></DE></A><B><EN>Next.</EN></B>"
                        "<C><EN>Open</EN><DE>Auf</DE><FR>Ouvrir</FR></C></S>"));
    catalogue.AddFile(std::move(file));
    catalogue.LoadLanguage("DE");
    // Builds each filter with every check kind turned on and returns the ids of the entries that
    // pass.
    const auto passing = [&catalogue](RowFilter filter) {
        std::vector<std::string> ids;
        const EntryFilter test = MakeEntryFilter(filter, catalogue, kAllCheckKinds);
        for (const auto& entry : catalogue.Entries())
            if (test(*entry))
                ids.emplace_back(entry->stringId);
        return ids;
    };
    // A has an empty German element and B none; neither row warns about the full stop of "Done."
    // or "Next.".
    EXPECT_TRUE(passing(RowFilter::WithWarnings).empty()); // "Done." against nothing is no warning
    catalogue.ApplyTranslation("Open", "Öffnen", {catalogue.Entries()[2].get()});
    EXPECT_EQ(passing(RowFilter::EditedThisRun), std::vector<std::string>{"C"});
    catalogue.LoadLanguage("FR"); // the German edit is not one of French
    EXPECT_TRUE(passing(RowFilter::EditedThisRun).empty());
}

// Two strings share "Open" but hold different German texts. Reverting must give each string its
// own text, not one common old text.
TEST(ReviewRevert, EachStringGetsItsOwnTextBackAndUntouchedOnesKeepTheirs)
{
    CTextCatalogue catalogue;
    auto file = std::make_unique<LanguageFileRecords>();
    ASSERT_TRUE(file->ReadBytes("<S><A><EN>Open</EN><DE>Auf</DE></A><B><EN>Open</EN><DE>Öffnen</DE></B></S>"));
    catalogue.AddFile(std::move(file));
    catalogue.LoadLanguage("DE");
    TextEntry* a = catalogue.Entries()[0].get();
    TextEntry* b = catalogue.Entries()[1].get();
    catalogue.ApplyTranslation("Open", "Z", {a, b});
    ASSERT_TRUE(catalogue.RevertModification("DE", "Open"));
    EXPECT_EQ(a->translation, "Auf");
    EXPECT_EQ(b->translation, "Öffnen");
    // After an edit that touched only A, reverting must not write A's old text into B. The file's
    // string 1 still holds "Öffnen".
    catalogue.ApplyTranslation("Open", "Z", {a}); // B is never touched
    ASSERT_TRUE(catalogue.RevertModification("DE", "Open"));
    EXPECT_EQ(a->translation, "Auf");
    EXPECT_EQ(b->translation, "Öffnen");
    EXPECT_EQ(catalogue.Files()[0]->Text(1, "DE"), "Öffnen");
}

TEST_F(Review, RevertGivesEveryChangedStringItsOwnOldTextBack)
{
    // The second edit of "Open" replaces the new text but keeps the old texts from before the
    // first edit.
    catalogue.ApplyTranslation("Open", "Z", All());
    catalogue.ApplyTranslation("Open", "W", All()); // the old text stays the one before the first edit
    catalogue.ApplyTranslation("Close", "Zu", All());
    ASSERT_EQ(catalogue.PendingEdits().size(), 2u);
    const PendingEdit open = catalogue.PendingEdits()[1]; // a copy: the list is a temporary
    EXPECT_EQ(open.english, "Open");
    // S1, S3 and B1 held X, X and Y; the pending edit keeps the two texts X and Y.
    EXPECT_EQ(open.oldTexts, (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(open.newText, "W");

    ASSERT_TRUE(catalogue.RevertModification("DE", "Open"));
    EXPECT_EQ(DocumentText(0, "S1", "DE"), "X");
    EXPECT_EQ(DocumentText(0, "S3", "DE"), "X");
    EXPECT_EQ(DocumentText(1, "B1", "DE"), "Y");
    EXPECT_EQ(All()[0]->translation, "X");
    EXPECT_EQ(All()[4]->translation, "Y");
    // the other edit stays, so does the need to save it
    ASSERT_EQ(catalogue.Revisions().at("DE").size(), 1u);
    EXPECT_TRUE(catalogue.HasUnsavedRevisions());
    EXPECT_FALSE(catalogue.RevertModification("DE", "Open"));

    // LastModification fills in the language code and English text of the newest edit, which is
    // then reverted.
    std::string code, english;
    ASSERT_TRUE(catalogue.LastModification(code, english));
    EXPECT_EQ(english, "Close");
    ASSERT_TRUE(catalogue.RevertModification(code, english));
    EXPECT_EQ(DocumentText(0, "S2", "DE"), "Schließen");
    // With no edits left, both flags clear and LastModification returns false.
    EXPECT_TRUE(catalogue.Revisions().empty());
    EXPECT_FALSE(catalogue.HasUnsavedRevisions());
    EXPECT_FALSE(catalogue.HasUnreportedRevisions());
    EXPECT_FALSE(catalogue.LastModification(code, english));
}

TEST_F(Review, RevertInAnotherLanguageAndOfAnEditWithoutElement)
{
    // B2 has no German element, so the edit records no old text.
    catalogue.ApplyTranslation("Help", "Hilfe", All()); // B2 has no DE: recorded only
    catalogue.LoadLanguage("FR");
    catalogue.ApplyTranslation("Save", "Sauver", All());
    catalogue.LoadLanguage("DE");
    // A revert names its language, so the French edit is taken back while German is loaded.
    ASSERT_TRUE(catalogue.RevertModification("FR", "Save"));
    EXPECT_EQ(DocumentText(0, "S4", "FR"), "Enregistrer");
    EXPECT_EQ(catalogue.PendingEdits().size(), 1u);
    // Only the German Help edit remains, and its old texts are empty because no element held a
    // text.
    EXPECT_TRUE(catalogue.PendingEdits()[0].oldTexts.empty());
    ASSERT_TRUE(catalogue.RevertModification("DE", "Help"));
    EXPECT_TRUE(catalogue.Revisions().empty());
}

TEST_F(Review, TheLastModificationIsTheLatestEditOfAnySentence)
{
    // Open is edited again after Close, so Open's latest edit makes it the last modification. Once
    // it is reverted, Close comes next.
    catalogue.ApplyTranslation("Open", "Z", All());
    catalogue.ApplyTranslation("Close", "Zu", All());
    catalogue.ApplyTranslation("Open", "W", All());
    std::string code, english;
    ASSERT_TRUE(catalogue.LastModification(code, english));
    EXPECT_EQ(code + "/" + english, "DE/Open");
    catalogue.RevertModification(code, english);
    ASSERT_TRUE(catalogue.LastModification(code, english));
    EXPECT_EQ(english, "Close");
}

} // namespace

// Likeness of English texts, the catalogue's trigram index and the order in
// which suggestions are offered.

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/memory/FuzzyMatch.h"
#include "editor/memory/SqliteMemory.h"
#include "editor/memory/Suggestions.h"
#include "editor/memory/TextIndex.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::memory;

namespace {

// The percent is 100 × (1 − distance ÷ longer length), rounded down, where a change of case alone
// costs half. For example, "Open the file" against "Open the files" gives 1 − 1/14 = 0.928, so 92.
// "OK" against "Ok" gives 1 − 0.5/2, so 75. "On" against "Off" needs two edits out of 3, so 33.
TEST(MatchPercentTest, FollowsTheEditDistanceOfCharacters)
{
    struct Case {
        const char* current;
        const char* candidate;
        int percent;
    };
    const Case cases[] = {
        {"Open the file", "Open the file", 100},
        {"Open the file", "Open the files", 92}, // one of 14 characters added
        {"Open the file", "open the file", 96},  // a case change is half a character
        {"OK", "Ok", 75},
        {"OK", "OK", 100},
        {"On", "Off", 33},
        {"Save", "Print", 0},
        {"abc", "", 0},
        {"Größe ändern", "Größe andern", 91}, // characters, not bytes
        {"Sauvegarder le fichier", "Sauvegarder le fichier.", 95},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchPercent(c.current, c.candidate), c.percent) << c.current << " / " << c.candidate;
}

TEST(MatchPercentTest, NeverSaysHundredForTextsThatDiffer)
{
    const std::string longText(300, 'a');
    // Here 1 − 1/301 is 99.67 %, and rounding down keeps it at 99.
    EXPECT_EQ(MatchPercent(longText, longText + "b"), 99);
    EXPECT_EQ(MatchPercent(longText, longText), 100);
}

// Turns each span into the piece of the candidate it covers.
std::vector<std::string> Marked(const std::string& current, const std::string& candidate)
{
    std::vector<std::string> words;
    for (const TextSpan& span : DifferingWords(current, candidate))
        words.push_back(candidate.substr(span.offset, span.length));
    return words;
}

// Only words of the candidate are marked, so a word present only in the current text marks
// nothing. Punctuation is its own word ("!"), and "%d" against "%s" marks only the "s". Extra
// spaces are never marked.
TEST(DifferingWordsTest, MarksTheWordsOfTheRememberedEnglishThatDiffer)
{
    using Words = std::vector<std::string>;
    EXPECT_EQ(Marked("Save the file before closing", "Save the files before closing"), Words{"files"});
    EXPECT_EQ(Marked("Save the file", "Save the file before closing"), (Words{"before", "closing"}));
    EXPECT_EQ(Marked("Save the file before closing", "Save the file"), Words{});
    EXPECT_EQ(Marked("Delete %d files?", "Delete %s files!"), (Words{"s", "!"}));
    EXPECT_EQ(Marked("Größe ändern", "Größe  wählen"), Words{"wählen"});
    EXPECT_EQ(Marked("", "New"), Words{"New"});
}

TEST(DifferingWordsTest, SpansAreByteRangesOfTheCandidate)
{
    const std::vector<TextSpan> spans = DifferingWords("Open é file", "Open à file");
    ASSERT_EQ(spans.size(), 1u);
    // "Open " takes 5 bytes, and "à" takes 2 bytes in UTF-8.
    EXPECT_EQ(spans[0], (TextSpan{5, 2}));
}

TEST(TextIndexTest, FindsTheLikeTextsFirstAndShortOnesToo)
{
    const TextIndex index({"Save the file before closing", "Print a test page", "Save the files before closing", "On",
                           "Off", "Save", "the file", "Close the window before saving"});
    auto found = [&](const std::string& query) {
        std::vector<std::string> texts;
        // Candidates gives at most the asked number of ids, the most alike first.
        for (std::uint32_t id : index.Candidates(query, 3))
            texts.push_back(index.Text(id));
        return texts;
    };
    const std::vector<std::string> closing = found("Save the file before closing");
    ASSERT_EQ(closing.size(), 3u);
    EXPECT_EQ(closing[0], "Save the file before closing");
    EXPECT_EQ(closing[1], "Save the files before closing");
    // Texts shorter than three characters are still found, and case does not matter.
    EXPECT_EQ(found("on").at(0), "On");
    EXPECT_EQ(found("Of").at(0), "Off");
    // A query that shares nothing with the index, or an empty index, gives no candidates.
    EXPECT_TRUE(found("xyz").empty());
    EXPECT_TRUE(TextIndex().Candidates("Save", 5).empty());
}

// Likeness is shared trigrams against the size of both texts: a long text
// that holds the query whole ranks below a short one that is nearly the query.
TEST(TextIndexTest, ALongTextHoldingTheQueryRanksBelowANearlyEqualShortOne)
{
    const TextIndex index(
        {"Save the file before closing the window, then quit the program and log out", "Save the fil"});
    // With room for only one candidate, the short near-equal text must win the single place.
    const std::vector<std::uint32_t> first = index.Candidates("Save the file", 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(index.Text(first[0]), "Save the fil");
}

TEST(SuggestionsTest, CatalogueTextsWithoutTranslationOrTooUnlikeAreNotOffered)
{
    const TextIndex index({"Save the file", "Save the files", "Save all", "Print"});
    // The callback gives the (translation, origin) pairs of a candidate id. Id 0 is identical but
    // untranslated, so it is left out. "Save all" and "Print" have translations but fall below the
    // minimum. That leaves only "Save the files", at 92, with "files" as its one differing word.
    const std::vector<Suggestion> suggestions = CatalogueSuggestions(
        index, "Save the file", [](std::uint32_t id) -> std::vector<std::pair<std::string, std::string>> {
            if (id == 1)
                return {{"Dateien speichern", "IDS_SAVE_FILES"}};
            if (id == 2 || id == 3)
                return {{"Alle speichern", "IDS_SAVE_ALL"}};
            return {{"", "IDS_SAVE"}}; // untranslated
        });
    ASSERT_EQ(suggestions.size(), 1u);
    EXPECT_EQ(suggestions[0].text, "Dateien speichern");
    EXPECT_EQ(suggestions[0].origin, "IDS_SAVE_FILES");
    EXPECT_EQ(suggestions[0].percent, 92);
    ASSERT_EQ(suggestions[0].differing.size(), 1u);
}

// 60 % is the least that helps: offered at 60, not at 59.
TEST(SuggestionsTest, AMatchOfExactlyTheMinimumIsOffered)
{
    // "Print page" against "Print menu" needs 4 substitutions in 10 characters, so 1 − 4/10 gives
    // exactly 60.
    ASSERT_EQ(MatchPercent("Print page", "Print menu"), kMinimumMatchPercent);
    ASSERT_LT(MatchPercent("Print page", "Printing everything"), kMinimumMatchPercent);
    const TextIndex index({"Print menu", "Printing everything"});
    const std::vector<Suggestion> suggestions = CatalogueSuggestions(
        index, "Print page", [](std::uint32_t) -> std::vector<std::pair<std::string, std::string>> {
            return {{"Druckmenü", "IDS_PRINT"}};
        });
    ASSERT_EQ(suggestions.size(), 1u);
    EXPECT_EQ(suggestions[0].english, "Print menu");
    EXPECT_EQ(suggestions[0].percent, kMinimumMatchPercent);

    // The same boundary for what the memory remembers.
    ScratchFolder folder;
    SqliteMemory memory(folder.Path() + "memory.sqlite");
    ASSERT_TRUE(
        memory.Store({{"Print menu", "DE", "Druckmenü", 1, ""}, {"Printing everything", "DE", "Druckart", 1, ""}}));
    std::vector<Suggestion> remembered;
    // MemorySuggestions applies the same minimum to what the SQLite memory holds.
    ASSERT_TRUE(MemorySuggestions(memory, "Print page", "DE", remembered));
    ASSERT_EQ(remembered.size(), 1u);
    EXPECT_EQ(remembered[0].english, "Print menu");
    EXPECT_EQ(remembered[0].percent, kMinimumMatchPercent);
}

// Higher percent comes first. At equal percent, a catalogue entry comes before memory, and of two
// memory entries the one with the larger number (20 over 10) comes first. A repeated text such as
// the 80 % "Speichern" is dropped. Other languages come last, in the order given.
TEST(SuggestionsTest, BestFirstThenOtherLanguagesEachTextOnce)
{
    const std::vector<Suggestion> mixed = {
        {SuggestionKind::OtherLanguage, 100, "Save", "Guardar", "ES", 0, {}},
        {SuggestionKind::Memory, 80, "Save it", "Speichern", "/a", 10, {}},
        {SuggestionKind::Memory, 100, "Save", "Sichern", "/old", 10, {}},
        {SuggestionKind::Memory, 100, "Save", "Speichern", "/new", 20, {}},
        {SuggestionKind::Catalogue, 100, "Save", "Speichern!", "IDS_X", 0, {}},
        {SuggestionKind::OtherLanguage, 100, "Save", "Enregistrer", "FR", 0, {}},
        {SuggestionKind::Catalogue, 90, "Saves", "Speichert", "IDS_Y", 0, {}},
    };
    std::vector<std::string> order;
    for (const Suggestion& s : BestFirst(mixed, 9))
        order.push_back(s.text);
    EXPECT_EQ(order,
              (std::vector<std::string>{"Speichern!", "Speichern", "Sichern", "Speichert", "Guardar", "Enregistrer"}));
    // The limit cuts the ordered list.
    EXPECT_EQ(BestFirst(mixed, 2).size(), 2u);
}

TEST(SuggestionsTest, MachineProposalNeverAboveAMatchAndAlwaysShown)
{
    const Suggestion machine{SuggestionKind::Machine, 0, "Save", "Guardar", "eng-spa", 0, {}};
    const Suggestion exact{SuggestionKind::Memory, 100, "Save", "Guardar archivo", "/a", 10, {}};
    const Suggestion fuzzy{SuggestionKind::Catalogue, 75, "Save all", "Guardar todo", "IDS_Y", 0, {}};
    const Suggestion other{SuggestionKind::OtherLanguage, 100, "Save", "Speichern", "DE", 0, {}};
    const auto texts = [](const std::vector<Suggestion>& suggestions) {
        std::vector<std::string> order;
        for (const Suggestion& s : suggestions)
            order.push_back(s.text);
        return order;
    };
    const std::vector<Suggestion> all = {machine, other, fuzzy, exact};
    // The machine proposal, at 0 %, sits after every match but before the other languages.
    EXPECT_EQ(texts(BestFirst(all, 9)),
              (std::vector<std::string>{"Guardar archivo", "Guardar todo", "Guardar", "Speichern"}));
    // Short of room, a match gives way so the proposal is still offered.
    EXPECT_EQ(texts(BestFirst(all, 2)), (std::vector<std::string>{"Guardar archivo", "Guardar"}));
    // A proposal a match already offers is not repeated.
    const Suggestion same{SuggestionKind::Memory, 100, "Save", "Guardar", "/b", 10, {}};
    EXPECT_EQ(texts(BestFirst({machine, same}, 9)), (std::vector<std::string>{"Guardar"}));
    // When a match and the proposal share a text, the match is the one kept.
    EXPECT_EQ(BestFirst({machine, same}, 9)[0].kind, SuggestionKind::Memory);
}

} // namespace

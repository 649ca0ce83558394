// The quality state of the current language kept over edits: the
// consistency index follows each edit and each revert of the catalogue, and
// the row warnings kept per string answer as the checks run afresh would.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/LanguageFindings.h"
#include "editor/catalogue/QualityContext.h"
#include "editor/catalogue/TranslationChecks.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::catalogue;

namespace {

// Fixture holding one catalogue of two files loaded in DE. The first file has A Close/Schließen
// and B Quit/Beenden; the second has C &Close/Schl&ießen, D Exit/Ende and E Open with no DE
// element. The tests expect no consistency findings as loaded, so Close and &Close, with their two
// translations, must count as one matching pair.
class QualityContextEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* text : {"<R><A><EN>Close</EN><DE>Schließen</DE></A><B><EN>Quit</EN><DE>Beenden</DE></B></R>",
                                 "<R><C><EN>&amp;Close</EN><DE>Schl&amp;ießen</DE></C><D><EN>Exit</EN><DE>Ende</DE></D>"
                                 "<E><EN>Open</EN></E></R>"}) {
            // Each file is parsed into its own records, and the unique_ptr is moved into the
            // catalogue, which owns the records from then on.
            auto file = std::make_unique<lingua::LanguageFileRecords>();
            ASSERT_TRUE(file->ReadBytes(text));
            m_catalogue.AddFile(std::move(file));
        }
        m_catalogue.LoadLanguage("DE");
        // Only the code is set, to the same language LoadLanguage built the entries for, so
        // Prepare is handed the language the rows show.
        m_language.code = u"DE";
    }

    // The consistency findings of every string, as "English: kind".
    std::vector<std::string> Findings(QualityContext& quality)
    {
        // Prepare is called on every call to Findings, so the services reflect the catalogue as it
        // stands now; only the two consistency kinds are asked for below.
        const CheckServices services = quality.Prepare(m_language, {}, m_catalogue);
        std::vector<std::string> found;
        // Entries are visited in catalogue order, so the result lists rows in entry order and,
        // within a row, the kinds in the order FindWarnings yields them.
        for (const auto& entry : m_catalogue.Entries()) {
            // RowText supplies the text the row shows. For E this is its pending edit, even though
            // E has no DE element, and the expected Open finding depends on it.
            const CheckSubject subject{entry->english, m_catalogue.RowText(*entry), &services};
            for (CheckKind kind : FindWarnings(subject, KindBit(CheckKind::SameEnglishOtherTranslation) |
                                                            KindBit(CheckKind::SameTranslationOtherEnglish)))
                found.push_back(std::string(entry->english) + ": " + CheckKindName(kind));
        }
        return found;
    }

    // These pointers are what ApplyTranslation takes as the strings shown; passing every entry
    // lets each string whose English matches change.
    std::vector<TextEntry*> All()
    {
        std::vector<TextEntry*> all;
        for (const auto& entry : m_catalogue.Entries())
            all.push_back(entry.get());
        return all;
    }

    CTextCatalogue m_catalogue;
    LanguageInfo m_language;
};

TEST_F(QualityContextEdits, FollowEditsAndRevertsAsAFreshStartWould)
{
    // One context is kept over every edit. It must answer exactly as a context created after the
    // edits does, which is checked against fresh below.
    QualityContext kept;
    EXPECT_TRUE(Findings(kept).empty());

    // Trace: Close now reads Zumachen against &Close's Schl&ießen, so both rows differ from their
    // same English. Exit shares Beenden with Quit. Open's Zumachen matches Close's, which flags
    // Open, but Close gains no such finding because Open's text counts as evidence for Open alone.
    m_catalogue.ApplyTranslation("Close", "Zumachen", All());
    m_catalogue.ApplyTranslation("Exit", "Beenden", All());
    // No element for DE: the row is checked, but its text is no evidence for others.
    m_catalogue.ApplyTranslation("Open", "Zumachen", All());
    const std::vector<std::string> edited = {
        "Close: sameEnglishOtherTranslation",  "Quit: sameTranslationOtherEnglish",
        "&Close: sameEnglishOtherTranslation", "Exit: sameTranslationOtherEnglish",
        "Open: sameTranslationOtherEnglish",
    };
    EXPECT_EQ(Findings(kept), edited);
    QualityContext fresh;
    EXPECT_EQ(Findings(fresh), edited);

    // Reverting Close and Exit restores Schließen and Ende. Open's Zumachen then matches no other
    // string, so every finding goes.
    ASSERT_TRUE(m_catalogue.RevertModification("DE", "Close"));
    ASSERT_TRUE(m_catalogue.RevertModification("DE", "Exit"));
    EXPECT_TRUE(Findings(kept).empty());

    // Rebuilding the entries must not leave the kept context answering from the entries it saw
    // before.
    m_catalogue.LoadLanguage("DE"); // entries built again
    EXPECT_TRUE(Findings(kept).empty());
}

// What a row warns of, checked afresh: a new context prepared now.
CheckKinds Afresh(const CTextCatalogue& catalogue, const TextEntry& entry, const LanguageInfo& language,
                  const QualitySettings& settings, CheckKinds enabled)
{
    // A new context per call, so nothing carried over from earlier steps can shape the reference
    // answer.
    QualityContext fresh;
    const CheckServices services = fresh.Prepare(language, settings, catalogue);
    const std::string_view text = catalogue.RowText(entry);
    CheckKinds warnings = 0;
    // A row with empty text gets no warnings at all, so the kept answer for such a row must be
    // zero as well.
    if (!text.empty())
        for (CheckKind kind : FindWarnings(CheckSubject{entry.english, text, &services}, enabled))
            warnings |= KindBit(kind);
    return warnings;
}

// Each step changes the catalogue or the kept context. Then every row's kept warnings are compared
// with Afresh under that step's kinds.
TEST_F(QualityContextEdits, RowWarningsKeptPerStringAnswerAsTheChecksAfresh)
{
    ScratchFolder folder;
    // The dictionary knows four lowercase words. The edit text Zumachn is not among them, so
    // Spelling flags Close after the edit until the word is added.
    folder.Write("xx.aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
    folder.Write("xx.dic", "4\nschließen\nbeenden\nende\nzumachen\n");
    // The glossary asks for exit to be Ende. D already says Ende, and the step that sets Ausgang
    // breaks that term.
    folder.Write("glossary.csv", "en,de\nexit,Ende\n");
    QualitySettings settings;
    settings.dictionaryChoice = folder.Path() + "xx.aff";
    // words.txt does not exist yet; the "a word added" step writes Zumachn into it through the
    // kept context.
    settings.userWordsPath = folder.Path() + "words.txt";
    settings.glossaries = {{folder.Path() + "glossary.csv", true}};

    struct Step {
        const char* what;
        std::function<void(QualityContext&)> change;
        CheckKinds enabled;
    };
    // "other kinds" changes nothing but narrows the mask. Kept answers must then be given for the
    // narrower mask, not reused from the full one.
    const Step kSteps[] = {
        {"as loaded", [](QualityContext&) {}, kAllCheckKinds},
        {"an edit", [this](QualityContext&) { m_catalogue.ApplyTranslation("Close", "Zumachn", All()); },
         kAllCheckKinds},
        {"an edit of a string without the language",
         [this](QualityContext&) { m_catalogue.ApplyTranslation("Open", "Beenden", All()); }, kAllCheckKinds},
        {"a word added",
         [](QualityContext& kept) {
             std::string reason;
             // The reason is left unread; the step only needs the word to become known to the kept
             // context.
             kept.AddUserWord("Zumachn", reason);
         },
         kAllCheckKinds},
        {"other kinds", [](QualityContext&) {}, KindBit(CheckKind::Spelling) | KindBit(CheckKind::GlossaryTerms)},
        {"a revert", [this](QualityContext&) { m_catalogue.RevertModification("DE", "Close"); }, kAllCheckKinds},
        {"the glossary met", [this](QualityContext&) { m_catalogue.ApplyTranslation("Exit", "Ausgang", All()); },
         kAllCheckKinds},
        {"entries built again", [this](QualityContext&) { m_catalogue.LoadLanguage("DE"); }, kAllCheckKinds},
    };
    QualityContext kept;
    // Prepare is called only once here, so every later step relies on the kept context following
    // the catalogue by itself.
    kept.Prepare(m_language, settings, m_catalogue);
    for (const Step& step : kSteps) {
        step.change(kept);
        // On the first pass, warnings for all rows are filled in one call before the per-row
        // queries; on the second pass they are asked for without it. Both ways must match Afresh.
        for (bool ahead : {true, false}) {
            if (ahead)
                kept.FindRowWarnings(m_catalogue, All(), step.enabled);
            for (const auto& entry : m_catalogue.Entries())
                EXPECT_EQ(kept.RowWarningsOf(m_catalogue, *entry, step.enabled),
                          Afresh(m_catalogue, *entry, m_language, settings, step.enabled))
                    << step.what << ": " << entry->english;
        }
    }
}

// A glossary file rewritten while LinguaDesk runs is read again at the next
// Prepare, without a restart or a new choice; one deleted leaves no terms.
TEST_F(QualityContextEdits, AGlossaryChangedOnDiskIsReadAgain)
{
    ScratchFolder folder;
    folder.Write("glossary.csv", "en,de\nexit,Ende\n");
    QualitySettings settings;
    settings.glossaries = {{folder.Path() + "glossary.csv", true}};
    QualityContext kept;
    // Two Prepares over an unchanged file give one term each time.
    EXPECT_EQ(kept.Prepare(m_language, settings, m_catalogue).glossary->Size(), 1u);
    EXPECT_EQ(kept.Prepare(m_language, settings, m_catalogue).glossary->Size(), 1u);
    // A third line adds quit, so the next Prepare must read the file again to see two terms.
    folder.Write("glossary.csv", "en,de\nexit,Ende\nquit,Beenden\n");
    EXPECT_EQ(kept.Prepare(m_language, settings, m_catalogue).glossary->Size(), 2u);
    std::remove((folder.Path() + "glossary.csv").c_str());
    // After the file is deleted, Prepare gives no glossary at all rather than the terms it read
    // before.
    EXPECT_EQ(kept.Prepare(m_language, settings, m_catalogue).glossary, nullptr);
    // Called after the deletion; its result is not checked here.
    kept.TakeGlossaryProblems();
}

} // namespace

namespace {

// Finding counts of every language for Statistics: each language's own
// strings, a pending edit as its text, the version filter, and a stop.
TEST(LanguageFindings, CountsEveryLanguageWithItsPendingEditsAndTheVersionFilter)
{
    // Three languages are counted over one file. Strings A and B both say Close but differ in DE,
    // C lacks %1 in DE, and D has no DE element.
    CTextCatalogue catalogue;
    auto file = std::make_unique<lingua::LanguageFileRecords>();
    ASSERT_TRUE(
        file->ReadBytes("<R><A><EN>Close</EN><DE>Schließen</DE><FR>Fermer</FR></A>"
                        "<B><EN>Close</EN><DE>Zumachen</DE><FR>Fermer</FR></B>"
                        "<C><EN>Copy %1</EN><DE>Kopieren</DE><FR>Copier %1</FR></C>"
                        "<D><EN>Open</EN><FR>Ouvrir</FR></D></R>"));
    catalogue.AddFile(std::move(file));
    catalogue.LoadLanguage("DE");
    // FR gets a pending edit of Open with a %1 its English lacks. FR is not the loaded language,
    // yet its count must include this edit.
    ASSERT_TRUE(catalogue.RestoreModification("FR", "Open", "Ouvrir %1")); // an edit of a language not shown

    const std::vector<LanguageToCount> languages = {{"DE", ""}, {"FR", ""}, {"EN", ""}};
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> shown;
        std::vector<size_t> expected; // DE, FR, EN
    };
    const Case kCases[] = {
        {"every string", {}, {3, 1, 0}}, // DE: Close twice, Copy's %1; FR: the edit's %1
        {"a version without Copy", [](const std::string& english) { return english != "Copy %1"; }, {2, 1, 0}},
    };
    for (const Case& c : kCases) {
        // 99 marks a language no callback reported, so a missing report fails the test instead of
        // passing as zero.
        std::vector<size_t> counted(languages.size(), 99);
        // The callback gets the language's index in languages and its count. An empty shown
        // function counts every string.
        CountLanguageFindings(catalogue, languages, nullptr, {}, kAllCheckKinds, c.shown,
                              [&](size_t language, size_t findings) { counted[language] = findings; });
        EXPECT_EQ(counted, c.expected) << c.what;
    }

    // Cancel is already set before the call, so no language may be reported.
    std::atomic<bool> cancel{true};
    bool any = false;
    CountLanguageFindings(
        catalogue, languages, nullptr, {}, kAllCheckKinds, {}, [&](size_t, size_t) { any = true; }, {}, &cancel);
    EXPECT_FALSE(any);
}

} // namespace

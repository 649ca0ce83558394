// Consistency within a language. The table states which variants count as
// the same text: accelerators, blanks at the ends, a final full stop,
// ellipsis or colon, and letter case do not make texts different; anything
// else does.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/ConsistencyCheck.h"
#include "editor/catalogue/TranslationChecks.h"

using namespace lingua::editor::catalogue;

namespace {

struct SameCase {
    const char* a;
    const char* b;
    bool same;
};

class ConsistencyKeys : public ::testing::TestWithParam<SameCase> {};

TEST_P(ConsistencyKeys, TellWhichVariantsAreEqual)
{
    const SameCase& c = GetParam();
    EXPECT_EQ(ConsistencyKey(c.a) == ConsistencyKey(c.b), c.same) << c.a << " / " << c.b;
}

const SameCase kSameCases[] = {
    {"&Close", "Close", true},
    {"Schl&ießen", "Schließen", true},
    {"閉じる(&C)", "閉じる", true},
    {"Close", "close", true},
    {"SCHLIESSEN", "schließen", true}, // full case folding: ß is ss
    {"Open...", "Open", true},
    {"Open…", "Open", true},
    {"Name:", "Name", true},
    {"Done.", "Done", true},
    {"完了しました。", "完了しました", true},
    {"  Close ", "Close", true},
    {"Save && close", "Save & close", false}, // "&&" is a real ampersand
    {"Close?", "Close", false},
    {"Close!", "Close", false},
    {"Close %1", "Close", false},
    {"Close all", "Close", false},
    {"閉じる", "クローズ", false},
    {"Fichier", "Fichiers", false},
};

INSTANTIATE_TEST_SUITE_P(Table, ConsistencyKeys, ::testing::ValuesIn(kSameCases));

class Consistency : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_index.Add("Close", "閉じる");
        m_index.Add("&Close", "閉じる(&C)"); // a variant of the same pair
        m_index.Add("Close", "クローズ");    // another file
        m_index.Add("Quit", "終了");
        m_index.Add("Exit", "終了(&X)");
        m_index.Add("Open", ""); // untranslated: no evidence
        m_index.Add("Open file", "開く");
        m_services.consistency = &m_index;
    }

    bool Warns(CheckKind kind, const char* english, const char* translation, std::string* detail = nullptr,
               bool editing = false) const
    {
        CheckSubject subject{english, translation, &m_services};
        subject.editingSameEnglish = editing;
        return RowOf(kind).check(subject, detail);
    }

    ConsistencyIndex m_index;
    CheckServices m_services;
};

TEST_F(Consistency, SameEnglishTranslatedDifferently)
{
    std::string detail;
    EXPECT_TRUE(Warns(CheckKind::SameEnglishOtherTranslation, "Close", "閉じる", &detail));
    EXPECT_EQ(detail, "\u201Cクローズ\u201D");
    EXPECT_TRUE(Warns(CheckKind::SameEnglishOtherTranslation, "C&lose", "クローズ", &detail));
    EXPECT_EQ(detail, "\u201C閉じる(&C)\u201D"); // both variants of 閉じる are one
    EXPECT_FALSE(Warns(CheckKind::SameEnglishOtherTranslation, "Quit", "終了"));
    EXPECT_FALSE(Warns(CheckKind::SameEnglishOtherTranslation, "Open", "開く"));
    EXPECT_FALSE(Warns(CheckKind::SameEnglishOtherTranslation, "Close", "")); // untranslated
}

TEST_F(Consistency, EditingLeavesOutTheStringsTheEditChanges)
{
    // Typing a new text for "Close": the strings with exactly "Close" get it too,
    // so only "&Close" still holds another translation.
    std::string detail;
    EXPECT_TRUE(Warns(CheckKind::SameEnglishOtherTranslation, "Close", "クローズ", &detail, true));
    EXPECT_EQ(detail, "\u201C閉じる(&C)\u201D");
    EXPECT_FALSE(Warns(CheckKind::SameEnglishOtherTranslation, "Quit", "終わり", nullptr, true));
}

TEST_F(Consistency, DifferentEnglishWithTheSameTranslation)
{
    std::string detail;
    EXPECT_TRUE(Warns(CheckKind::SameTranslationOtherEnglish, "Quit", "終了", &detail));
    EXPECT_EQ(detail, "\u201CExit\u201D");
    EXPECT_FALSE(Warns(CheckKind::SameTranslationOtherEnglish, "Close", "閉じる")); // "&Close" is the same English
    EXPECT_FALSE(Warns(CheckKind::SameTranslationOtherEnglish, "Open file", "開く"));
    EXPECT_TRUE(Warns(CheckKind::SameTranslationOtherEnglish, "Open", "開く")); // as typed in the edit dialog
}

TEST_F(Consistency, SilentWithoutAnIndex)
{
    EXPECT_FALSE(RowOf(CheckKind::SameEnglishOtherTranslation).check({"Close", "閉じる"}, nullptr));
    EXPECT_FALSE(RowOf(CheckKind::SameTranslationOtherEnglish).check({"Quit", "終了"}, nullptr));
}

} // namespace

// The index follows edits string by string: after any run of edits it
// answers as an index built afresh from the texts the strings hold then.
TEST(ConsistencyIndexEdits, AnswerAsAFreshIndexWould)
{
    std::vector<std::pair<std::string, std::string>> strings = {
        {"Close", "閉じる"}, {"&Close", "閉じる(&C)"}, {"Close", "クローズ"}, {"Quit", "終了"}, {"Exit", "終了(&X)"},
        {"Open", ""},        {"Open", "開く"},
    };
    struct Edit {
        size_t string;
        const char* translation;
    };
    const Edit kEdits[] = {
        {2, "閉じる"},   // the last other translation of "Close" goes
        {4, "出口"},     // "終了" serves one English only
        {5, "開く"},     // an untranslated string gets a text
        {6, ""},         // and another loses it
        {3, "出口"},     // now "出口" serves "Quit" and "Exit"
        {0, "クローズ"}, // and "Close" is split again
    };
    ConsistencyIndex index;
    std::vector<ConsistencyIndex::Added> added;
    for (const auto& [english, translation] : strings)
        added.push_back(index.Add(english, translation));
    for (const Edit& edit : kEdits) {
        index.Remove(strings[edit.string].first, added[edit.string]);
        strings[edit.string].second = edit.translation;
        added[edit.string] = index.Add(strings[edit.string].first, edit.translation);

        ConsistencyIndex fresh;
        for (const auto& [english, translation] : strings)
            fresh.Add(english, translation);
        const auto keys = [](std::vector<std::string> texts) {
            std::vector<std::string> sorted;
            for (const std::string& text : texts)
                sorted.push_back(ConsistencyKey(text));
            std::sort(sorted.begin(), sorted.end());
            return sorted;
        };
        const std::pair<std::string, std::string> probes[] = {
            {"Close", "閉じる"}, {"Close", "クローズ"}, {"Quit", "出口"}, {"Exit", "終了"}, {"Open", "開く"}};
        for (const auto& [english, translation] : probes) {
            const std::string where = std::string("after the edit of string ") + std::to_string(edit.string) + ": " +
                                      english + " / " + translation;
            for (bool editing : {false, true})
                EXPECT_EQ(keys(index.OtherTranslations(english, translation, editing)),
                          keys(fresh.OtherTranslations(english, translation, editing)))
                    << where;
            EXPECT_EQ(keys(index.OtherEnglish(english, translation)), keys(fresh.OtherEnglish(english, translation)))
                << where;
            // by numbers, a text no string has had included
            EXPECT_EQ(index.HasOtherTranslation(index.Find(english), index.Find(translation)),
                      !fresh.OtherTranslations(english, translation, false).empty())
                << where;
            EXPECT_EQ(index.HasOtherEnglish(index.Find(english), index.Find(translation)),
                      !fresh.OtherEnglish(english, translation).empty())
                << where;
        }
    }
}

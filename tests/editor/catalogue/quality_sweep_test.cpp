// The sweep over a language: findings in entry order with what differs,
// counts per kind, cancellation and the CSV a reviewer gets.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/ConsistencyCheck.h"
#include "editor/catalogue/QualitySweep.h"

using namespace lingua::editor::catalogue;

namespace {

// Five entries covering the cases below. Entry 0 drops %2, and entry 2 drops the accelerator and
// translates Close differently from entry 1. Entry 3 is untranslated, and entry 4 begins with =
// for the CSV test.
std::vector<TextEntry> Entries()
{
    return {
        {"Copy %1 to %2", "%1 kopieren", "IDS_COPY", 0, 0},
        {"Close", "Schließen", "IDS_CLOSE", 0, 1},
        {"&Close", "Zumachen", "IDS_CLOSE_MENU", 1, 0},
        {"Open", "", "IDS_OPEN", 1, 1}, // untranslated: nothing to check
        {"=SUM(A1)", "=SUMME(A1)", "IDS_FORMULA", 1, 2},
    };
}

TEST(QualitySweep, FindsEveryKindWithWhatDiffers)
{
    const std::vector<TextEntry> entries = Entries();
    // The index is built from these same entries, so Close and &Close count as the same English.
    // Entries 1 and 2 each get a finding whose detail is the other translation in curly quotes.
    const ConsistencyIndex index = BuildConsistencyIndex(entries);
    CheckServices services;
    services.consistency = &index;
    const std::vector<SweepFinding> findings = SweepLanguage(entries, services, kAllCheckKinds);
    // Four findings in entry order; within entry 2, Accelerators comes before the consistency
    // finding.
    ASSERT_EQ(findings.size(), 4u);
    EXPECT_EQ(findings[0].entry, 0u);
    EXPECT_EQ(findings[0].kind, CheckKind::QtPlaceholders);
    EXPECT_EQ(findings[1].entry, 1u);
    EXPECT_EQ(findings[1].kind, CheckKind::SameEnglishOtherTranslation);
    EXPECT_EQ(findings[1].detail, "\u201CZumachen\u201D");
    EXPECT_EQ(findings[2].entry, 2u);
    EXPECT_EQ(findings[2].kind, CheckKind::Accelerators);
    EXPECT_EQ(findings[3].entry, 2u);
    EXPECT_EQ(findings[3].detail, "\u201CSchließen\u201D");

    // Counts are indexed by the kind's enum value cast to size_t.
    const auto counts = CountFindings(findings);
    EXPECT_EQ(counts[static_cast<size_t>(CheckKind::QtPlaceholders)], 1u);
    EXPECT_EQ(counts[static_cast<size_t>(CheckKind::SameEnglishOtherTranslation)], 2u);
    EXPECT_EQ(counts[static_cast<size_t>(CheckKind::Spelling)], 0u);

    // No entry holds markup, so a mask of Markup alone finds nothing.
    EXPECT_TRUE(SweepLanguage(entries, services, KindBit(CheckKind::Markup)).empty());
}

TEST(QualitySweep, AnEditedStringIsCheckedAgainAlone)
{
    // Consistency kinds are left out and the services hold no index, so only per-string checks
    // take part.
    const CheckKinds kinds =
        KindBit(CheckKind::QtPlaceholders) | KindBit(CheckKind::Accelerators) | KindBit(CheckKind::FinalPunctuation);
    const auto described = [](const std::vector<SweepFinding>& findings) {
        std::vector<std::string> lines;
        for (const SweepFinding& finding : findings)
            lines.push_back(std::to_string(finding.entry) + ":" + CheckKindName(finding.kind));
        return lines;
    };
    const struct {
        size_t entry;
        const char* text;
        std::vector<std::string> after;
    } cases[] = {
        {0, "%1 nach %2 kopieren", {"2:accelerators"}},                                  // its finding leaves
        {2, "Zu&machen", {"0:qtPlaceholders"}},                                          // mended
        {3, "Öffnen.", {"0:qtPlaceholders", "2:accelerators", "3:finalPunctuation"}},    // joins in order
        {1, "Schließen %1", {"0:qtPlaceholders", "1:qtPlaceholders", "2:accelerators"}}, // a new kind
        {4, "", {"0:qtPlaceholders", "2:accelerators"}},                                 // emptied: nothing to check
    };
    // Trace: "Öffnen." ends in a full stop that Open lacks, so entry 3 gains finalPunctuation
    // after entry 2's finding. "Schließen %1" adds a placeholder that Close lacks, so its finding
    // lands between those of entries 0 and 2.
    for (const auto& c : cases) {
        // Entries are rebuilt for each case, so no case's edit leaks into the next.
        std::vector<TextEntry> entries = Entries();
        const CheckServices services;
        std::vector<SweepFinding> findings = SweepLanguage(entries, services, kinds);
        ASSERT_EQ(described(findings), (std::vector<std::string>{"0:qtPlaceholders", "2:accelerators"}));
        entries[c.entry].translation = c.text;
        // Only the listed entry is checked again. Findings of other entries stay as they were, and
        // the list keeps entry order.
        RecheckEntries(findings, entries, {c.entry}, services, kinds);
        EXPECT_EQ(described(findings), c.after) << c.text;
    }
}

TEST(QualitySweep, ReportsProgressAndStopsWhenCancelled)
{
    // Each of the 5000 entries lacks %1 in its translation, so a full sweep gives exactly one
    // finding per entry.
    std::vector<TextEntry> entries(5000, TextEntry{"Copy %1", "Kopieren", "IDS_X", 0, 0});
    CheckServices services;
    std::vector<size_t> done;
    // The callback gets the number of entries done so far, and the last report is the total.
    EXPECT_EQ(SweepLanguage(entries, services, kAllCheckKinds, [&](size_t n) { done.push_back(n); }).size(), 5000u);
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.back(), 5000u);

    std::atomic<bool> cancel{false};
    // The callback raises cancel once 2048 entries are reported done. Findings up to then are
    // kept, so the partial result holds at least 2048 but fewer than 5000.
    const auto partial = SweepLanguage(
        entries, services, kAllCheckKinds, [&](size_t n) { cancel = n >= 2048; }, &cancel);
    EXPECT_GE(partial.size(), 2048u);
    EXPECT_LT(partial.size(), 5000u);
}

// 30000 entries repeat the five above and are swept on one thread and then on three (the last
// argument). The three-thread result must match element by element, and its progress reports must
// never go back.
TEST(QualitySweep, SplitOverThreadsFindsTheSameInTheSameOrder)
{
    std::vector<TextEntry> entries;
    for (size_t i = 0; i < 30000; ++i)
        entries.push_back(Entries()[i % Entries().size()]);
    const ConsistencyIndex index = BuildConsistencyIndex(entries);
    CheckServices services;
    services.consistency = &index;
    const std::vector<SweepFinding> one = SweepLanguage(entries, services, kAllCheckKinds, {}, nullptr, 1);
    std::vector<size_t> done;
    const std::vector<SweepFinding> three = SweepLanguage(
        entries, services, kAllCheckKinds, [&](size_t n) { done.push_back(n); }, nullptr, 3);
    ASSERT_EQ(three.size(), one.size());
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(three[i].entry, one[i].entry) << i;
        EXPECT_EQ(three[i].kind, one[i].kind) << i;
        EXPECT_EQ(three[i].detail, one[i].detail) << i;
    }
    ASSERT_FALSE(done.empty());
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_EQ(done.back(), entries.size());
}

// Every field is quoted with inner quotes doubled, so Say "1" becomes "Say ""1""". Lines end in CR
// LF, and the string column takes the entry's id. An English or translation beginning with = gets
// a leading apostrophe so a spreadsheet shows it as text.
TEST(QualitySweep, CsvQuotesEveryFieldAndDefusesFormulas)
{
    const std::vector<TextEntry> entries = Entries();
    const std::vector<SweepFinding> findings = {{0, CheckKind::QtPlaceholders, "%1 %2 \u2192 %1"},
                                                {4, CheckKind::Spelling, "SUMME"}};
    const std::string csv = FindingsCsv(
        findings, entries, [](CheckKind kind) { return kind == CheckKind::Spelling ? "Spelling" : "Say \"1\""; });
    EXPECT_EQ(csv,
              "kind,string,english,translation,difference\r\n"
              "\"Say \"\"1\"\"\",\"IDS_COPY\",\"Copy %1 to %2\",\"%1 kopieren\",\"%1 %2 \u2192 %1\"\r\n"
              "\"Spelling\",\"IDS_FORMULA\",\"'=SUM(A1)\",\"'=SUMME(A1)\",\"SUMME\"\r\n");
}

} // namespace

// The checks that warn: for each kind, texts that must draw the warning and
// texts that must not.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "editor/catalogue/TranslationChecks.h"

using namespace lingua::editor::catalogue;

using lingua::editor::catalogue::CheckKind;

namespace {

// One row of the table: the single kind to run, the English source, its translation, and whether
// that kind must report a difference between them.
struct CheckCase {
    CheckKind kind;
    const char* english;
    const char* translation;
    bool warns;
};

// Lets gtest print a failing row as the kind's name and both texts; it sits in the same unnamed
// namespace as CheckCase, so argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const CheckCase& c)
{
    return out << CheckKindName(c.kind) << ": \"" << c.english << "\" / \"" << c.translation << "\"";
}

class EachKind : public ::testing::TestWithParam<CheckCase> {};

TEST_P(EachKind, WarnsOnlyWhereTheTranslationDiffers)
{
    const CheckCase& c = GetParam();
    // KindBit enables only the row's own kind, so a placeholder row can't fail because its texts
    // also differ in, say, final punctuation; the row then passes when any warning came back
    // exactly if warns is set.
    const std::vector<CheckKind> found = FindWarnings(c.english, c.translation, KindBit(c.kind));
    EXPECT_EQ(!found.empty(), c.warns);
}

// Rows pin down parsing details. "%12" is one placeholder, so it doesn't match "%1". "%L1" counts
// as "%1", and "%d" is no Qt placeholder. A format suffix as in "{0:N2}" is dropped. "<br/>"
// differs from "<br>" but not from "<br />", and neither a tag's case nor its attribute values
// matter. Entities compare by spelling. "(&F)" counts as a marker. An Arabic question mark or "…"
// matches its Latin form, and a trailing right-to-left mark is skipped. Trailing blanks are left
// to the Whitespace kind.
const CheckCase kCases[] = {
    // %1 .. %99: the same numbers in any order; "%%" is a literal percent sign
    {CheckKind::QtPlaceholders, "Copy %1 to %2", "%2 nach %1 kopieren", false},
    {CheckKind::QtPlaceholders, "Copy %1 to %2", "%1 kopieren", true},
    {CheckKind::QtPlaceholders, "Page %1", "Seite %L1", false},
    {CheckKind::QtPlaceholders, "Item %12", "Element %1", true},
    {CheckKind::QtPlaceholders, "100%% done, %1", "%1: 100%% fertig", false},
    {CheckKind::QtPlaceholders, "100%%1", "100%%2", false}, // %% then digits: no placeholder
    {CheckKind::QtPlaceholders, "%d files", "%d Dateien", false},
    // {0} and {name}; "{{" and "}}" are literal braces
    {CheckKind::BracePlaceholders, "{count} files in {0}", "{0}: {count} Dateien", false},
    {CheckKind::BracePlaceholders, "{count} files", "{anzahl} Dateien", true},
    {CheckKind::BracePlaceholders, "Total {0:N2}", "Summe {0}", false},
    {CheckKind::BracePlaceholders, "Use {{braces}}", "Nutze {{Klammern}}", false},
    {CheckKind::BracePlaceholders, "Set { x }", "Menge", false},
    {CheckKind::BracePlaceholders, "{0} of {1}", "{0} von {0}", true},
    // tags by name and kind, entities; "<" of plain text is no tag
    {CheckKind::Markup, "<b>Bold</b> text", "<b>Fetter</b> Text", false},
    {CheckKind::Markup, "<b>Bold</b> text", "<b>Fetter Text", true},
    {CheckKind::Markup, "<a href=\"x\">Link</a>", "<A HREF=\"y\">Verweis</A>", false},
    {CheckKind::Markup, "Line<br/>break", "Zeilen<br>umbruch", true},
    {CheckKind::Markup, "Line<br/>break", "Zeilen<br />umbruch", false},
    {CheckKind::Markup, "a < b and c > d", "a < b und c > d", false},
    {CheckKind::Markup, "if x<5 then", "wenn x<5 dann", false},
    {CheckKind::Markup, "Less than <5 items", "Weniger als 5", false},
    {CheckKind::Markup, "Save &amp; close", "Sichern und schließen", true},
    {CheckKind::Markup, "&#169; Veltrix", "&#xA9; Veltrix", true},
    {CheckKind::Markup, "Tom & Jerry", "Tom und Jerry", false},
    // one mnemonic marker each; "&&" and entities are no marker
    {CheckKind::Accelerators, "&Open", "Ö&ffnen", false},
    {CheckKind::Accelerators, "&Open", "Öffnen", true},
    {CheckKind::Accelerators, "Save && close", "Sichern und schließen", false},
    {CheckKind::Accelerators, "&Save && close", "&Sichern && schließen", false},
    {CheckKind::Accelerators, "Fish & chips", "Fisch und Pommes", false},
    {CheckKind::Accelerators, "Save &amp; close", "Sichern", false},
    {CheckKind::Accelerators, "&File", "ファイル(&F)", false},
    // leading and trailing blanks must match
    {CheckKind::Whitespace, "Name: ", "Nom : ", false},
    {CheckKind::Whitespace, "Name: ", "Nom :", true},
    {CheckKind::Whitespace, "  Indented", "Eingerückt", true},
    {CheckKind::Whitespace, "Inner  blanks", "Innere Leerzeichen", false},
    // the final mark, in its Latin, Arabic or East Asian form
    {CheckKind::FinalPunctuation, "Save changes?", "Änderungen speichern?", false},
    {CheckKind::FinalPunctuation, "Save changes?", "هل تريد حفظ التغييرات؟", false},
    {CheckKind::FinalPunctuation, "Save changes?", "هل تريد حفظ التغييرات؟\u200F", false},
    {CheckKind::FinalPunctuation, "Files, folders", "الملفات، المجلدات", false},
    {CheckKind::FinalPunctuation, "Done.", "完了しました。", false},
    {CheckKind::FinalPunctuation, "Done.", "完了しました", true},
    {CheckKind::FinalPunctuation, "Save changes?", "Änderungen speichern.", true},
    {CheckKind::FinalPunctuation, "Loading...", "Laden…", false},
    {CheckKind::FinalPunctuation, "Loading...", "Laden.", true},
    {CheckKind::FinalPunctuation, "Name: ", "Nom :", false},
    {CheckKind::FinalPunctuation, "Open", "Öffnen", false},
    // the two characters \n, and real line breaks
    {CheckKind::LineBreaks, "First\\nSecond", "Erste\\nZweite", false},
    {CheckKind::LineBreaks, "First\\nSecond", "Erste Zweite", true},
    {CheckKind::LineBreaks, "First\nSecond", "Erste\nZweite", false},
    {CheckKind::LineBreaks, "First\nSecond", "Erste Zweite", true},
    {CheckKind::LineBreaks, "First\nSecond", "Erste\\nZweite", true},
    {CheckKind::LineBreaks, "One line", "Eine Zeile", false},
};

// Each row of kCases becomes its own test instance, named in failures through the operator above.
INSTANTIATE_TEST_SUITE_P(Table, EachKind, ::testing::ValuesIn(kCases));

TEST(Checks, OnlyEnabledKindsWarnInListOrder)
{
    const char* english = "&Save %1 files?";
    const char* translation = "%2 Dateien speichern";
    // With every kind on, "&Save %1 files?" against "%2 Dateien speichern" differs in placeholder
    // (%1 against %2), marker (the lost "&") and final mark (the lost "?"). These come back in the
    // order of the kinds, not in the order they occur in the text.
    EXPECT_EQ(
        FindWarnings(english, translation, kAllCheckKinds),
        (std::vector<CheckKind>{CheckKind::QtPlaceholders, CheckKind::Accelerators, CheckKind::FinalPunctuation}));
    EXPECT_EQ(FindWarnings(english, translation, KindBit(CheckKind::Accelerators)),
              (std::vector<CheckKind>{CheckKind::Accelerators}));
    // A zero mask enables no kind, so even these differing texts yield nothing.
    EXPECT_TRUE(FindWarnings(english, translation, 0).empty());
}

TEST(Checks, EveryKindHasItsOwnSettingsName)
{
    std::set<std::string> names;
    for (CheckKind kind : AllCheckKinds())
        names.insert(CheckKindName(kind));
    // A set keeps one copy of each name, so its size reaches the kind count only when no two kinds
    // share a name.
    EXPECT_EQ(names.size(), static_cast<size_t>(kCheckKindCount));
}

} // namespace

namespace {

TEST(Checks, FindingsNameWhatDiffers)
{
    const std::vector<Finding> findings = FindFindings(CheckSubject{"Copy %1 to %2?", "%1 kopieren"}, kAllCheckKinds);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].kind, CheckKind::QtPlaceholders);
    // The detail lists the English symbols, an arrow, then the translation's symbols; for the
    // final mark the translation has none, so nothing follows the arrow and its blank.
    EXPECT_EQ(findings[0].detail, "%1 %2 \u2192 %1");
    EXPECT_EQ(findings[1].kind, CheckKind::FinalPunctuation);
    EXPECT_EQ(findings[1].detail, "? \u2192 ");
}

TEST(Checks, FindingsNameTheSymbolsMissingAndAdded)
{
    struct Case {
        const char* english;
        const char* translation;
        CheckKind kind;
        Tokens missing;
        Tokens extra;
    };
    // Tokens found only in the English go to missing, the reverse to extra, and repeats count: "%1
    // of %1" against "%1 von %2 %1" pairs both %1 and leaves %2 extra. "<br/>" and "<br />" pair,
    // so only "</b>" is missing. A real line break is named by the ↵ symbol, so "a\\nb\nc" against
    // "ab\n\nc" loses the escaped one and gains one real break.
    const Case cases[] = {
        {"Copy %1 to %2", "%1 kopieren", CheckKind::QtPlaceholders, {"%2"}, {}},
        {"%1 of %1", "%1 von %2 %1", CheckKind::QtPlaceholders, {}, {"%2"}},
        {"{0} to {name}", "{name} nach {1}", CheckKind::BracePlaceholders, {"{0}"}, {"{1}"}},
        {"<b>Bold</b><br/>", "<b>Fett<br />", CheckKind::Markup, {"</b>"}, {}},
        {"&Open", "Offnen", CheckKind::Accelerators, {"&"}, {}},
        {"Open.", "Offnen!", CheckKind::FinalPunctuation, {"."}, {"!"}},
        {"a\\nb\nc", "ab\n\nc", CheckKind::LineBreaks, {"\\n"}, {"\u21b5"}},
        // a kind that counts no symbols names none
        {" a", "a", CheckKind::Whitespace, {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Finding> findings = FindFindings(CheckSubject{c.english, c.translation}, KindBit(c.kind));
        // ASSERT inside the loop ends the test at the first case without exactly one finding,
        // since missing and extra would then index nothing; each message names the case by its
        // English.
        ASSERT_EQ(findings.size(), 1u) << c.english;
        EXPECT_EQ(findings[0].missing, c.missing) << c.english;
        EXPECT_EQ(findings[0].extra, c.extra) << c.english;
    }
}

} // namespace

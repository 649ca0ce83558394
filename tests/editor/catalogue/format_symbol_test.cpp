/*
 * Tests the format-symbol check. It covers the fixed list of 60 patterns in the order they are
 * compared, non-overlapping counting, the first pattern whose count differs between English and
 * translation, the rules for numbered arguments, the hint that numbers plain forms, and the
 * message that names the differing symbol. The two parameterised tables share one shape: a null
 * refusedAt means the pair must pass, and otherwise it is the symbol the check must report first.
 */
#include <gtest/gtest.h>

#include "editor/catalogue/FormatSymbolCheck.h"

using namespace lingua::editor::catalogue;

using namespace lingua;

namespace {

// The order decides which symbol is reported, because the first pattern whose counts differ wins.
// That is why "%%d" against "%d" is refused at "%%", which comes before "%".
TEST(FormatSymbolPatterns, SixtyInComparisonOrder)
{
    const auto& patterns = FormatSymbolPatterns();
    ASSERT_EQ(patterns.size(), 60u);
    EXPECT_EQ(patterns[0], u"%c");
    EXPECT_EQ(patterns[9], u"%s");
    EXPECT_EQ(patterns[15], u"%%");
    EXPECT_EQ(patterns[16], u"%");
    EXPECT_EQ(patterns[17], u"%.0f");
    EXPECT_EQ(patterns[20], u"%0");
    EXPECT_EQ(patterns[25], u"%.2f");
    EXPECT_EQ(patterns[56], u"%9");
    EXPECT_EQ(patterns[57], u"\\r");
    EXPECT_EQ(patterns[58], u"\\n");
    EXPECT_EQ(patterns[59], u"\\t");
}

TEST(FormatSymbolCheck, CountsDoNotOverlap)
{
    // Counting moves past each match: "%%%" holds one "%%" and a spare "%", "%%%%" holds two, and
    // an empty text holds none.
    EXPECT_EQ(CountOccurrences(u"%%%", u"%%"), 1u);
    EXPECT_EQ(CountOccurrences(u"%%%%", u"%%"), 2u);
    EXPECT_EQ(CountOccurrences(u"%5d", u"%5"), 1u);
    EXPECT_EQ(CountOccurrences(u"", u"%"), 0u);
}

struct CheckCase {
    const char16_t* english;
    const char16_t* translation;
    const char16_t* refusedAt; // null: accepted
};

class SymbolCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(SymbolCheck, FirstDifferingPattern)
{
    const CheckCase& c = GetParam();
    const auto differing = FirstDifferingSymbol(c.english, c.translation);
    // The streamed message is built only when the expectation fails, that is when differing holds
    // a value, so the dereference is reached only then.
    if (!c.refusedAt)
        EXPECT_FALSE(differing.has_value()) << "refused at " << std::string(differing->begin(), differing->end());
    else
        EXPECT_EQ(differing, std::optional<std::u16string>(c.refusedAt));
}

// For example, "%5.2f" against "%.2f" is refused at "%.2f", whose count differs first.
// "Line\\none" against a translation with a real newline is refused at the backslash-n escape,
// which the English has and the translation lacks.
INSTANTIATE_TEST_SUITE_P(Table, SymbolCheck,
                         testing::Values(CheckCase{u"%d files", u"%d Dateien", nullptr},
                                         CheckCase{u"%d of %d", u"%d", u"%d"}, CheckCase{u"100%", u"100 %", nullptr},
                                         CheckCase{u"%5.2f", u"%.2f", u"%.2f"},
                                         CheckCase{u"Line\\none", u"Line\none", u"\\n"},
                                         CheckCase{u"Name:%s", u"Nom : %s", nullptr}, CheckCase{u"%%d", u"%d", u"%%"},
                                         CheckCase{u"%5d", u"%5u", u"%5d"},
                                         CheckCase{u"%S", u"%s", u"%s"}, // case-sensitive
                                         CheckCase{u"Tab\\t", u"Tab\\t\\r", u"\\r"}, CheckCase{u"", u"", nullptr}));

struct NamedCase {
    const char16_t* english;
    const char16_t* translation;
    const char16_t* refusedAt;
};

class NumberedArguments : public testing::TestWithParam<NamedCase> {};

// A refusal of numbered forms names what the translation should hold.
TEST_P(NumberedArguments, RefusalNamesTheSymbol)
{
    const NamedCase& c = GetParam();
    const auto differing = FirstDifferingSymbol(c.english, c.translation);
    if (!c.refusedAt)
        EXPECT_FALSE(differing.has_value()) << "refused at " << std::string(differing->begin(), differing->end());
    else
        EXPECT_EQ(differing, std::optional<std::u16string>(c.refusedAt));
}

// In the last case "Done 100%" is not a format, so the plain counts apply and the first pattern
// whose count differs is "%1".
INSTANTIATE_TEST_SUITE_P(
    Table, NumberedArguments,
    testing::Values(NamedCase{u"%s of %s", u"%2$s von %1$s", nullptr},
                    NamedCase{u"%s of %s", u"%1$s von", u"%2$s"},            // the last one missing
                    NamedCase{u"%s of %d", u"%2$s von", u"%1$s"},            // a gap: the first reads a number
                    NamedCase{u"%s of %5.2f", u"%2$d von %1$s", u"%2$5.2f"}, // conversion changed
                    NamedCase{u"%s of %s", u"%2$s von %1$s %3$s", u"%3$s"},  // one more than the English
                    NamedCase{u"%s of %s", u"%2$s von %s", u"%s"},           // plain among numbered
                    NamedCase{u"%s", u"%1$s, %1$s", u"%1$s"},                // named twice
                    NamedCase{u"%s of %s\\n", u"%2$s von %1$s", u"\\n"},     // escapes still count
                    NamedCase{u"%d%% of %s", u"%2$s : %1$d", u"%%"},         // so does a literal percent sign
                    NamedCase{u"%s: %d", u"%d: %s", u"%1$s"},                // types swapped without numbers
                    NamedCase{u"Done 100%", u"Fertig %1$s", u"%1"}));        // no format: the counts decide

TEST(PositionalHint, SuggestsNumbersForTwoOrMorePlainStrings)
{
    // Forms come only when the text has at least two plain %s; "%s: %d" has one and gets none. The
    // numbers follow the English order and keep flags and widths, so "%-8s" becomes "%3$-8s".
    EXPECT_EQ(PositionalForms(u"%s of %s"), (std::vector<std::u16string>{u"%1$s", u"%2$s"}));
    EXPECT_EQ(PositionalForms(u"%s: %d of %-8s"), (std::vector<std::u16string>{u"%1$s", u"%2$d", u"%3$-8s"}));
    EXPECT_TRUE(PositionalForms(u"%s: %d").empty());
    EXPECT_TRUE(PositionalForms(u"%1$s of %2$s").empty()); // numbered already
    EXPECT_TRUE(PositionalForms(u"%s of %s %").empty());   // not a format
    // When the template holds %s, the forms joined by spaces take its place. An empty template
    // gives the built-in sentence, and a text that yields no forms gives an empty hint.
    EXPECT_EQ(PositionalHint(u"Order: %s", u"%s of %s"), u"Order: %1$s %2$s");
    EXPECT_EQ(PositionalHint(u"", u"%s of %s"), u"To change their order, number them: %1$s %2$s.");
    EXPECT_EQ(PositionalHint(u"Order: %s", u"%s"), u"");
}

TEST(SymbolMessage, ReplacesEveryPlaceholderOrFallsBack)
{
    // Every %s in the template is replaced, even when the symbol itself is "%s". A template
    // without %s, or an empty one, falls back to kDefaultSymbolMessage.
    EXPECT_EQ(SymbolMessage(u"Symbol %s differs", u"%d"), u"Symbol %d differs");
    EXPECT_EQ(SymbolMessage(u"%s and %s", u"\\n"), u"\\n and \\n");
    EXPECT_EQ(SymbolMessage(u"%s", u"%s"), u"%s");
    EXPECT_EQ(SymbolMessage(u"No placeholder", u"%d"), kDefaultSymbolMessage);
    EXPECT_EQ(SymbolMessage(u"", u"%d"), kDefaultSymbolMessage);
}

} // namespace

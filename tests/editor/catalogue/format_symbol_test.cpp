#include <gtest/gtest.h>

#include "editor/catalogue/FormatSymbolCheck.h"

using namespace lingua::editor::catalogue;

using namespace lingua;

namespace {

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
    if (!c.refusedAt)
        EXPECT_FALSE(differing.has_value()) << "refused at " << std::string(differing->begin(), differing->end());
    else
        EXPECT_EQ(differing, std::optional<std::u16string>(c.refusedAt));
}

INSTANTIATE_TEST_SUITE_P(Table, SymbolCheck,
                         testing::Values(CheckCase{u"%d files", u"%d Dateien", nullptr},
                                         CheckCase{u"%d of %d", u"%d", u"%d"}, CheckCase{u"100%", u"100 %", nullptr},
                                         CheckCase{u"%5.2f", u"%.2f", u"%.2f"},
                                         CheckCase{u"Line\\none", u"Line\none", u"\\n"},
                                         CheckCase{u"Name:%s", u"Nom : %s", nullptr}, CheckCase{u"%%d", u"%d", u"%%"},
                                         CheckCase{u"%5d", u"%5u", u"%5d"},
                                         CheckCase{u"%S", u"%s", u"%s"}, // case-sensitive
                                         CheckCase{u"Tab\\t", u"Tab\\t\\r", u"\\r"}, CheckCase{u"", u"", nullptr}));

TEST(SymbolMessage, ReplacesEveryPlaceholderOrFallsBack)
{
    EXPECT_EQ(SymbolMessage(u"Symbol %s differs", u"%d"), u"Symbol %d differs");
    EXPECT_EQ(SymbolMessage(u"%s and %s", u"\\n"), u"\\n and \\n");
    EXPECT_EQ(SymbolMessage(u"%s", u"%s"), u"%s");
    EXPECT_EQ(SymbolMessage(u"No placeholder", u"%d"), kDefaultSymbolMessage);
    EXPECT_EQ(SymbolMessage(u"", u"%d"), kDefaultSymbolMessage);
}

} // namespace

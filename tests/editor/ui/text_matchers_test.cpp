// The matchers behind the search options, one table per option.

#include <gtest/gtest.h>

#include <QString>

#include "editor/ui/TextMatchers.h"

using namespace lingua::editor::catalogue;
using namespace lingua::editor::ui;

using lingua::editor::catalogue::SearchOptions;
using lingua::editor::ui::MakeMatcher;

namespace {

// Checks MakeMatcher against one table per option: each MatchCase row sets the three SearchOptions
// flags, builds a matcher for its pattern, and compares the verdict on one text with the expected
// result. The rows cover case folding beyond a to z, whole words where a following underscore or
// letter breaks the word, and anchored and alternated patterns alone and with whole word. A second
// test gives malformed regular expressions and expects an empty matcher with a non-empty error.
struct MatchCase {
    bool matchCase;
    bool wholeWord;
    bool regularExpression;
    const char* pattern;
    const char* text;
    bool matches;
};

class Matchers : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Matchers, MatchAsTheOptionsSay)
{
    const MatchCase& c = GetParam();
    SearchOptions options;
    options.matchCase = c.matchCase;
    options.wholeWord = c.wholeWord;
    options.regularExpression = c.regularExpression;
    const auto choice = MakeMatcher(QString::fromUtf8(c.pattern), options);
    // ASSERT ends the row here when the pattern was refused, and streams the error text, so a row
    // whose pattern fails to build shows the reason rather than a wrong verdict.
    ASSERT_TRUE(choice.matcher) << choice.error.toStdString();
    EXPECT_EQ(choice.matcher(c.text), c.matches) << c.pattern << " in " << c.text;
}

// Fields run matchCase, wholeWord, regularExpression, pattern, text, expected result; the last row
// expects false because, with whole word on, neither alternative may match just the front of
// "folder".
const MatchCase kCases[] = {
    {true, false, false, "ok", "OK button", false}, // the plain search
    {true, false, false, "OK", "OK button", true},
    {false, false, false, "ok", "OK button", true},
    {false, false, false, "äpfel", "zz ÄPFEL", true}, // not only a to z
    {false, false, false, "a.c", "abc", false},       // a plain text is no pattern
    {true, true, false, "file", "Open file", true},
    {true, true, false, "file", "Open files", false},
    {true, true, false, "file", "file_name", false},
    {true, true, false, "%d", "Copy %d files", true}, // the word may start with a symbol
    {true, true, false, "Datei", "Dateiname", false},
    {false, true, false, "FILE", "Open file.", true},
    {true, false, true, "^Open", "Open file", true},
    {true, false, true, "^Open", "Reopen", false},
    {true, false, true, "f(ile|older)s?$", "Open folders", true},
    {false, false, true, "^ÖFF", "öffnen", true},
    {true, true, true, "fil?e", "Open file now", true},
    {true, true, true, "fil|fol", "Open folder", false},
};

INSTANTIATE_TEST_SUITE_P(Table, Matchers, ::testing::ValuesIn(kCases));

TEST(Matchers, AnInvalidPatternGivesAMessageAndNoMatcher)
{
    SearchOptions options;
    options.regularExpression = true;
    // Each text is malformed as a regular expression: an unclosed group or class, a quantifier
    // with nothing before it, an unfinished named group and a lone trailing backslash.
    for (const char* pattern : {"(", "a[b", "*x", "(?<name", "\\"}) {
        const auto choice = MakeMatcher(QString::fromUtf8(pattern), options);
        EXPECT_FALSE(choice.matcher) << pattern;
        EXPECT_FALSE(choice.error.isEmpty()) << pattern;
    }
    // the same text is fine when it is no pattern
    options.regularExpression = false;
    options.wholeWord = true;
    // With pattern matching off, the same bracket text is plain text, so the refusal above comes
    // from parsing the pattern and not from the characters themselves.
    EXPECT_TRUE(MakeMatcher(QStringLiteral("a[b"), options).matcher);
}

} // namespace

/*
 * Tests how an edited translation is rebuilt from the edit box. BoxText turns every form of line
 * break into a single box separator. EditedText compares the box's raw text with the original, so
 * characters the translator left alone keep their original form and typed characters are taken
 * from the box. Each case in the table gives an original text and a box text and names the
 * expected result.
 */
#include "editor/catalogue/EditedText.h"

#include <gtest/gtest.h>

using namespace lingua::editor::catalogue;

namespace {

using lingua::editor::catalogue::BoxText;
using lingua::editor::catalogue::EditedText;

TEST(EditedText, BoxShowsEveryLineBreakAsOneSeparator)
{
    // Worked: \r\n, a lone \r, \n and U+2029 each become one U+2029, U+2028 stays as it is, and
    // the trailing \r followed by \r\n gives two separators, not three.
    EXPECT_EQ(BoxText(u"a\r\nb\rc\nd\u2029e\u2028f\r\r\n"), u"a\u2029b\u2029c\u2029d\u2029e\u2028f\u2029\u2029");
}

struct Case {
    const char* what;
    std::u16string original;
    std::u16string box; // the box's raw text after the translator's keys
    std::u16string expected;
};

TEST(EditedText, UntouchedCharactersKeepTheirFormTypedOnesAreTaken)
{
    // An untouched box separator maps back to the break form the original had at that place. A
    // newly typed break takes the text's own form, here CR LF, or LF when the original holds no
    // break at all.
    const Case cases[] = {
        {"unedited CR LF, lone CR, U+2029", u"a\r\nb\rc\u2029d", BoxText(u"a\r\nb\rc\u2029d"), u"a\r\nb\rc\u2029d"},
        {"unedited no-break spaces and U+2028", u"\u00AB\u00A0%s\u00A0\u00BB\u2028x",
         u"\u00AB\u00A0%s\u00A0\u00BB\u2028x", u"\u00AB\u00A0%s\u00A0\u00BB\u2028x"},
        {"a typed word between CR LF lines", u"one\r\ntwo", u"one\u2029new two", u"one\r\nnew two"},
        {"a typed line break takes the text's form", u"a\r\nb", u"a\u2029b\u2029c", u"a\r\nb\r\nc"},
        {"a line break typed into a text without one is LF", u"ab", u"a\u2029b", u"a\nb"},
        {"shift+enter is a line break too", u"ab", u"a\u2028b", u"a\nb"},
        {"edits at both ends keep the CR in the middle", u"x\ry", u"<x\u2029y>", u"<x\ry>"},
        {"untouched breaks keep each its own form", u"a\r\nb\rc", u"a\u2029b\u2029cX", u"a\r\nb\rcX"},
        {"two edits keep the lone CR between them", u"a\u202Fb\rc d", u"A\u202Fb\u2029c D", u"A\u202Fb\rc D"},
        {"a deleted line break goes", u"a\r\nb", u"ab", u"ab"},
        {"typed no-break space stays one", u"a b", u"a\u00A0b", u"a\u00A0b"},
        {"everything replaced", u"old\r\n", u"new", u"new"},
        {"box emptied", u"x\r\ny", u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditedText(c.original, c.box), c.expected) << c.what;
}

} // namespace

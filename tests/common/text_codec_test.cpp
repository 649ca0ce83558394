/*
 * Checks Utf8ToUtf16 and Utf16ToUtf8 against each other on well-formed text, including a code
 * point outside the BMP and an embedded null. Each byte of malformed UTF-8 becomes U+FFFD. An
 * unpaired UTF-16 surrogate becomes U+FFFD, written in UTF-8 as EF BF BD.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/TextCodec.h"

namespace {

TEST(TextCodec, WellFormedTextsRoundTrip)
{
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"Open", u"Open"},
        {"Öffnen", u"\u00D6ffnen"},
        {"開く", u"\u958B\u304F"},
        {"\xF0\x9F\x98\x80 smile", u"\U0001F600 smile"}, // outside the BMP: a surrogate pair
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lingua::Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(lingua::Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(TextCodec, MalformedUtf8BecomesOneReplacementPerByte)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    // One replacement per byte, not per sequence: an encoded surrogate is three bytes and gives
    // three, a sequence beyond U+10FFFF is four bytes and gives four, an overlong slash gives two.
    const Case cases[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated at end", "a\xE3\x81", u"a\uFFFD\uFFFD"},
        {"lead without continuation", "\xC3z", u"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"latin-1 byte", "caf\xE9", u"caf\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lingua::Utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

TEST(TextCodec, UnpairedSurrogatesBecomeReplacement)
{
    EXPECT_EQ(lingua::Utf16ToUtf8(u"a\xD800z"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(lingua::Utf16ToUtf8(u"a\xDC00"), "a\xEF\xBF\xBD");
    // A low surrogate before a high one is not a pair, so each is replaced on its own.
    EXPECT_EQ(lingua::Utf16ToUtf8(std::u16string{0xDC00, 0xD800}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace

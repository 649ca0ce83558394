/*
 * Tests two functions. DescribePackage turns a revision document and a folder list into readable
 * text with counts. ShownText escapes bytes that could act on a terminal. Literals are split after
 * a hex escape so that a following hex digit is not read into the escape.
 */
#include "reviser/PackageDescription.h"

#include <gtest/gtest.h>

using namespace lingua::reviser;

TEST(PackageDescription, ListsEveryChangeTheCountsAndTheFolderList)
{
    const std::string document =
        "<?xml version=\"1.0\" ?>\n<MODIFY>\n"
        "<IDS_1><EN>Close</EN><EN2>Close window</EN2><DE>Fenster schlie\xC3\x9F"
        "en</DE><JA></JA></IDS_1>\n"
        "<IDS_2><EN>Open</EN><JA>\xE9\x96\x8B\xE3\x81\x8F</JA></IDS_2>\n"
        "<IDS_3><DE>no key</DE></IDS_3>\n"
        "<IDS_4><EN>Save</EN><DE/></IDS_4>\n"
        "</MODIFY>\n";
    std::string text;
    std::string error;
    // The folder list is split at CRLF, and each of its lines is shown indented by four spaces.
    ASSERT_TRUE(DescribePackage(document, "[AP1]\r\nName=Main\r\nPath=/opt/q/\r\n", text, error)) << error;
    // IDS_1 shows its EN2 as new English text and skips the empty JA, IDS_3 has no EN and is named
    // by its number, and IDS_4's only change is empty. All four entries are counted, but only DE
    // and JA count as languages, since EN2 is counted as new English text.
    EXPECT_EQ(text,
              "Close \xE2\x86\x92 EN (new English): Close window\n"
              "Close \xE2\x86\x92 DE: Fenster schlie\xC3\x9F"
              "en\n"
              "Open \xE2\x86\x92 JA: \xE9\x96\x8B\xE3\x81\x8F\n"
              "(entry 3 has no EN text and changes nothing)\n"
              "Save \xE2\x86\x92 (no new text)\n"
              "4 entries, 2 languages (DE, JA), 1 new English text\n"
              "Folder list:\n"
              "    [AP1]\n"
              "    Name=Main\n"
              "    Path=/opt/q/\n");
}

TEST(PackageDescription, EmptyDocumentAndFolderList)
{
    std::string text;
    std::string error;
    ASSERT_TRUE(DescribePackage("<MODIFY/>", "", text, error));
    // With no entries the bracketed language list is left out, and an empty folder list is shown
    // as "empty".
    EXPECT_EQ(text, "0 entries, 0 languages\nFolder list: empty\n");
}

TEST(PackageDescription, DocumentThatDoesNotParseGivesTheReason)
{
    std::string text;
    std::string error;
    EXPECT_FALSE(DescribePackage("<MODIFY><IDS_1><EN>x</MODIFY>", "", text, error));
    EXPECT_FALSE(error.empty());
    // A failed parse leaves the text empty and fills only the error.
    EXPECT_EQ(text, "");
}

TEST(PackageDescription, ControlCharactersCannotReachTheTerminal)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain \xC3\xA9t\xC3\xA9", "plain \xC3\xA9t\xC3\xA9"},
        {"\x1B]0;owned\x07", "\\x1B]0;owned\\x07"},
        {"a\tb\x7F", "a\\x09b\\x7F"},
        {"csi \xC2\x9B"
         "31m",
         "csi \\xC2\\x9B31m"},
        {"nbsp \xC2\xA0 stays", "nbsp \xC2\xA0 stays"},
        {"lone \xC2", "lone \\xC2"},
        // A raw C1 byte is CSI to a terminal in an 8-bit mode.
        {"raw \x9B"
         "2J",
         "raw \\x9B2J"},
        {"right\xE2\x80\xAEtxt.exe", "right\\xE2\\x80\\xAEtxt.exe"},
        {"\xE2\x81\xA6isolate\xE2\x81\xA9", "\\xE2\\x81\\xA6isolate\\xE2\\x81\\xA9"},
        {"marks \xE2\x80\x8F stay, \xE2\x80\xAF too", "marks \xE2\x80\x8F stay, \xE2\x80\xAF too"},
        {"overlong \xC0\xAF, surrogate \xED\xA0\x80", "overlong \\xC0\\xAF, surrogate \\xED\\xA0\\x80"},
    };
    // Rejected bytes become \x with two uppercase hex digits, one per byte, as the tab (09) and
    // DEL (7F) show. Invalid sequences such as the lone, overlong and surrogate cases are escaped
    // byte by byte, while the plain, nbsp and marks cases pass through unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(ShownText(c.text), c.shown);
}

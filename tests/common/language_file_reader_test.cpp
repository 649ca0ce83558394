// LinguaDesk's own reader reads what the tree's reading reads: a table of the
// awkward cases, each with the reading both must give (lines, ids, codes,
// texts, or the refusal).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "common/CXmlDoc.h"
#include "common/LanguageFileReader.h"
#include "common/LanguageFileRecords.h"
#include "tests/support/RecordsReading.h"

using lingua::LanguageFileRecords;

using lingua::test_support::Reading;

namespace {

// A case pairs raw file bytes with the one reading both readers must produce for them, refusal
// included.
struct ReaderCase {
    // Named after the reading rule; printed with each failed expectation.
    const char* rule;
    // The explicit lengths below keep zero bytes and what follows them; each equals the literal's
    // byte count, for example 29 for the zero-byte case: 24 bytes of document, the zero, then the
    // four of "<bad".
    std::string bytes;
    // "refused", or a byte-order-mark line followed by one line per string with its start line,
    // its id and each " |code=text" in document order, bytes outside plain text written as \xNN.
    const char* reading;
};

const ReaderCase kCases[] = {
    {"unknown references lose their ampersand, numeric ones are read backwards",
     std::string("<r><s><EN>AT&T &foo; &#65;&#x42;&#x1x43;&#1#68;</EN></s></r>", 60),
     "no byte-order mark\n1 s |EN=ATT foo; ABCD\n"},
    {"an empty numeric reference is a zero byte", std::string("<r><s><EN>a&#;b</EN></s></r>", 28),
     "no byte-order mark\n1 s |EN=a\\x00b\n"},
    {"a numeric reference that is no number refuses the file", std::string("<r><s><EN>&#X41;</EN></s></r>", 29),
     "refused\n"},
    {"a numeric reference without its semicolon refuses the file", std::string("<r><s><EN>&#65</EN></s></r>", 27),
     "refused\n"},
    {"a numeric reference runs to the next semicolon", std::string("<r><s><EN>&#x1 <b> x41;</EN></s></r>", 36),
     "no byte-order mark\n1 s |EN=A\n"},
    {"numbers wrap as the parser's do",
     std::string("<r><s><EN>&#12345678901234567890;</EN><DE>&#xFFFFFFFFF41;</DE></s></r>", 70),
     "no byte-order mark\n1 s |EN=\\xD2 |DE=A\n"},
    {"without a declaration references are one byte", std::string("<r><s><EN>&#233;&#x20AC;</EN></s></r>", 37),
     "no byte-order mark\n1 s |EN=\\xE9\\xAC\n"},
    {"a declaration without encoding reads UTF-8",
     std::string("<?xml version=\"1.0\"?><r><s><EN>&#233;&#x20AC;&#x10FFFF;&#x200000;x</EN></s></r>", 79),
     "no byte-order mark\n1 s |EN=\\xC3\\xA9\\xE2\\x82\\xAC\\xF4\\x8F\\xBF\\xBFx\n"},
    {"another declared encoding reads bytes",
     std::string("<?xml version=\"1.0\" encoding=\"latin1\"?><r><s><EN>&#233;&#x20AC;</EN></s></r>", 76),
     "no byte-order mark\n1 s |EN=\\xE9\\xAC\n"},
    {"the declared encoding may be a reference and starts with utf8",
     std::string("<?xml version=\"1.0\" encoding=\"&#85;TF8-x\"?><r><s><EN>&#233;</EN></s></r>", 72),
     "no byte-order mark\n1 s |EN=\\xC3\\xA9\n"},
    {"a UTF-8 character hides the newline after its first byte",
     std::string("<?xml version=\"1.0\"?>\n<r>\n<s><EN>\xC3"
                 "\n</EN></s>\n<t/></r>",
                 53),
     "no byte-order mark\n3 s |EN=\\xC3\\x0A\n4 t\n"},
    {"the byte-order mark reads UTF-8 and counts as a blank",
     std::string("\xEF"
                 "\xBB"
                 "\xBF"
                 "<r>\n<\xEF"
                 "\xBB"
                 "\xBF"
                 "s><EN>\xEF"
                 "\xBB"
                 "\xBF"
                 "a</EN></s\xEF"
                 "\xBB"
                 "\xBF"
                 ">\n<t/></r>",
                 42),
     "byte-order mark\n2 s |EN=a\n3 t\n"},
    {"without UTF-8 the mark is part of the name",
     std::string("<r><\xEF"
                 "\xBB"
                 "\xBF"
                 "s><EN>a</EN></s></r>",
                 27),
     "refused\n"},
    {"in UTF-8 a character takes the angle bracket after its first byte",
     std::string("<?xml encoding=\"UTF-8\"?><r><s><DE>\xE2"
                 "<b></DE><EN>x</EN></s></r>",
                 61),
     "no byte-order mark\n1 s |DE=\\xE2<b> |EN=x\n"},
    {"blanks are condensed; blank text is no node; CDATA is kept as it is",
     std::string("<r><s><EN> a \t\n b </EN><DE>&#32;</DE><FR>&#32;<![CDATA[ x&amp; ]]></FR></s></r>", 79),
     "no byte-order mark\n1 s |EN=a b |DE= |FR= x&amp; \n"},
    {"only a first text node is the text",
     std::string("<r><s><IT><!--c-->t</IT><X><y/>t</X><ES>a<!--c-->b</ES><EN/></s></r>", 68),
     "no byte-order mark\n1 s |IT= |X= |ES=a |EN=\n"},
    {"duplicate codes stay, in order", std::string("<r><s><EN>x</EN><DE>y</DE><EN>z</EN></s><s><DE>1</DE></s></r>", 61),
     "no byte-order mark\n1 s |EN=x |DE=y |EN=z\n1 s |DE=1\n"},
    {"CR LF and a lone CR are newlines", std::string("<r>\r\n<s>\r<EN>a\r\nb</EN><DE>c\rd</DE></s>\r\n<t/></r>", 48),
     "no byte-order mark\n2 s |EN=a b |DE=c d\n6 t\n"},
    {"the text ends at the first zero byte",
     std::string("<r><s><EN>a</EN></s></r>\x00"
                 "<bad",
                 29),
     "no byte-order mark\n1 s |EN=a\n"},
    {"an attribute given twice refuses the file", std::string("<r><s a=\"1\" a=\"2\"/></r>", 23), "refused\n"},
    {"attribute values may go unquoted", std::string("<r><s a=1 b='2'c=\"3\"><EN>v</EN></s></r>", 39),
     "no byte-order mark\n1 s |EN=v\n"},
    {"an end tag must match its start tag", std::string("<r><s><EN>a</EN></ss></r>", 25), "refused\n"},
    {"a declaration after the root that does not read ends the document quietly",
     std::string("<r><s><EN>a</EN></s></r><?xml version=\"1.0?><bad", 48), "no byte-order mark\n1 s |EN=a\n"},
    {"an unterminated CDATA section after the root ends it quietly", std::string("<r><s/></r><![CDATA[x", 21),
     "no byte-order mark\n1 s\n"},
    {"a declaration inside an element that does not read refuses the file",
     std::string("<r><s><EN>a</EN><?xml version ?></s></r>", 40), "refused\n"},
    {"a declaration inside an element is a node", std::string("<r><s><EN><?xml version=1?>a</EN></s></r>", 41),
     "no byte-order mark\n1 s |EN=\n"},
    {"an unfinished element after the root refuses the file", std::string("<r><s/></r><bad", 15), "refused\n"},
    {"text after the root ends the document", std::string("<r><s/></r>junk<bad", 19), "no byte-order mark\n1 s\n"},
    {"the root is the first element; a second one is read but not kept",
     std::string("<!-- c --><r><s/></r><r2><s2/></r2>", 35), "no byte-order mark\n1 s\n"},
    {"a document type's internal subset ends the document before the root",
     std::string("<!DOCTYPE r [ <!ENTITY x \"y\"> ]>\n<r><s/></r>", 44), "refused\n"},
    {"no element is no root", std::string("<?xml version=\"1.0\"?><!-- only -->", 34), "refused\n"},
    {"the last character may not be cut off",
     std::string("<r><s><EN>a</EN></s></r>\xE2"
                 "\x82"
                 "",
                 26),
     "refused\n"},
};

// Each case goes through both readers: the tree reading parses into a CXmlDoc and reads records
// from it, the own reader reads the bytes directly.
TEST(LanguageFileReader, ReadsEveryAwkwardCaseAsTheTreeDoes)
{
    for (const ReaderCase& c : kCases) {
        lingua::CXmlDoc document;
        LanguageFileRecords tree;
        // ReadDocument runs only when parsing succeeded; a parse failure alone gives "refused".
        const bool treeRead = document.ParseFileBytes(c.bytes) && tree.ReadDocument(document);
        EXPECT_EQ(Reading(tree, treeRead), c.reading) << "tree: " << c.rule;
        // A separate records object, so nothing from the tree reading carries over.
        LanguageFileRecords own;
        // Only the bytes of the case: nothing after them may be read.
        const std::string copy = c.bytes;
        // The view ends at the copy's size, so the reader sees zero bytes inside it and nothing
        // past it; in the last case its 26 bytes end on the two bytes of the cut-off character.
        const bool ownRead = lingua::ReadLanguageFile(std::string_view(copy.data(), copy.size()), own);
        EXPECT_EQ(Reading(own, ownRead), c.reading) << "own: " << c.rule;
        // The own reader records a parse error exactly when it refuses.
        EXPECT_EQ(ownRead, own.ParseError().empty()) << c.rule;
    }
}

// A records object keeps nothing from an earlier read, whether that read succeeded or failed.
TEST(LanguageFileReader, ReadsAgainIntoUsedRecords)
{
    LanguageFileRecords records;
    ASSERT_TRUE(lingua::ReadLanguageFile("<r><a><EN>One</EN></a><b><EN>Two</EN></b></r>", records));
    ASSERT_FALSE(lingua::ReadLanguageFile("<r><a>", records));
    // The failed read also emptied the two strings of the first.
    EXPECT_EQ(records.StringCount(), 0u);
    ASSERT_TRUE(lingua::ReadLanguageFile("<r><c><DE>Drei</DE></c></r>", records));
    ASSERT_EQ(records.StringCount(), 1u);
    // Only the third read's string is left, at index 0.
    EXPECT_EQ(records.Id(0), "c");
    EXPECT_EQ(records.Text(0, "DE"), "Drei");
    // A code the string lacks reads as empty text.
    EXPECT_EQ(records.Text(0, "EN"), "");
    // ReplaceText returns the new text, and the record holds it afterwards.
    EXPECT_EQ(records.ReplaceText(0, "DE", "Vier"), "Vier");
    EXPECT_EQ(records.Text(0, "DE"), "Vier");
}

} // namespace

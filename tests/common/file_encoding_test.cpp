/*
 * Checks how loaded files record their declared character set and whether rewriting them would
 * change a character reference, and how EncodeForFile turns UTF-8 text into a named set or refuses
 * it with a reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/CXmlDoc.h"
#include "common/FileEncoding.h"

using lingua::CXmlDoc;
using lingua::EncodeForFile;

namespace {

// The set a loaded file's texts are in, and whether writing it back would
// change what one of its character references stands for.
TEST(FileEncoding, LoadedFilesKnowTheirSetAndTheReferencesARewriteWouldChange)
{
    struct Case {
        const char* what;
        std::string bytes;
        // The expected DeclaredEncoding: empty in every UTF-8 case here, whether declared,
        // undeclared or marked by a byte-order mark.
        std::string declared;
        // Whether RewriteLoss is expected to return non-null.
        bool loss;
    };
    // In these cases references up to 127 do not count as a loss, nor do reference-like texts in
    // comments and CDATA, which are not references there; a reference above that counts when no
    // set is declared or when the declared set lacks the character.
    const Case cases[] = {
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"utf-8\"?><R><S><EN>&#160;&#x2028;</EN></S></R>", "",
         false},
        {"UTF8 without the dash", "<?xml version=\"1.0\" encoding=\"UTF8\"?><R><S><EN>&#x2028;</EN></S></R>", "",
         false},
        // The texts were read before the parser met the declaration.
        {"declared only after the root", "<R><S><EN>&#160;</EN></S></R><?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
         "", true},
        {"no encoding named", "<?xml version=\"1.0\"?><R><S><EN>&#x2028;</EN></S></R>", "", false},
        {"byte-order mark", "\xEF\xBB\xBF<R><S><EN>&#x2028;</EN></S></R>", "", false},
        {"undeclared, ASCII references", "<R><S><EN>&#32;a&#x0A;&#127;</EN></S></R>", "", false},
        {"undeclared, no-break space", "<R><S><EN>a&#160;b</EN></S></R>", "", true},
        {"undeclared, line separator", "<R><S><EN>a&#x2028;b</EN></S></R>", "", true},
        {"undeclared, in a comment only", "<R><!-- &#160; --><S><EN><![CDATA[&#160;]]></EN></S></R>", "", false},
        {"undeclared, in an attribute", "<R a=\"&#xE9;\"><S><EN>a</EN></S></R>", "", true},
        {"Latin-1, e acute", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R><S><EN>&#233;</EN></S></R>",
         "ISO-8859-1", false},
        {"Latin-1, line separator", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R><S><EN>&#x2028;</EN></S></R>",
         "ISO-8859-1", true},
        {"Cyrillic set, e acute is another letter there",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?><R><S><EN>&#233;</EN></S></R>", "windows-1251", true},
        {"unknown set, ASCII reference", "<?xml version=\"1.0\" encoding=\"x-none\"?><R><S><EN>&#65;</EN></S></R>",
         "x-none", false},
    };
    for (const Case& c : cases) {
        CXmlDoc doc;
        ASSERT_TRUE(doc.ParseFileBytes(c.bytes)) << c.what;
        EXPECT_EQ(doc.DeclaredEncoding(), c.declared) << c.what;
        // Only the pointer's nullness is checked, not what it points to.
        EXPECT_EQ(doc.RewriteLoss() != nullptr, c.loss) << c.what;
    }
}

TEST(FileEncoding, NewTextsAreWrittenInTheSetWhereEveryCharacterFits)
{
    struct Case {
        const char* set;
        std::string utf8;
        bool fits;
        // The expected bytes, compared only when fits is true.
        std::string written;
    };
    // An unknown set such as "x-none" takes plain ASCII unchanged and refuses anything else.
    const Case cases[] = {
        {"ISO-8859-1",
         "Gr\xC3\xB6\xC3\x9F"
         "e",
         true,
         "Gr\xF6\xDF"
         "e"},
        {"ISO-8859-1", "plain", true, "plain"},
        {"ISO-8859-1", "\xE2\x82\xAC 5", false, ""}, // the euro sign
        {"windows-1252", "\xE2\x82\xAC 5", true, "\x80 5"},
        {"ISO-8859-1", "\xE9\x96\x8B", false, ""}, // a CJK character
        {"ISO-8859-1", "bad \xC3", false, ""},     // not UTF-8 at all
        {"x-none", "plain", true, "plain"},
        {"x-none", "\xC3\xA9", false, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        std::string reason;
        EXPECT_EQ(EncodeForFile(c.set, c.utf8, out, reason), c.fits) << c.set << " " << c.utf8;
        if (c.fits) {
            EXPECT_EQ(out, c.written) << c.set << " " << c.utf8;
        } else {
            // A refusal's reason must name the target set, for example "x-none" for its non-ASCII
            // case.
            EXPECT_NE(reason.find(c.set), std::string::npos) << reason;
        }
    }
}

} // namespace

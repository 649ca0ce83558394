// The rows of the strings come from the scan where it follows the text, and
// are always the rows TinyXML counts itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tinyxml.h>

#include "common/CXmlDoc.h"
#include "common/StringRows.h"

using lingua::CXmlDoc;

namespace {

// The rows TinyXML itself records for each element child of the root, as reference for the scanned
// rows.
std::vector<int> TreeRows(const CXmlDoc& document)
{
    std::vector<int> rows;
    for (const TiXmlElement* e = document.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        rows.push_back(e->Row());
    return rows;
}

struct Case {
    const char* what;
    std::string text;
    bool scanned; // the scan follows it, so the parser counts nothing
};

// Cases marked scanned cover comments holding markup, quoted attribute values with '>', CDATA, a
// processing instruction containing '>', all three line-end forms and a prolog. The unscanned ones
// contain a stray UTF-8 lead byte, a Latin-1 byte or a byte-order mark inside an element.
const Case kCases[] = {
    {"ordinary",
     "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Strings>\n  <!-- a <B> comment\n -->\n"
     "  <A>\n    <EN>Open</EN>\n    <JPN>開く\n</JPN>\n  </A>\n  <B/><C x='1>2' y = \"a\tb\"\n>\n"
     "<EN><![CDATA[<D>\n]]></EN><n><D/></n></C>\n\ttext &amp; &#x41; more\n<?php echo '>' ?>\n"
     "<E><EN>x</EN></E ></Strings>\n",
     true},
    {"line ends", "<R>\r\n<A/>\r\r<B>\r</B>\n\r<C/></R>", true},
    {"prolog", "<!DOCTYPE R>\n<!-- c -->\n<R><A/>\n<B/></R><Other/>", true},
    {"no strings", "<R>\n</R>", true},
    {"empty root", "<R/>", true},
    {"lead byte before a line end", "\xEF\xBB\xBF<R>\n<A>\xC3\n</A>\n<B/></R>", false},
    {"latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<R><A>\xE4\n</A>\n<B/></R>", false},
    {"byte-order mark inside", "<R>\n<A>\xEF\xBB\xBF</A>\n<B/></R>", false},
    {"declaration inside", "<R>\n<A><?XML version='1'?></A>\n<B/></R>", true},
    {"quote in a declaration", "<?xml version='1>0' ?>\n<R>\n<A/></R>", true},
    {"unquoted value", "<R>\n<A v=1/>\n<B w=2>\n</B></R>", true},
};

TEST(StringRows, AreTheRowsTheParserCounts)
{
    for (const Case& c : kCases) {
        CXmlDoc counted;
        ASSERT_TRUE(counted.ParseFileBytes(c.text)) << c.what;
        CXmlDoc scanned;
        std::vector<int> rows;
        // Passing a row vector asks for the rows; they must equal TinyXML's own rows, and the tree
        // must print the same as one parsed without them.
        ASSERT_TRUE(scanned.ParseFileBytes(c.text, nullptr, &rows)) << c.what;
        EXPECT_EQ(rows, TreeRows(counted)) << c.what;
        EXPECT_EQ(scanned.ToString(), counted.ToString()) << c.what;
        std::vector<lingua::ElementStart> starts;
        std::string lf = c.text;
        // Turns CR LF and lone CR into LF before the scan. At the last byte, lf[i + 1] reads the
        // string's terminating null, so a final CR becomes a single LF.
        for (std::size_t i = 0; (i = lf.find('\r', i)) != std::string::npos;)
            lf.replace(i, lf[i + 1] == '\n' ? 2 : 1, "\n");
        EXPECT_EQ(lingua::FindStringStarts(lf, starts), c.scanned) << c.what;
    }
}

// A file that does not parse keeps the parser's place of the error.
TEST(StringRows, LeaveTheErrorsPlace)
{
    // The closing </B> on the third line does not match the open <A>, so the parser fails there.
    const std::string broken = "<R>\n<A>\n</B>\n</R>";
    CXmlDoc counted;
    ASSERT_FALSE(counted.ParseFileBytes(broken));
    CXmlDoc scanned;
    std::vector<int> rows;
    ASSERT_FALSE(scanned.ParseFileBytes(broken, nullptr, &rows));
    // Asking for rows must not change the error text, including its row.
    EXPECT_EQ(scanned.ParseError(), counted.ParseError());
    EXPECT_NE(scanned.ParseError().find("row 3"), std::string::npos) << scanned.ParseError();
}

} // namespace

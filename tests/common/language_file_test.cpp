/*
 * Tests the language file helpers. They check which file names count as language files and how
 * ForEachStringNode and ReadStringElement turn string elements into "id|English|translation"
 * entries. A cursor-driven indexed walk over CXmlDoc serves as the reference for the order of the
 * sibling walk. ReplaceLanguageText is checked by printing the children of the edited element and
 * reading it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tinyxml.h>

#include "common/CXmlDoc.h"
#include "common/LanguageFile.h"

using lingua::CXmlDoc;

namespace {

// Only a lower-case "xml" suffix is tested; no dot is needed, so "stringsxml" and "xml" pass,
// while "xm", "" and upper-case endings fail.
TEST(LanguageFileName, OnlyLowerCaseXmlEndingCounts)
{
    struct Case {
        const char* name;
        bool isLanguageFile;
    };
    const Case cases[] = {
        {"strings.xml", true},  {"stringsxml", true},    {"xml", true}, {"strings.XML", false},
        {"strings.Xml", false}, {"strings.xmlx", false}, {"xm", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lingua::IsLanguageFileName(c.name), c.isLanguageFile) << c.name;
}

// Every string the reading walk yields, as "id|english|translation".
std::vector<std::string> ReadAll(const CXmlDoc& doc, const std::string& code)
{
    std::vector<std::string> read;
    lingua::ForEachStringNode(doc, [&](TiXmlNode* node) {
        lingua::StringRecord record;
        // Unlike TreeReading in the records test, only strings for which ReadStringElement returns
        // true are kept.
        if (lingua::ReadStringElement(node, code, record))
            read.push_back(record.id + "|" + record.english + "|" + record.translation);
    });
    return read;
}

TEST(LanguageFileReading, StringsYieldEntriesByTheirEnglishAndLanguageElements)
{
    CXmlDoc doc;
    ASSERT_TRUE(
        doc.Parse("<Strings>"
                  "<!-- the first child is a comment -->"
                  "<Plain><EN>Open</EN><JPN>開く</JPN></Plain>"
                  "<NoLang><EN>Close</EN><TC>關閉</TC></NoLang>"
                  "<Lower><en>Save</en><JPN>保存</JPN></Lower>"
                  "<EmptyEn><EN></EN><JPN>x</JPN></EmptyEn>"
                  "<CommentEn><EN><!-- c -->Hidden</EN><JPN>y</JPN></CommentEn>"
                  "<Twice><EN>First</EN><JPN>一</JPN><EN>Second</EN><JPN>二</JPN></Twice>"
                  "<Spaces><EN>\n   Two   lines\n   here  </EN><JPN>\t改行&#x0A;あり </JPN></Spaces>"
                  "<Cdata><EN><![CDATA[a < b]]></EN><JPN>z</JPN></Cdata>"
                  "stray text"
                  "<Plain><EN>Open again</EN><JPN>再</JPN></Plain>"
                  "<LowerCode><EN>Help</EN><jpn>ヘルプ</jpn></LowerCode>"
                  "</Strings>"));
    // Lower (lower-case en), EmptyEn (empty EN), CommentEn (a comment before its text) and the
    // stray text yield nothing. NoLang and LowerCode have no exact "JPN" and get an empty
    // translation. Twice takes the first EN and the first JPN. Both Plain elements yield entries.
    EXPECT_EQ(ReadAll(doc, "JPN"), (std::vector<std::string>{
                                       "Plain|Open|開く",
                                       "NoLang|Close|",
                                       "Twice|First|一",
                                       "Spaces|Two lines here|改行\nあり",
                                       "Cdata|a < b|z",
                                       "Plain|Open again|再",
                                       "LowerCode|Help|",
                                   }));
}

// The walk as defined by index: FindElement(i) then back out, restarting
// from the first child every time.
std::vector<TiXmlNode*> IndexedWalk(CXmlDoc& doc)
{
    std::vector<TiXmlNode*> nodes;
    // FindElement("", i) lands on node i, counting the first child node of any kind and then
    // elements. OutOfElement("") climbs back to the root, so every index is counted from the first
    // child again; the loop stops at the first failure.
    doc.SetCursor(doc.RootElement());
    for (int i = 0; doc.FindElement("", i); ++i) {
        nodes.push_back(doc.Cursor());
        doc.OutOfElement("");
    }
    return nodes;
}

TEST(LanguageFileReading, SiblingWalkVisitsTheNodesOfTheIndexedWalk)
{
    const char* const files[] = {
        "<R><!-- c --><A/>t<B><C/></B><?pi x?><A/></R>", "<R>lead text<A/><B/></R>", "<R><A/></R>", "<R/>",
        "<!-- only a comment at document level -->",
    };
    for (const char* text : files) {
        CXmlDoc doc;
        doc.Parse(text);
        std::vector<TiXmlNode*> visited;
        lingua::ForEachStringNode(doc, [&](TiXmlNode* node) { visited.push_back(node); });
        // The cases cover a leading comment, text before elements, a processing instruction,
        // nested elements, an empty root and a document with no root at all.
        EXPECT_EQ(visited, IndexedWalk(doc)) << text;
    }
}

TEST(LanguageFileReading, ByteOrderMarkFileReadsLikeAnyOther)
{
    CXmlDoc doc;
    ASSERT_TRUE(doc.Parse("\xEF\xBB\xBF<R><S><EN>Öffnen</EN><DE>Auf</DE></S></R>"));
    EXPECT_EQ(ReadAll(doc, "DE"), (std::vector<std::string>{"S|Öffnen|Auf"}));
}

TEST(LanguageFileReplace, ReplacedElementMovesToTheEndAndReadsBack)
{
    struct Case {
        const char* before;
        const char* code;
        const char* after; // the children of S, printed on one line
        const char* readBack;
    };
    // In every case the first JPN is removed and a new one is appended last. In the third case the
    // second JPN stays in place, so reading back still gives "b". In the fourth case, a JPN
    // holding an element child is replaced whole.
    const Case cases[] = {
        {"<S><EN>Open</EN><JPN>開く</JPN><TC>開啟</TC></S>", "JPN",
         "<EN>Open</EN><TC>開啟</TC><JPN>new &amp; &lt;b&gt;</JPN>", "new & <b>"},
        {"<S><EN>Open</EN><TC>開啟</TC></S>", "JPN", "<EN>Open</EN><TC>開啟</TC><JPN>new &amp; &lt;b&gt;</JPN>",
         "new & <b>"},
        {"<S><JPN>a</JPN><EN>Open</EN><JPN>b</JPN></S>", "JPN",
         "<EN>Open</EN><JPN>b</JPN><JPN>new &amp; &lt;b&gt;</JPN>", "b"}, // only the first goes
        {"<S><EN>Open</EN><JPN><X/>deep</JPN></S>", "JPN", "<EN>Open</EN><JPN>new &amp; &lt;b&gt;</JPN>", "new & <b>"},
    };
    for (const Case& c : cases) {
        CXmlDoc doc;
        ASSERT_TRUE(doc.Parse(std::string("<R>") + c.before + "</R>"));
        TiXmlElement* string = doc.RootElement()->FirstChildElement();
        TiXmlElement* added = lingua::ReplaceLanguageText(string, c.code, "new & <b>");
        EXPECT_EQ(added, string->LastChild());

        TiXmlPrinter printer;
        // Stream printing writes no indentation or line breaks, so `after` is compared byte for
        // byte, including the escaped "&amp;" and "&lt;b&gt;".
        printer.SetStreamPrinting();
        for (TiXmlNode* child = string->FirstChild(); child; child = child->NextSibling())
            child->Accept(&printer);
        EXPECT_EQ(printer.Str(), c.after) << c.before;

        lingua::StringRecord record;
        ASSERT_TRUE(lingua::ReadStringElement(string, c.code, record));
        EXPECT_EQ(record.translation, c.readBack) << c.before;
    }
}

} // namespace

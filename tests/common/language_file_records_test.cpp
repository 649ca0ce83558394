// The string records of a language file read exactly what the reading walk
// over the parse tree reads, and change by the same replacement rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tinyxml.h>

#include "common/CXmlDoc.h"
#include "common/LanguageFile.h"
#include "common/LanguageFileRecords.h"

using lingua::CXmlDoc;
using lingua::LanguageFileRecords;

namespace {

// A root with 13 element children, plus a leading comment and a stray text node that are not
// strings. The record indices used below follow element order: 0 Plain, 1 NoLang, 2 Lower, 3
// EmptyEn, 4 CommentEn, 5 Twice, 6 Spaces, 7 Cdata, 8 Nested, 9 Plain, 10 LowerCode, 11 NoEnglish,
// 12 Empty.
const char* const kAwkwardFile =
    "<Strings>"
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
    "<Nested><EN>Deep</EN><JPN><b>bold</b> text</JPN></Nested>"
    "<Plain><EN>Open again</EN><JPN>再</JPN></Plain>"
    "<LowerCode><EN>Help</EN><jpn>ヘルプ</jpn></LowerCode>"
    "<NoEnglish><JPN>only</JPN></NoEnglish>"
    "<Empty/>"
    "</Strings>";

// What the tree's reading walk gives for `code`, one line per string element
// ("id|English|translation"; strings that yield no entry too).
std::vector<std::string> TreeReading(const CXmlDoc& doc, const std::string& code)
{
    std::vector<std::string> lines;
    lingua::ForEachStringNode(doc, [&](TiXmlNode* node) {
        // The walk also hands over the leading comment and the stray text, so non-elements are
        // dropped here to give exactly one line per record index.
        if (!node->ToElement())
            return;
        lingua::StringRecord record;
        lingua::ReadStringElement(node, code, record);
        lines.push_back(record.id + "|" + record.english + "|" + record.translation);
    });
    return lines;
}

// Builds the same line format from the records, index by index, so comparing it with TreeReading
// checks every string in order, not just the set of strings.
std::vector<std::string> RecordReading(const LanguageFileRecords& file, const std::string& code)
{
    std::vector<std::string> lines;
    for (std::size_t s = 0; s < file.StringCount(); ++s)
        lines.push_back(std::string(file.Id(s)) + "|" + std::string(file.English(s)) + "|" +
                        std::string(file.Text(s, code)));
    return lines;
}

// Covers exact and other-case codes ("jpn", "en"), "b" (found only as a grandchild inside Nested),
// a code present nowhere, and the empty code.
const char* const kCodes[] = {"EN", "JPN", "TC", "jpn", "en", "b", "NOSUPPORT", ""};

TEST(LanguageFileRecords, ReadEveryStringAsTheTreeDoes)
{
    CXmlDoc doc;
    ASSERT_TRUE(doc.ParseFileBytes(kAwkwardFile));
    LanguageFileRecords file;
    ASSERT_TRUE(file.ReadBytes(kAwkwardFile));
    // 13 counts only the element children; the comment and the stray text are not records.
    ASSERT_EQ(file.StringCount(), 13u);
    for (const char* code : kCodes)
        EXPECT_EQ(RecordReading(file, code), TreeReading(doc, code)) << code;
    // String 6 is Spaces: the leading tab and trailing space are dropped, while the &#x0A;
    // reference survives as a line feed.
    EXPECT_EQ(file.Text(6, "JPN"), "改行\nあり");
    EXPECT_TRUE(file.HasLanguage(11, "JPN"));
    EXPECT_FALSE(file.HasLanguage(1, "JPN"));
    // String 5 is Twice; "Second" is its second EN, so any EN child matches, and "一" is JPN text,
    // so it does not.
    EXPECT_TRUE(file.HasEnglishText(5, "Second"));
    EXPECT_FALSE(file.HasEnglishText(5, "一"));
}

TEST(LanguageFileRecords, KeepEveryChildElementInOrderWithItsLine)
{
    LanguageFileRecords file;
    ASSERT_TRUE(file.ReadBytes("\xEF\xBB\xBF<R>\r\n<A><EN>x</EN><DE>y</DE><EN>z</EN></A>\r\n\r\n<B/></R>"));
    EXPECT_TRUE(file.HasByteOrderMark());
    ASSERT_EQ(file.StringCount(), 2u);
    const std::vector<lingua::LanguageText> texts = file.Texts(0);
    ASSERT_EQ(texts.size(), 3u);
    std::string codes;
    std::string values;
    for (const lingua::LanguageText& text : texts) {
        codes.append(text.code);
        values.append(text.text);
    }
    EXPECT_EQ(codes, "ENDEEN");
    EXPECT_EQ(values, "xyz");
    EXPECT_EQ(file.Line(0), 2);
    EXPECT_EQ(file.Line(1), 4);
    EXPECT_TRUE(file.Texts(1).empty());
}

// Files the catalogue passes over: nothing is read from them.
TEST(LanguageFileRecords, RefuseWhatIsNoLanguageFile)
{
    // Each case fails in a different way: unclosed elements, a comment with no root, no bytes at
    // all, and a duplicated attribute. Each must leave no strings and a non-empty error.
    for (const char* text : {"<R><S><EN>cut off</EN>", "<!-- only a comment -->", "", "<R a='1' a='2'/>"}) {
        LanguageFileRecords file;
        EXPECT_FALSE(file.ReadBytes(text)) << text;
        EXPECT_EQ(file.StringCount(), 0u) << text;
        EXPECT_FALSE(file.ParseError().empty()) << text;
    }
    LanguageFileRecords missing;
    EXPECT_FALSE(missing.ReadFile("/nonexistent/strings.xml"));
}

// The same edits on the tree and on the records read the same afterwards,
// duplicates and missing elements included.
TEST(LanguageFileRecords, ReplaceTextFollowsTheReplacementRule)
{
    struct Edit {
        std::size_t string;
        const char* code;
        const char* text;
    };
    // Edits include two JPN replacements and one EN replacement on string 5, codes the string
    // lacks (DE on 11, JPN on 1), a lower-case code, and an element (12) with no children at all.
    const Edit edits[] = {
        {0, "JPN", "オープン"}, {5, "JPN", "三"},  {5, "JPN", "四"},   {5, "EN", "Third"}, {1, "JPN", "閉"},
        {11, "DE", "neu"},      {10, "jpn", "へ"}, {0, "JPN", "開く"}, {12, "EN", "Last"},
    };
    CXmlDoc doc;
    ASSERT_TRUE(doc.ParseFileBytes(kAwkwardFile));
    LanguageFileRecords file;
    ASSERT_TRUE(file.ReadBytes(kAwkwardFile));
    // Only element children are collected, so strings[i] is the element behind record i; the
    // assertion below checks the counts agree.
    std::vector<TiXmlElement*> strings;
    for (TiXmlElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        strings.push_back(e);
    const std::string_view before = file.Text(0, "JPN");
    ASSERT_EQ(strings.size(), file.StringCount());
    for (const Edit& edit : edits) {
        lingua::ReplaceLanguageText(strings[edit.string], edit.code, edit.text);
        file.ReplaceText(edit.string, edit.code, edit.text);
        // After every single edit, the records must read as the tree does under each code, not
        // just once at the end.
        for (const char* code : {"EN", "JPN", "jpn", "DE"})
            EXPECT_EQ(RecordReading(file, code), TreeReading(doc, code)) << edit.code << "=" << edit.text;
    }
    EXPECT_EQ(before, "開く"); // a view of a text read stays valid after edits
    std::vector<std::string> order;
    for (const lingua::LanguageText& child : file.Texts(5))
        order.push_back(std::string(child.code) + "=" + std::string(child.text));
    // Trace of string 5: EN First, JPN 一, EN Second, JPN 二. Replacing JPN drops the first JPN and
    // appends: First, Second, 二, 三. Replacing it again gives First, Second, 三, 四. Replacing EN
    // drops First and appends Third.
    EXPECT_EQ(order, (std::vector<std::string>{"EN=Second", "JPN=三", "JPN=四", "EN=Third"}));
}

} // namespace

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/CXmlDoc.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/output/RevisionDocument.h"
#include "editor/output/TextExport.h"

using lingua::CXmlDoc;
using namespace lingua::editor::catalogue;
using namespace lingua::editor::output;

namespace {

struct Edit {
    std::string code;
    std::string english;
    std::string newText;
};

// A catalogue without documents whose revision record holds these edits.
void Record(CTextCatalogue& catalogue, const std::vector<Edit>& edits)
{
    for (const Edit& edit : edits) {
        catalogue.LoadLanguage(edit.code);
        catalogue.RecordModification(edit.english, edit.newText);
    }
}

std::string Build(const std::vector<Edit>& edits)
{
    CTextCatalogue catalogue;
    Record(catalogue, edits);
    return BuildRevisionDocument(catalogue.Revisions());
}

// Whole documents from recorded edits: one entry per English text, numbered
// in the byte order of the English texts, languages in code order with
// English edits as EN2.
TEST(RevisionDocument, WholeDocumentsFromEdits)
{
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        const char* document;
    };
    const Case cases[] = {
        {"several languages share entries and English goes to EN2",
         {{"TC", "Open", "開啟"}, {"JPN", "Open", "開く"}, {"EN", "Open", "Open..."}, {"JPN", "Close", "閉じる"}},
         "<?xml version=\"1.0\" ?>\n"
         "<MODIFY>\n"
         "    <IDS_0>\n"
         "        <EN>Open</EN>\n"
         "        <EN2>Open...</EN2>\n"
         "        <JPN>開く</JPN>\n"
         "        <TC>開啟</TC>\n"
         "    </IDS_0>\n"
         "    <IDS_1>\n"
         "        <EN>Close</EN>\n"
         "        <JPN>閉じる</JPN>\n"
         "    </IDS_1>\n"
         "</MODIFY>\n"},
        {"one language numbers its entries in English order",
         {{"EN", "Save", "Save all"}, {"EN", "Exit", "Quit"}},
         "<?xml version=\"1.0\" ?>\n"
         "<MODIFY>\n"
         "    <IDS_0>\n"
         "        <EN>Exit</EN>\n"
         "        <EN2>Quit</EN2>\n"
         "    </IDS_0>\n"
         "    <IDS_1>\n"
         "        <EN>Save</EN>\n"
         "        <EN2>Save all</EN2>\n"
         "    </IDS_1>\n"
         "</MODIFY>\n"},
        {"English only in a later language is numbered on",
         {{"DE", "Open", "Öffnen"}, {"FR", "Quit", "Quitter"}, {"FR", "Help", "Aide"}, {"FR", "Open", "Ouvrir"}},
         "<?xml version=\"1.0\" ?>\n"
         "<MODIFY>\n"
         "    <IDS_0>\n"
         "        <EN>Open</EN>\n"
         "        <DE>Öffnen</DE>\n"
         "        <FR>Ouvrir</FR>\n"
         "    </IDS_0>\n"
         "    <IDS_1>\n"
         "        <EN>Help</EN>\n"
         "        <FR>Aide</FR>\n"
         "    </IDS_1>\n"
         "    <IDS_2>\n"
         "        <EN>Quit</EN>\n"
         "        <FR>Quitter</FR>\n"
         "    </IDS_2>\n"
         "</MODIFY>\n"},
        // "Ärger" starts with byte 0xC3, which sorts after "z"; case and a
        // trailing blank make separate keys.
        {"keys are ordered by unsigned bytes and compare exactly",
         {{"DE", "\xC3\x84rger", "1"}, {"DE", "zoo", "2"}, {"DE", "Zoo", "3"}, {"DE", "zoo ", "4"}},
         "<?xml version=\"1.0\" ?>\n"
         "<MODIFY>\n"
         "    <IDS_0>\n        <EN>Zoo</EN>\n        <DE>3</DE>\n    </IDS_0>\n"
         "    <IDS_1>\n        <EN>zoo</EN>\n        <DE>2</DE>\n    </IDS_1>\n"
         "    <IDS_2>\n        <EN>zoo&#x20;</EN>\n        <DE>4</DE>\n    </IDS_2>\n"
         "    <IDS_3>\n        <EN>\xC3\x84rger</EN>\n        <DE>1</DE>\n    </IDS_3>\n"
         "</MODIFY>\n"},
        {"an empty record gives an empty root", {}, "<?xml version=\"1.0\" ?>\n<MODIFY />\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Build(c.edits), c.document) << c.what;
}

TEST(RevisionDocument, TextsAreEscapedOnOneLineAndNonAsciiStaysRaw)
{
    struct Case {
        std::string newText;
        std::string written;
    };
    const Case cases[] = {
        {"a < b & \"c\" 'd' > e", "a &lt; b &amp; &quot;c&quot; &apos;d&apos; &gt; e"},
        {"line one\nline two\ttab", "line one&#x0A;line two&#x09;tab"},
        // typed text stays text: it must not turn into "A" when read back
        {"&#x41;", "&amp;#x41;"},
        {"Открыть 打开 開く", "Открыть 打开 開く"},
    };
    for (const Case& c : cases) {
        const std::string text = Build({{"RU", "Open", c.newText}});
        EXPECT_NE(text.find("        <RU>" + c.written + "</RU>\n"), std::string::npos) << text;
    }
}

// What the reviser reads from the document is what Export to txt writes:
// the texts as typed, blanks at the ends and doubled blanks included, under
// English keys that may have such blanks too.
TEST(RevisionDocument, ReadingTheDocumentBackGivesWhatTheTextExportWrites)
{
    const std::vector<Edit> edits = {
        {"JPN", "key0", "a < b & \"c\" 'd'"},
        {"JPN", "key1", "two\nlines"},
        {"JPN", "key2", "&#x41;"},
        {"JPN", "key3", "開く"},
        {"JPN", " Open", "  Nom  double  "},
        {"JPN", "Open", "trail "},
        {"JPN", "a  b ", "x \n y"},
    };
    CTextCatalogue catalogue;
    Record(catalogue, edits);
    CXmlDoc doc;
    ASSERT_TRUE(doc.Parse(BuildRevisionDocument(catalogue.Revisions())));

    LanguageRevisions read;
    for (int i = 0; doc.SetCursor(doc.RootElement()), doc.FindElement("", i); ++i) {
        std::string english, newText;
        EXPECT_TRUE(doc.GetChildText("EN", english));
        EXPECT_TRUE(doc.GetChildText("JPN", newText));
        read[english] = newText;
    }
    const LanguageRevisions& typed = catalogue.Revisions().at("JPN");
    EXPECT_EQ(read, typed);
    EXPECT_EQ(TextExportContent(read), TextExportContent(typed));
}

// A code is written as it stands where TinyXML reads that back as the
// language's element; no element name can carry the others.
TEST(RevisionDocument, ACodeIsWrittenAsStatedWhereItReadsBackAsItsElement)
{
    const std::pair<std::string, std::string> cases[] = {
        {"JPN", "JPN"}, {"TC ", "TC "}, {"DE\t", "DE\t"}, {"中文", "中文"}, {"EN", "EN2"}, {"X Y", ""},
        {"A<B", ""},    {"9X", ""},     {" FR", ""},      {"a&b", ""},      {"../DE", ""}, {"", ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(LanguageElementName(code), name) << "[" << code << "]";
}

TEST(RevisionDocument, UncarriedLanguagesAreLeftOutAndKeepTheUnsavedFlag)
{
    CTextCatalogue catalogue;
    Record(catalogue, {{"X Y", "Open", "a"},
                       {"JPN", "Open", "開く"},
                       {"A<B", "Close", "b"},
                       {"TC ", "Open", "c"},
                       {"9X", "Save", "d"}});
    EXPECT_EQ(UncarriedLanguages(catalogue.Revisions()), (std::vector<std::string>{"9X", "A<B", "X Y"}));
    const std::string text = BuildRevisionDocument(catalogue.Revisions());
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" ?>\n"
              "<MODIFY>\n"
              "    <IDS_0>\n"
              "        <EN>Open</EN>\n"
              "        <JPN>開く</JPN>\n"
              "        <TC >c</TC >\n"
              "    </IDS_0>\n"
              "</MODIFY>\n");
    EXPECT_TRUE(catalogue.HasUnsavedRevisions()); // three languages' edits did not go out

    // The reviser reads the stated form as the language's element.
    CXmlDoc doc;
    ASSERT_TRUE(doc.Parse(text));
    doc.SetCursor(doc.RootElement());
    ASSERT_TRUE(doc.FindElement("IDS_0", 0));
    std::string carried;
    EXPECT_TRUE(doc.GetChildText("TC", carried));
    EXPECT_EQ(carried, "c");
}

// Building reads the record and nothing else: the command that delivers the
// document clears the unsaved flag (revision_commands_test).
TEST(RevisionDocument, BuildingTouchesNoFlagAndRepeatsItself)
{
    CTextCatalogue catalogue;
    Record(catalogue, {{"JPN", "Open", "開く"}, {"EN", "Open", "Open..."}});
    const std::string first = BuildRevisionDocument(catalogue.Revisions());
    EXPECT_TRUE(catalogue.HasUnsavedRevisions());
    EXPECT_TRUE(catalogue.HasUnreportedRevisions());
    EXPECT_EQ(BuildRevisionDocument(catalogue.Revisions()), first);
    EXPECT_EQ(catalogue.Revisions().size(), 2u);
}

} // namespace

/*
 * Tests CXmlDoc in three parts. LoadFile must build the same tree as TinyXML's own loader,
 * remember a byte-order mark, and refuse folders, pipes and missing paths. A cursor is moved by
 * FindElement and OutOfElement and read by GetChildText, CountChildren and GetChildAt. Documents
 * built with AddElement and AddTextElement are printed by ToString, and parsing condenses
 * whitespace.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "common/CXmlDoc.h"
#include "tests/support/ScratchFolder.h"

using lingua::CXmlDoc;

namespace {

// A file with exactly these bytes in a fresh temporary folder.
class TempFile {
public:
    // m_folder is declared before m_path, so it is constructed first and can already write the
    // file when m_path is initialized; swapping the declarations would call Write on an
    // unconstructed folder.
    explicit TempFile(const std::string& bytes) : m_path(m_folder.Write("strings.xml", bytes)) {}
    const std::string& Path() const { return m_path; }

private:
    ScratchFolder m_folder;
    std::string m_path;
};

// LoadFile reads the bytes itself and parses them; the tree must be the one
// TinyXML's own file loader builds from the same bytes.
TEST(CXmlDocLoad, BuildsTheSameTreeAsTinyXmlsFileLoader)
{
    // Cases cover CR LF, lone CR with character references, a byte-order mark with a declaration,
    // and a null byte followed by more markup. The explicit length of 31 keeps the null and <B/>
    // in the file. Also CDATA holding CR LF, an unclosed file and an empty file.
    const std::string cases[] = {
        "<R><A><EN>one\r\ntwo</EN></A></R>",
        "<R>\r<A><EN>lone\rcarriage</EN><DE>a&#x0D;b&#x0A;c</DE></A>\r\n</R>\r\n",
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<R><A><EN>bom</EN></A></R>",
        std::string("<R><A><EN>cut</EN></A></R>\0<B/>", 31),
        "<R><A><EN><![CDATA[x\r\ny]]></EN></A></R>",
        "<R><A>",
        "",
    };
    for (const std::string& bytes : cases) {
        TempFile file(bytes);
        CXmlDoc ours;
        const bool oursLoaded = ours.LoadFile(file.Path());

        TiXmlDocument theirs;
        // Binary mode hands TinyXML the raw bytes, the same bytes LoadFile reads.
        FILE* stream = std::fopen(file.Path().c_str(), "rb");
        ASSERT_NE(stream, nullptr);
        const bool theirsLoaded = theirs.LoadFile(stream);
        std::fclose(stream);

        EXPECT_EQ(oursLoaded, theirsLoaded) << bytes;
        if (oursLoaded && theirsLoaded) {
            TiXmlPrinter printer;
            // Four-space indents and "\n" line breaks match the format ToString prints, as shown
            // in the build tests.
            printer.SetIndent("    ");
            printer.SetLineBreak("\n");
            theirs.Accept(&printer);
            EXPECT_EQ(ours.ToString(), printer.Str()) << bytes;
        }
    }
}

TEST(CXmlDocLoad, RemembersTheByteOrderMarkAndRefusesBadFiles)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
        bool byteOrderMark;
    };
    // Neither a file that fails to load nor an empty file reports a byte-order mark.
    const Case cases[] = {
        {"with mark", "\xEF\xBB\xBF<R><S><EN>a</EN></S></R>", true, true},
        {"without mark", "<?xml version=\"1.0\"?><R><S><EN>a</EN></S></R>", true, false},
        {"not closed", "<R><S><EN>a</EN></S>", false, false},
        {"empty", "", false, false},
    };
    for (const Case& c : cases) {
        TempFile file(c.bytes);
        CXmlDoc doc;
        EXPECT_EQ(doc.LoadFile(file.Path()), c.loads) << c.name;
        EXPECT_EQ(doc.HasByteOrderMark(), c.byteOrderMark) << c.name;
        if (c.loads) {
            ASSERT_NE(doc.RootElement(), nullptr) << c.name;
            EXPECT_EQ(doc.RootElement()->ValueStr(), "R") << c.name;
        }
    }
    CXmlDoc missing;
    EXPECT_FALSE(missing.LoadFile(::testing::TempDir() + "no-such-folder/strings.xml"));
}

TEST(CXmlDocLoad, PathsThatAreNoRegularFilesAreRefused)
{
    // A folder would make TinyXML allocate its whole end offset; a pipe
    // would block the open until a writer comes.
    TempFile file("<R/>");
    // A folder and a named pipe are made beside the file; each must be refused and leave no root.
    const std::string folder = file.Path() + ".d";
    const std::string pipe = file.Path() + ".pipe";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {folder, pipe}) {
        CXmlDoc doc;
        EXPECT_FALSE(doc.LoadFile(path)) << path;
        EXPECT_EQ(doc.RootElement(), nullptr) << path;
    }
}

TEST(CXmlDocLoad, NonAsciiPathAndTextAreBytes)
{
    TempFile file("<R><S><EN>Öffnen</EN></S></R>");
    const std::string path = file.Path() + "-日本.xml";
    ASSERT_EQ(std::rename(file.Path().c_str(), path.c_str()), 0);
    CXmlDoc doc;
    EXPECT_TRUE(doc.LoadFile(path));
    doc.SetCursor(doc.RootElement());
    ASSERT_TRUE(doc.FindElement("S", 0));
    std::string text;
    EXPECT_TRUE(doc.GetChildText("EN", text));
    EXPECT_EQ(text, "Öffnen");
}

class CXmlDocCursor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Root's children are a comment, A, a text node, B and a second A. B holds EN and X, and X
        // holds Y.
        ASSERT_TRUE(
            doc.Parse("<?xml version=\"1.0\"?><!-- head --><Root><!-- c --><A><EN>a</EN></A>text<B><EN>b</EN>"
                      "<X><Y/></X></B><A><EN>a2</EN></A></Root>"));
    }
    // A comment's value is its text, so the leading comment shows as " c ".
    std::string CursorName() const { return doc.Cursor() ? doc.Cursor()->ValueStr() : "<none>"; }
    CXmlDoc doc;
};

TEST_F(CXmlDocCursor, FindElementByIndexCountsTheFirstNodeAndThenElements)
{
    struct Case {
        std::string name;
        int index;
        bool found;
        std::string cursor;
    };
    // Index 0 finds the comment; index 1 is A and index 2 is B because the text node is skipped;
    // index 3 is the second A. A failed search leaves the cursor on Root, as in the named cases.
    const Case cases[] = {
        {"", 0, true, " c "},                     // the comment is the first child node
        {"", 1, true, "A"},   {"", 2, true, "B"}, // the text node is skipped
        {"", 3, true, "A"},   {"", 4, false, "Root"},  {"A", 0, true, "A"},
        {"A", 1, true, "A"},  {"A", 2, false, "Root"}, {"Z", 0, false, "Root"},
    };
    for (const Case& c : cases) {
        doc.SetCursor(doc.RootElement());
        EXPECT_EQ(doc.FindElement(c.name, c.index), c.found) << c.name << " " << c.index;
        EXPECT_EQ(CursorName(), c.cursor) << c.name << " " << c.index;
    }
    doc.SetCursor(doc.RootElement());
    ASSERT_TRUE(doc.FindElement("A", 1));
    std::string text;
    EXPECT_TRUE(doc.GetChildText("EN", text));
    EXPECT_EQ(text, "a2");
}

TEST_F(CXmlDocCursor, FindElementWithoutCursorStartsAtTheRoot)
{
    // With no cursor the search starts at the root, and index 0 lands on Root itself even though
    // "anything" is not its name.
    EXPECT_TRUE(doc.FindElement("anything", 0));
    EXPECT_EQ(CursorName(), "Root");
    doc.SetCursor(nullptr);
    EXPECT_FALSE(doc.FindElement("", 1)); // the root has no element sibling
    EXPECT_EQ(CursorName(), "Root");

    CXmlDoc empty;
    // A document with no root finds nothing and keeps the cursor null.
    EXPECT_FALSE(empty.FindElement("", 0));
    EXPECT_EQ(empty.Cursor(), nullptr);
}

TEST_F(CXmlDocCursor, OutOfElementClimbsOneLevelOrPastANamedNode)
{
    doc.SetCursor(doc.RootElement());
    ASSERT_TRUE(doc.FindElement("B", 0));
    ASSERT_TRUE(doc.FindElement("X", 0));
    ASSERT_TRUE(doc.FindElement("Y", 0));
    // Trace: Root to B to X to Y. A plain climb goes one level up to X; a climb named "B" passes B
    // and stops at Root; one more plain climb reaches the document node itself.
    doc.OutOfElement("");
    EXPECT_EQ(CursorName(), "X");
    ASSERT_TRUE(doc.FindElement("Y", 0));
    doc.OutOfElement("B");
    EXPECT_EQ(CursorName(), "Root");
    doc.OutOfElement("");
    EXPECT_EQ(doc.Cursor(), &doc.Document());
    // a name met nowhere climbs off the top and stops there
    doc.SetCursor(doc.RootElement()->FirstChildElement("B"));
    // No ancestor of B is named "Nowhere", so the climb runs past the document and leaves the
    // cursor null; a further climb keeps it null.
    doc.OutOfElement("Nowhere");
    EXPECT_EQ(doc.Cursor(), nullptr);
    doc.OutOfElement("");
    EXPECT_EQ(doc.Cursor(), nullptr);
}

TEST_F(CXmlDocCursor, GetChildTextReadsTheFirstChildOfThatName)
{
    std::string text = "unchanged";
    EXPECT_FALSE(doc.GetChildText("EN", text)); // no cursor
    doc.SetCursor(doc.RootElement());
    ASSERT_TRUE(doc.FindElement("B", 0));
    EXPECT_TRUE(doc.GetChildText("EN", text));
    EXPECT_EQ(text, "b");
    // X's only child is the element Y, so the call succeeds but sets the text to empty.
    EXPECT_TRUE(doc.GetChildText("X", text)); // an element child gives no text
    EXPECT_EQ(text, "");
    EXPECT_FALSE(doc.GetChildText("JPN", text));
    EXPECT_EQ(doc.GetTagName(), "B");
}

TEST_F(CXmlDocCursor, CountChildrenAndGetChildAt)
{
    doc.SetCursor(doc.RootElement());
    // CountChildren counts the comment and the three elements but not the text node. GetChildAt
    // counts elements only: 0 is A, 1 is B, 2 is the second A, so 3 fails.
    EXPECT_EQ(doc.CountChildren(), 4); // the comment plus three elements
    std::string name, text = "stale";
    EXPECT_TRUE(doc.GetChildAt(1, name, text));
    EXPECT_EQ(name, "B");
    // B's first child is an element, so the stale text is overwritten with empty.
    EXPECT_EQ(text, "");
    EXPECT_FALSE(doc.GetChildAt(3, name, text));
    ASSERT_TRUE(doc.FindElement("A", 0));
    EXPECT_EQ(doc.CountChildren(), 1);
    EXPECT_TRUE(doc.GetChildAt(0, name, text));
    EXPECT_EQ(name, "EN");
    EXPECT_EQ(text, "a");
    doc.SetCursor(nullptr);
    // With no cursor there are no children, and every index fails.
    EXPECT_EQ(doc.CountChildren(), 0);
    EXPECT_FALSE(doc.GetChildAt(0, name, text));
}

TEST(CXmlDocBuild, LoneElementPrintsDeclarationAndEmptyElement)
{
    CXmlDoc doc;
    doc.AddElement("MODIFY");
    EXPECT_EQ(doc.ToString(), "<?xml version=\"1.0\" ?>\n<MODIFY />\n");
}

TEST(CXmlDocBuild, ElementsNestUnderTheCursorAndTextElementsKeepIt)
{
    CXmlDoc doc;
    doc.AddElement("MODIFY");
    doc.AddElement("IDS_0");
    // AddTextElement leaves the cursor on IDS_0, while AddElement moves it into the new element;
    // hence one climb is needed before adding IDS_1 beside IDS_0.
    EXPECT_TRUE(doc.AddTextElement("EN", "Open"));
    EXPECT_TRUE(doc.AddTextElement("JPN", "開く"));
    EXPECT_EQ(doc.GetTagName(), "IDS_0");
    doc.OutOfElement("");
    doc.AddElement("IDS_1");
    EXPECT_EQ(doc.ToString(),
              "<?xml version=\"1.0\" ?>\n"
              "<MODIFY>\n"
              "    <IDS_0>\n"
              "        <EN>Open</EN>\n"
              "        <JPN>開く</JPN>\n"
              "    </IDS_0>\n"
              "    <IDS_1 />\n"
              "</MODIFY>\n");
}

TEST(CXmlDocBuild, TypedTextSurvivesWriteAndReadUnchanged)
{
    // Parsing condenses whitespace, as the next test shows, so leading, trailing, doubled and
    // line-break whitespace reads back unchanged only if ToString writes it in a form that
    // survives parsing. "&#x41;" must also come back literally rather than as "A".
    const std::string texts[] = {"&#x41;", "&amp; <b> \"q\" 'a'", "line\nbreak", "tab\there", "Ünïcødé 開く",
                                 " Open",  "  Nom  double  ",     "end ",        "a \n b"};
    for (const std::string& typed : texts) {
        CXmlDoc written;
        written.AddElement("R");
        written.AddTextElement("T", typed);
        CXmlDoc read;
        ASSERT_TRUE(read.Parse(written.ToString())) << written.ToString();
        read.SetCursor(read.RootElement());
        std::string text;
        EXPECT_TRUE(read.GetChildText("T", text));
        EXPECT_EQ(text, typed) << written.ToString();
    }
}

TEST(CXmlDocParse, LineFeedReferenceSurvivesCondensingAndIsWrittenBack)
{
    CXmlDoc doc;
    ASSERT_TRUE(doc.Parse("<R><T>  one\n   two&#x0A;three  \t</T></R>"));
    doc.SetCursor(doc.RootElement());
    std::string text;
    ASSERT_TRUE(doc.GetChildText("T", text));
    // Worked: leading and trailing spaces and the tab are dropped, the raw newline and its
    // following spaces collapse to one space, and the &#x0A; reference stays a line feed. ToString
    // then writes it back as &#x0A;.
    EXPECT_EQ(text, "one two\nthree");
    EXPECT_NE(doc.ToString().find("<T>one two&#x0A;three</T>"), std::string::npos) << doc.ToString();
}

TEST(CXmlDocParse, ParseErrorIsReported)
{
    CXmlDoc doc;
    EXPECT_FALSE(doc.Parse("<R><S></R>"));
    EXPECT_FALSE(doc.Parse(""));
    // The same object parses successfully after two failed parses, so a failure does not block
    // later parses.
    EXPECT_TRUE(doc.Parse("<R/>"));
}

} // namespace

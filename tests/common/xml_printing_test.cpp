/*
 * Checks EncodeXmlText and the two layouts of PrintXmlDocument: to a string with a given indent
 * and line break, and onto a FILE*. The encoder is fed texts with blanks in various places, and
 * the expected output turns into references exactly the blanks shown in each case. Both layouts
 * are reparsed and printed again to show that no blank is lost or merged. They are also compared
 * byte for byte with TinyXML's own printers on a document with no such blanks. Captured turns any
 * printing onto a stdio stream into a std::string so that all of these comparisons can be made.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <tinyxml.h>

#include "common/XmlPrinting.h"

using lingua::EncodeXmlText;
using lingua::PrintXmlDocument;

namespace {

// Runs `print` against a POSIX open_memstream stream, whose buffer and size are only final after
// fclose, so the string is built after closing and the buffer freed; when the stream cannot be
// opened an empty string is returned.
std::string Captured(const std::function<void(std::FILE*)>& print)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    if (!stream)
        return {};
    print(stream);
    std::fclose(stream);
    // `size` excludes the terminating null that open_memstream keeps after the data, so the string
    // holds exactly the bytes printed.
    std::string out(buffer, size);
    std::free(buffer);
    return out;
}

std::string FilePrint(TiXmlDocument& document)
{
    // The FILE* layout of PrintXmlDocument, compared in the tests with TinyXML's own Print(FILE*)
    // and reparsed for the round trip.
    return Captured([&](std::FILE* stream) { PrintXmlDocument(document, stream, true); });
}

std::string TinyXmlFilePrint(const TiXmlDocument& document)
{
    return Captured([&](std::FILE* stream) { document.Print(stream); });
}

std::string TinyXmlPrinterPrint(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    // Four-space indent and "\n" line break match the arguments passed to the string layout of
    // PrintXmlDocument, so the two outputs can be compared byte for byte.
    printer.SetIndent("    ");
    printer.SetLineBreak("\n");
    document.Accept(&printer);
    return printer.Str();
}

TEST(XmlPrinting, BlanksThatReadingWouldDropOrMergeBecomeReferences)
{
    struct Case {
        std::string text;
        bool utf8;
        std::string printed;
    };
    // A single inner space stays as it is while leading, trailing and doubled blanks and a tab or
    // newline become references, e.g. " Open" prints as "&#x20;Open" but "two words" is unchanged;
    // `utf8` decides whether bytes above 0x7F are read as multi-byte characters.
    const Case cases[] = {
        {"Open", true, "Open"},
        {"two words", true, "two words"},
        {" Open", true, "&#x20;Open"},
        {"Open ", true, "Open&#x20;"},
        {"  Nom  double  ", true, "&#x20;&#x20;Nom&#x20;&#x20;double&#x20;&#x20;"},
        {"a \tb", true, "a &#x09;b"},
        {"a\n b", true, "a&#x0A; b"},
        {"x & y", true, "x &amp; y"},
        {" ", true, "&#x20;"},
        {"caf\xC3\xA9 ", true, "caf\xC3\xA9&#x20;"},
        // Read byte by byte (Latin-1), the last blank is a blank.
        {"caf\xE9 ", false, "caf\xE9&#x20;"},
        // Read as UTF-8, a lead byte takes the blanks after it into its
        // character, and they come back so.
        {"\xEC  ", true, "\xEC  "},
        {"\xEC   x ", true, "\xEC   x&#x20;"},
    };
    // The streamed text names the failing case in the message.
    for (const Case& c : cases)
        EXPECT_EQ(EncodeXmlText(c.text, c.utf8), c.printed) << c.text;
}

// Every text reads back as it was, from both layouts, whatever its blanks
// and wherever it stands (alone in its element, beside elements, CDATA).
TEST(XmlPrinting, BothLayoutsReadBackToTheSameTree)
{
    // Blanks written as &#32; so the parser keeps them, beside an attribute with blanks, mixed
    // content in M, and a CDATA section with its own blanks.
    const char* const source =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- c -->\n"
        "<R a=\" v \">\n"
        "  <S><EN>&#32;Open</EN><DE>Auf&#32;&#32;machen&#32;</DE></S>\n"
        "  <M>&#32;lead<B/>mid&#32;&#32;<B>x</B>&#32;tail&#32;</M>\n"
        "  <C><![CDATA[  raw  ]]></C>\n"
        "  <P>plain text</P>\n"
        "</R>\n";
    TiXmlDocument original;
    original.Parse(source);
    ASSERT_FALSE(original.Error()) << original.ErrorDesc();
    // The string layout of the original is the reference for every reprint; the find checks that
    // the leading blank of EN comes out as a reference and not as a bare space.
    const std::string expected = PrintXmlDocument(original, "    ", "\n");
    EXPECT_NE(expected.find("<EN>&#x20;Open</EN>"), std::string::npos) << expected;

    // Each layout's output is parsed again and printed in the string layout; equality with
    // `expected` means the reading kept every blank the first print encoded.
    for (const std::string& printed : {expected, FilePrint(original)}) {
        TiXmlDocument read;
        read.Parse(printed.c_str());
        ASSERT_FALSE(read.Error()) << printed;
        EXPECT_EQ(PrintXmlDocument(read, "    ", "\n"), expected) << printed;
    }
    // The parser kept the referenced leading blank, which the round trip above relies on.
    const TiXmlElement* english = original.RootElement()->FirstChildElement("S")->FirstChildElement("EN");
    EXPECT_EQ(english->GetText(), std::string(" Open"));
}

// Where no blank needs a reference, both layouts are TinyXML's own to the byte.
TEST(XmlPrinting, TextsWithoutSuchBlanksPrintAsTinyXmlPrintsThem)
{
    // No text here has a leading, trailing or doubled blank, so the encoder has nothing to turn
    // into references and both layouts must equal TinyXML's output.
    TiXmlDocument document;
    document.Parse(
        "<?xml version=\"1.0\" ?><R><!-- c --><S id=\"1\"><EN>a b &amp; c</EN><X/></S>"
        "<M>text<B>x</B>more</M><C><![CDATA[ c ]]></C><?pi x?></R>");
    ASSERT_FALSE(document.Error());
    EXPECT_EQ(PrintXmlDocument(document, "    ", "\n"), TinyXmlPrinterPrint(document));
    const std::string theirs = TinyXmlFilePrint(document);
    EXPECT_EQ(FilePrint(document), theirs);
}

} // namespace

// Files a stray tool could leave in an installation: each must load or be
// refused quickly, never crash the parser or keep it busy for hours.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/CXmlDoc.h"
#include "common/DocumentLoading.h"
#include "common/XmlShape.h"
#include "tests/support/ScratchFolder.h"

using lingua::CXmlDoc;
using namespace std::string_literals;

namespace {

std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    // Reserves piece.size() times times up front; Nested(100000) allocates the 300000 bytes of its
    // opening tags in one step.
    text.reserve(piece.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Elements nested `depth` levels deep, the root included.
std::string Nested(int depth)
{
    // Nested(2) gives "<a><a></a></a>".
    return Repeat("<a>", depth) + Repeat("</a>", depth);
}

std::string ManyAttributes(int count)
{
    std::string text = "<R><S";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"v\"";
    // ManyAttributes(2) gives <R><S a0="v" a1="v"><EN>Open</EN></S></R>; every name differs, so
    // only the count can refuse it.
    return text + "><EN>Open</EN></S></R>";
}

const std::string kMarkupInTexts =
    "<R><S><EN>Open</EN><DE>Offnen <b><i><u><font "
    "c=\"1\"><span>x</span></font></u></i></b></DE></S></R>";

struct HostileFile {
    const char* name;
    std::string bytes;
    // Whether LoadFile, Parse and a loading thread are each expected to accept the bytes.
    bool loads;
};

// The depth and attribute limits are tested at the limit itself, which loads, and one past it,
// which does not.
const std::vector<HostileFile>& HostileFiles()
{
    // Built once; the loading-thread test indexes it again by position, so the order of entries is
    // what ties each path back to its expectation.
    static const std::vector<HostileFile> files = {
        {"nested past the parser's stack", Nested(100000), false},
        {"nested one level past the limit", Nested(lingua::kMaxXmlElementDepth + 1), false},
        {"nested exactly to the limit", Nested(lingua::kMaxXmlElementDepth), true},
        {"deep tags only after a closed root", "<R/>" + Nested(50000), false},
        {"unclosed deep tags", Repeat("<a>", 50000), false},
        {"100,000 attributes on one element", ManyAttributes(100000), false},
        {"many attributes within the cap", ManyAttributes(lingua::kMaxXmlAttributesPerElement), true},
        {"markup nested inside a text", kMarkupInTexts, true},
        {"deep tags inside a comment", "<R><!--" + Nested(5000) + "--><S><EN>x</EN></S></R>", true},
        {"deep tags inside CDATA", "<R><S><EN><![CDATA[" + Repeat("<a>", 5000) + "]]></EN></S></R>", true},
        {"deep tags inside attribute values", "<R><S t=\"" + Repeat("<a>", 5000) + "\"><EN>x</EN></S></R>", true},
        {"many empty elements side by side", "<R>" + Repeat("<a/><b x='/>'/>", 20000) + "</R>", true},
        // The parser would step over the end of these texts and read on.
        {"ends inside a character, markup after a zero byte", "\xEF\xBB\xBF<R><S><EN>Caf\xC3\0</EN></S></R>"s, false},
        {"ends inside a two-byte character", "\xEF\xBB\xBF<R><S><EN>Caf\xC3", false},
        {"ends inside a three-byte character", "<?xml version=\"1.0\"?><R><S><EN>Stor\xE5\x32", false},
        {"ends inside a four-byte character", "\xEF\xBB\xBF<R><S><EN>x\xF0\x9F\x98", false},
        {"ends in a cut byte-order mark", "<R><S><EN>x</EN></S>\xEF\xBB", false},
        {"ends in whole characters", "\xEF\xBB\xBF<R><S><EN>Caf\xC3\xA9 \xF0\x9F\x98\x80</EN></S></R>\xE2\x80\x8B",
         true},
    };
    return files;
}

TEST(HostileFiles, AreRefusedBeforeParsingOrLoadNormally)
{
    for (const HostileFile& file : HostileFiles()) {
        ScratchFolder folder;
        // A fresh folder per file, so every case is read from the same name.
        const std::string path = folder.Write("strings.xml", file.bytes);
        CXmlDoc fromFile;
        EXPECT_EQ(fromFile.LoadFile(path), file.loads) << file.name;
        // A parse error is recorded exactly when loading fails.
        EXPECT_EQ(fromFile.ParseError().empty(), file.loads) << file.name << ": " << fromFile.ParseError();
        CXmlDoc fromText;
        // Parsing the bytes as text must agree with loading them from a file.
        EXPECT_EQ(fromText.Parse(file.bytes), file.loads) << file.name;
    }
}

// The loading threads parse too; a refused file is one that did not load.
TEST(HostileFiles, LoadingThreadsPassThemOver)
{
    ScratchFolder folder;
    std::vector<std::string> paths;
    // The name is the entry's index, since paths.size() is read before the push: 0.xml, 1.xml and
    // so on.
    for (const HostileFile& file : HostileFiles())
        paths.push_back(folder.Write(std::to_string(paths.size()) + ".xml", file.bytes));
    // loaded[i] also stays false if the callback never ran for index i.
    std::vector<bool> loaded(paths.size(), false);
    // Two threads, so parsing runs alongside other parsing.
    lingua::LoadDocumentsInOrder(
        paths, [&](std::size_t index, std::unique_ptr<CXmlDoc> document) { loaded[index] = document != nullptr; }, 2);
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(loaded[i], HostileFiles()[i].loads) << HostileFiles()[i].name;
}

TEST(HostileFiles, MarkupInsideATextKeepsItsTree)
{
    CXmlDoc document;
    ASSERT_TRUE(document.Parse(kMarkupInTexts));
    // TiXmlHandle yields null if any step is missing, so a lost level fails the assertion below
    // instead of dereferencing null.
    const TiXmlElement* span = TiXmlHandle(document.RootElement())
                                   .FirstChild("S")
                                   .FirstChild("DE")
                                   .FirstChild("b")
                                   .FirstChild("i")
                                   .FirstChild("u")
                                   .FirstChild("font")
                                   .FirstChild("span")
                                   .ToElement();
    ASSERT_NE(span, nullptr);
    // The innermost element keeps its own text.
    EXPECT_STREQ(span->GetText(), "x");
}

} // namespace

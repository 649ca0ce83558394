/*
 * Checks the exchange writers and readers. Units collected from the fixture catalogue are written
 * as XLIFF 1.2, XLIFF 2.0 or PO and read back with ReadExchangeFile, which must return the same
 * ids, sources and targets in order, with rising line numbers. Separate tests cover what each
 * writer leaves out and reports in leftOut, that only translated units go out approved, that
 * obsolete PO messages are not read, that an unwritable path gives an error text, and that a
 * translation msgfmt would refuse is written fuzzy and read back held.
 */
#include <gtest/gtest.h>

#include "editor/exchange/ExchangeDocument.h"
#include "editor/exchange/PoWriter.h"
#include "editor/exchange/XliffWriter.h"
#include "tests/editor/exchange/ExchangeFixture.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::exchange;
using exchange_test::ExchangeCatalogue;

namespace {

// PO goes through WritePoExport; both XLIFF versions go through WriteXliffFile, which is told the
// version. The language is fixed to JPN here.
ExportResult Write(ExchangeFormat format, const std::vector<ExchangeUnit>& units, const std::string& path)
{
    return format == ExchangeFormat::Po ? WritePoExport(units, "JPN", path)
                                        : WriteXliffFile(units, "JPN", format, path);
}

// Combines the fixture's catalogue, built in SetUp, with a format parameter, so each format runs
// against the same units.
class ExchangeFiles : public ExchangeCatalogue, public ::testing::WithParamInterface<ExchangeFormat> {};

} // namespace

// Every text comes back byte for byte: blanks at the ends, tabs, CR LF,
// markup characters, quotes; a unit without translation comes back without.
TEST_P(ExchangeFiles, WhatIsWrittenReadsBackUnitForUnit)
{
    ScratchFolder folder;
    const std::string path = folder.Path() + "out";
    const std::vector<ExchangeUnit> units = CollectUnits(catalogue, "JPN", {});
    const ExportResult result = Write(GetParam(), units, path);
    ASSERT_TRUE(result.written) << result.error;
    // No fixture text is one a writer leaves out, so the written count must equal the collected
    // count.
    EXPECT_EQ(result.unitCount, static_cast<int>(units.size()));

    ExchangeDocument document;
    std::vector<ExchangeProblem> problems;
    ASSERT_TRUE(ReadExchangeFile(path, document, problems)) << (problems.empty() ? "" : problems[0].reason);
    EXPECT_EQ(document.format, GetParam());
    EXPECT_EQ(document.language, "JPN");
    ASSERT_EQ(document.units.size(), units.size());
    // Starting from 0 means the first unit must report a line above 0, and each later unit a
    // strictly higher line than the one before.
    int previousLine = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(document.units[i].id, units[i].id);
        EXPECT_EQ(document.units[i].source, units[i].english);
        EXPECT_EQ(document.units[i].target, units[i].translation) << units[i].id;
        EXPECT_GT(document.units[i].line, previousLine);
        previousLine = document.units[i].line;
    }
    const std::string bytes = ReadBytes(path);
    // The notes travel with the unit.
    EXPECT_NE(bytes.find("lang/b.xml#B1"), std::string::npos);
    if (GetParam() == ExchangeFormat::Po)
        EXPECT_NE(bytes.find("#: lang/a.xml:2 lang/a.xml:5 lang/b.xml:2"), std::string::npos) << bytes;
    else
        EXPECT_NE(bytes.find(GetParam() == ExchangeFormat::Xliff12 ? kXliff12Namespace : kXliff20Namespace),
                  std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Formats, ExchangeFiles,
                         ::testing::Values(ExchangeFormat::Xliff12, ExchangeFormat::Xliff20, ExchangeFormat::Po));

// Three units: one plain, one whose English holds a control character, and one whose translation
// holds a lone byte.
TEST(ExchangeWriters, AUnitXmlCannotCarryIsLeftOutAndNamed)
{
    ExchangeUnit good;
    good.id = "a.xml#S1";
    good.english = "Fine";
    good.places.push_back({"a.xml", "S1", 1, 2});
    ExchangeUnit control = good;
    control.id = "a.xml#S2";
    control.english = std::string("Bell\x07");
    ExchangeUnit broken = good;
    broken.id = "a.xml#S3";
    broken.translation = std::string("\xC3");
    ExportResult result;
    // XLIFF takes neither of the two odd units, so only the plain one is counted and "Bell" never
    // appears in the output.
    const std::string xml = XliffContent({good, control, broken}, "JPN", ExchangeFormat::Xliff12, result);
    EXPECT_EQ(result.unitCount, 1);
    EXPECT_EQ(result.leftOut.size(), 2u);
    EXPECT_EQ(xml.find("Bell"), std::string::npos);

    // PO carries a control character, not a byte that is no UTF-8.
    ScratchFolder folder;
    // The same three units through PO: two are written, and only the unit with the lone byte is
    // left out.
    const ExportResult po = WritePoExport({good, control, broken}, "JPN", folder.Path() + "x.po");
    ASSERT_TRUE(po.written) << po.error;
    EXPECT_EQ(po.unitCount, 2);
    ASSERT_EQ(po.leftOut.size(), 1u);
    // rfind with start 0 is a prefix test, so the leftOut entry must begin with the unit's id.
    EXPECT_EQ(po.leftOut[0].rfind("a.xml#S3", 0), 0u);
}

// A unit without a translation is a draft for the translator: it must not
// come approved (tools would skip it) nor say it is translated.
TEST(ExchangeWriters, OnlyATranslatedUnitGoesOutApproved)
{
    ExchangeUnit done;
    done.id = "a.xml#S1";
    done.english = "Fine";
    done.translation = std::string("良い");
    done.places.push_back({"a.xml", "S1", 1, 2});
    ExchangeUnit open = done;
    open.id = "a.xml#S2";
    open.english = "Open";
    open.translation.reset();
    ExportResult result;
    const std::string xml12 = XliffContent({done, open}, "JPN", ExchangeFormat::Xliff12, result);
    // The slice runs from the first id up to the second id, so it relies on the units being
    // written in the order given.
    const std::string unit1 = xml12.substr(xml12.find("a.xml#S1"), xml12.find("a.xml#S2") - xml12.find("a.xml#S1"));
    const std::string unit2 = xml12.substr(xml12.find("a.xml#S2"));
    EXPECT_NE(unit1.find("approved=\"yes\""), std::string::npos) << xml12;
    EXPECT_EQ(unit2.find("approved"), std::string::npos) << xml12;
    EXPECT_EQ(unit2.find("<target"), std::string::npos) << xml12;
    // XLIFF 2.0 marks the open unit as state initial instead. Like 1.2, it writes no target
    // element for it.
    const std::string xml20 = XliffContent({done, open}, "JPN", ExchangeFormat::Xliff20, result);
    const std::string open20 = xml20.substr(xml20.find("a.xml#S2"));
    EXPECT_NE(open20.find("state=\"initial\""), std::string::npos) << xml20;
    EXPECT_EQ(open20.find("<target"), std::string::npos) << xml20;
}

// An obsolete message (#~) is what a tool kept of a string that is gone:
// it is never imported, whatever it holds.
TEST(ExchangeReaders, AnObsoletePoMessageIsNotRead)
{
    ScratchFolder folder;
    // The empty msgid is the header. The "#~" lines form the obsolete message, so only the "Open"
    // message counts as a unit.
    const std::string path = folder.Write("in.po",
                                          "msgid \"\"\nmsgstr \"\"\n\"Language: JPN\\n\"\n"
                                          "\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                          "msgctxt \"lang/a.xml#S1\"\nmsgid \"Open\"\nmsgstr \"開く\"\n\n"
                                          "#~ msgctxt \"lang/a.xml#S2\"\n#~ msgid \"Close\"\n#~ msgstr \"閉\"\n");
    ExchangeDocument document;
    std::vector<ExchangeProblem> problems;
    ASSERT_TRUE(ReadExchangeFile(path, document, problems)) << (problems.empty() ? "" : problems[0].reason);
    ASSERT_EQ(document.units.size(), 1u);
    EXPECT_EQ(document.units[0].source, "Open");
}

TEST(ExchangeWriters, AFileThatCannotBeWrittenSaysWhy)
{
    ExchangeUnit unit;
    unit.id = "a.xml#S1";
    unit.english = "Fine";
    unit.places.push_back({"a.xml", "S1", 1, 2});
    // Each format gets a path inside a folder that does not exist. The write must fail, and the
    // result must carry a non-empty error text.
    for (ExchangeFormat format : {ExchangeFormat::Xliff20, ExchangeFormat::Po}) {
        const ExportResult result = Write(format, {unit}, "/nonexistent-folder/out");
        EXPECT_FALSE(result.written);
        EXPECT_FALSE(result.error.empty());
    }
}

// msgfmt takes no translation whose line breaks at the ends differ from the
// English: it goes out fuzzy, and reads back held, as msgfmt holds it.
TEST(ExchangeWriters, ATranslationMsgfmtWouldRefuseGoesOutFuzzy)
{
    ExchangeUnit unit;
    unit.id = "a.xml#S1";
    // The English ends with a line break and the translation does not: this is the case the
    // comment above says msgfmt refuses.
    unit.english = "Two lines\n";
    unit.translation = "Zwei Zeilen";
    unit.places.push_back({"a.xml", "S1", 1, 2});
    ScratchFolder folder;
    const std::string path = folder.Path() + "x.po";
    ASSERT_TRUE(WritePoExport({unit}, "DE", path).written);
    EXPECT_NE(ReadBytes(path).find("#, fuzzy"), std::string::npos);
    ExchangeDocument document;
    std::vector<ExchangeProblem> problems;
    ASSERT_TRUE(ReadExchangeFile(path, document, problems));
    ASSERT_EQ(document.units.size(), 1u);
    // The reader keeps the unit but gives a held reason instead of taking the translation.
    EXPECT_EQ(document.units[0].held, "the file marks it fuzzy, not translated");
}

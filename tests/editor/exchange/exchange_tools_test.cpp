// Files LinguaDesk writes, read by tools no one here wrote (gettext's msgfmt,
// the Translate Toolkit's converters), and what those tools write read back.

#include <gtest/gtest.h>

#include "editor/exchange/ExchangeImport.h"
#include "editor/exchange/PoWriter.h"
#include "editor/exchange/XliffWriter.h"
#include "tests/editor/exchange/ExchangeFixture.h"
#include "tests/support/ChildRun.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::exchange;
using exchange_test::ExchangeCatalogue;
using lingua::editor::catalogue::kAllCheckKinds;

namespace {

ChildResult Tool(const std::string& name, const std::vector<std::string>& arguments, const ScratchFolder& folder)
{
    return RunChild("/usr/bin/" + name, arguments, {}, {}, folder.Root());
}

// Replaces the one occurrence of `from`.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from;
    text.replace(at, from.size(), to);
}

std::vector<std::pair<std::string, std::string>> Pending(const lingua::editor::catalogue::CTextCatalogue& catalogue)
{
    std::vector<std::pair<std::string, std::string>> edits;
    for (const auto& edit : catalogue.PendingEdits())
        edits.emplace_back(edit.english, edit.newText);
    return edits;
}

} // namespace

TEST_F(ExchangeCatalogue, MsgfmtChecksTheExportedPo)
{
    ScratchFolder folder;
    const std::string path = folder.Path() + "JPN.po";
    ASSERT_TRUE(WritePoExport(CollectUnits(catalogue, "JPN", {}), "JPN", path).written);
    const ChildResult run = Tool("msgfmt", {"--check", "-o", "/dev/null", path}, folder);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Every header field is there: msgfmt warns of none.
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
    const std::string po = ReadBytes(path);
    EXPECT_NE(po.find("\"Language: JPN\\n\""), std::string::npos) << po;
    EXPECT_NE(po.find("\"Plural-Forms: \\n\""), std::string::npos) << po;
}

// PO out, XLIFF made of it by po2xliff, two texts changed there, back in:
// exactly those two become pending edits.
TEST_F(ExchangeCatalogue, RoundTripThroughPo2xliff)
{
    ScratchFolder folder;
    const std::string po = folder.Path() + "JPN.po";
    ASSERT_TRUE(WritePoExport(CollectUnits(catalogue, "JPN", {}), "JPN", po).written);
    const std::string xlf = folder.Path() + "JPN.xlf";
    const ChildResult run = Tool("po2xliff", {"--progress=none", po, xlf}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::string xml = ReadBytes(xlf);
    ReplaceOnce(xml, "<target state=\"translated\">終了</target>", "<target state=\"translated\">終わり</target>");
    const std::string closeSource = "<source>Close</source>";
    const std::size_t close = xml.find(closeSource);
    ASSERT_NE(close, std::string::npos);
    const std::size_t emptyTarget = xml.find("<target", close);
    const std::size_t targetEnd = xml.find('>', emptyTarget);
    ASSERT_NE(targetEnd, std::string::npos);
    // An empty target may be written <target/> or <target></target>.
    const bool selfClosing = xml[targetEnd - 1] == '/';
    xml.replace(emptyTarget, targetEnd + 1 - emptyTarget + (selfClosing ? 0 : std::string("</target>").size()),
                "<target>閉じる</target>");
    folder.Write("JPN.xlf", xml);

    const ImportPreview preview = PreviewImportFile(catalogue, xlf, kAllCheckKinds);
    ASSERT_FALSE(preview.Refused()) << ProblemText(preview.problems[0]);
    EXPECT_EQ(preview.Count(ImportStatus::NotFound), 0);
    EXPECT_EQ(AcceptImport(catalogue, preview), 2);
    EXPECT_EQ(Pending(catalogue),
              (std::vector<std::pair<std::string, std::string>>{{"Close", "閉じる"}, {"Quit", "終わり"}}));
}

// XLIFF 1.2 out, PO made of it by xliff2po, a text changed there, back in.
TEST_F(ExchangeCatalogue, RoundTripThroughXliff2po)
{
    ScratchFolder folder;
    const std::string xlf = folder.Path() + "JPN.xlf";
    ASSERT_TRUE(WriteXliffFile(CollectUnits(catalogue, "JPN", {}), "JPN", ExchangeFormat::Xliff12, xlf).written);
    const std::string po = folder.Path() + "JPN.po";
    const ChildResult run = Tool("xliff2po", {"--progress=none", xlf, po}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::string text = ReadBytes(po);
    ReplaceOnce(text, "msgstr \"%d 個保存\"", "msgstr \"%d 個のファイルを保存\"");
    folder.Write("JPN.po", text);
    // The toolkit's PO is one msgfmt takes.
    const ChildResult check = Tool("msgfmt", {"--check", "-o", "/dev/null", po}, folder);
    EXPECT_EQ(check.exitCode, 0) << check.err;

    const ImportPreview preview = PreviewImportFile(catalogue, po, kAllCheckKinds);
    ASSERT_FALSE(preview.Refused()) << ProblemText(preview.problems[0]);
    EXPECT_EQ(preview.Count(ImportStatus::NotFound), 0);
    EXPECT_EQ(AcceptImport(catalogue, preview), 1);
    EXPECT_EQ(Pending(catalogue),
              (std::vector<std::pair<std::string, std::string>>{{"Save %d files", "%d 個のファイルを保存"}}));
}

// An English text with printf arguments goes out "c-format", so msgfmt -c in
// the translator's tool catches a lost %d; a translation that already
// differs goes out fuzzy, which msgfmt leaves alone.
TEST(ExchangeTools, PrintfEnglishGoesOutCFormatForMsgfmtToCheck)
{
    const struct {
        const char* english;
        const char* translation;
        bool cFormat;
        bool fuzzy;
    } cases[] = {
        {"Save %d files", "%d Dateien speichern", true, false},
        {"Save %d files", "Dateien speichern", true, true},
        {"%1$s of %2$d", "%2$d von %1$s", true, false},
        {"100% done", "100 % fertig", false, false},
        {"Plain", "Schlicht", false, false},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        ExchangeUnit unit;
        unit.id = "a.xml#S1";
        unit.english = c.english;
        unit.translation = c.translation;
        unit.places.push_back({"a.xml", "S1", 1, 2});
        const std::string path = folder.Path() + "x.po";
        ASSERT_TRUE(WritePoExport({unit}, "de_DE", path).written);
        std::string po = ReadBytes(path);
        const std::size_t message = po.find("msgctxt");
        EXPECT_EQ(po.find("c-format") < message, c.cFormat) << c.english << "\n" << po;
        EXPECT_EQ(po.find("fuzzy") < message, c.fuzzy) << c.english << "\n" << po;
        const ChildResult checked = Tool("msgfmt", {"--check", "-o", "/dev/null", path}, folder);
        EXPECT_EQ(checked.exitCode, 0) << c.english << ": " << checked.err;
        if (c.fuzzy) {
            // Taken as it is, the translation is what msgfmt -c refuses.
            ReplaceOnce(po, "#, fuzzy, c-format", "#, c-format");
            folder.Write("x.po", po);
            EXPECT_NE(Tool("msgfmt", {"--check", "-o", "/dev/null", path}, folder).exitCode, 0) << c.english;
        }
    }
}

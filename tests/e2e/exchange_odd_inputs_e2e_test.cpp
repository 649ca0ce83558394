// End to end: files shaped as other tools shape them are imported, the
// accepted edits travel in a package through a real LinguaPatch run, and the
// application reads the texts the file meant, never a text it held back.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/exchange/ExchangeImport.h"
#include "editor/output/ReviserPackageWriter.h"
#include "editor/output/RevisionDocument.h"
#include "tests/support/ChildRun.h"
#include "tests/support/InstallationFiles.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::exchange;

namespace {

// The built reviser program that the packages of this test are made from.
const std::string kPatchProgram = std::string(LINGUA_BIN_DIR) + "/LinguaPatch";

// Each S holds EN and sometimes DE; &#10;, &#9; and &#13;&#10; give S5, S7 and S10 a line break, a
// tab and a CR LF, so imported texts with these characters have an English to match.
const char* const kLanguageFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Strings>\n"
    "<S1><EN>Open</EN><DE>Öffnen</DE></S1>\n"
    "<S2><EN>Close</EN><DE>Schließen</DE></S2>\n"
    "<S3><EN>Save</EN></S3>\n"
    "<S4><EN>Print</EN></S4>\n"
    "<S5><EN>Line A&#10;Line B</EN></S5>\n"
    "<S6><EN>One. Two.</EN><DE>Eins. Zwei.</DE></S6>\n"
    "<S7><EN>Name:&#9;Value</EN><DE>Name:&#9;Wert</DE></S7>\n"
    "<S8><EN>Party</EN></S8>\n"
    "<S9><EN>Help</EN><DE>Hilfe</DE></S9>\n"
    "<S10><EN>First&#13;&#10;Second</EN></S10>\n"
    "<S11><EN>%s files</EN></S11>\n"
    "<S12><EN>Undo</EN></S12>\n"
    "<S13><EN>Redo</EN></S13>\n"
    "</Strings>\n";

// Wraps units in an XLIFF 1.2 document whose target language is DE, the language the catalogue
// loads.
std::string Xliff12(const std::string& units)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<xliff version=\"1.2\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\">\n"
           "<file original=\"x\" source-language=\"en\" target-language=\"DE\" datatype=\"plaintext\"><body>\n" +
           units + "</body></file></xliff>\n";
}

// Same for XLIFF 2.0, where the target language is the trgLang attribute on the root.
std::string Xliff20(const std::string& units)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<xliff version=\"2.0\" xmlns=\"urn:oasis:names:tc:xliff:document:2.0\" srcLang=\"en\" trgLang=\"DE\">\n"
           "<file id=\"f1\">\n" +
           units + "</file></xliff>\n";
}

// A PO header: the empty msgid whose msgstr carries the Language, charset and Plural-Forms lines,
// then a blank line before the messages.
std::string Po(const std::string& messages)
{
    return "msgid \"\"\nmsgstr \"\"\n\"Language: DE\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
           "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n" +
           messages;
}

// One scenario. Every string the row does not name in `reads` must keep its text from before the
// import. A chooseLine of 0 means no choice is made.
struct Row {
    const char* what;
    std::string file;
    std::map<std::string, std::string> reads; // string id -> DE text afterwards; "-": none
    std::string remark;                       // part of a held or conflicting unit's reason
    int chooseLine = 0;                       // the translator chooses the unit on this line
};

const Row kRows[] = {
    {"1.2 needs-translation holding the English is not applied over the German",
     Xliff12("<trans-unit id=\"a\"><source>Open</source><target state=\"needs-translation\">Open</target>"
             "</trans-unit>\n"),
     {{"S1", "Öffnen"}},
     "marks it needs-translation"},
    {"1.2 needs-review-translation does not go in as final",
     Xliff12("<trans-unit id=\"a\"><source>Close</source>"
             "<target state=\"needs-review-translation\">Zumachen</target></trans-unit>\n"),
     {{"S2", "Schließen"}},
     "needs-review-translation"},
    {"1.2 new with the English is no translation",
     Xliff12("<trans-unit id=\"a\"><source>Save</source><target state=\"new\">Save</target></trans-unit>\n"),
     {{"S3", "-"}},
     "marks it new"},
    {"1.2 without a state, signed-off and final are translations",
     Xliff12("<trans-unit id=\"a\"><source>Print</source><target>Drucken</target></trans-unit>\n"
             "<trans-unit id=\"b\"><source>Save</source><target state=\"signed-off\">Speichern</target>"
             "</trans-unit>\n"
             "<trans-unit id=\"c\"><source>Undo</source><target state=\"final\">Rückgängig</target></trans-unit>\n"),
     {{"S4", "Drucken"}, {"S3", "Speichern"}, {"S12", "Rückgängig"}},
     ""},
    {"2.0 initial is not imported, translated is",
     Xliff20("<unit id=\"u1\"><segment state=\"initial\"><source>Print</source><target>Drucken</target></segment>"
             "</unit>\n<unit id=\"u2\"><segment state=\"translated\"><source>Save</source>"
             "<target>Speichern</target></segment></unit>\n"),
     {{"S4", "-"}, {"S3", "Speichern"}},
     "segment 1 initial"},
    {"2.0 segments and the ignorable line break between them join in order",
     Xliff20("<unit id=\"u1\"><segment state=\"translated\"><source>Line A</source><target>Zeile A</target>"
             "</segment><ignorable><source>\n</source></ignorable><segment state=\"final\"><source>Line B</source>"
             "<target>Zeile B</target></segment></unit>\n"),
     {{"S5", "Zeile A\nZeile B"}},
     ""},
    {"2.0 a unit with an untranslated segment is not imported over the whole text",
     Xliff20("<unit id=\"u1\"><segment state=\"translated\"><source>One.</source><target>Uno.</target></segment>"
             "<ignorable><source> </source></ignorable><segment><source>Two.</source></segment></unit>\n"),
     {{"S6", "Eins. Zwei."}},
     "segment 2 has no translation"},
    {"1.2 an <x/> standing for a tab is refused, never dropped",
     Xliff12("<trans-unit id=\"a\"><source>Name:<x id=\"1\" ctype=\"x-tab\"/>Value</source>"
             "<target>Name:<x id=\"1\" ctype=\"x-tab\"/>Wertung</target></trans-unit>\n"),
     {{"S7", "Name:\tWert"}},
     "<x id=\"1\"/> (x-tab) stands for text the file does not carry"},
    {"2.0 <cp/> is the character it names",
     Xliff20("<unit id=\"u1\"><segment state=\"translated\"><source>Party</source>"
             "<target>Feier <cp hex=\"01F389\"/></target></segment></unit>\n"),
     {{"S8", "Feier \xF0\x9F\x8E\x89"}},
     ""},
    {"2.0 a placeholder code is the text its data holds",
     Xliff20("<unit id=\"u1\"><originalData><data id=\"d1\">%s</data></originalData>"
             "<segment state=\"translated\"><source><ph id=\"1\" dataRef=\"d1\"/> files</source>"
             "<target><ph id=\"1\" dataRef=\"d1\"/> Dateien</target></segment></unit>\n"),
     {{"S11", "%s Dateien"}},
     ""},
    {"two translations of one English are a conflict: neither goes in",
     Xliff12("<trans-unit id=\"a\"><source>Help</source><target>Hilfe!</target></trans-unit>\n"
             "<trans-unit id=\"b\"><source>Help</source><target>Unterstützung</target></trans-unit>\n"),
     {{"S9", "Hilfe"}},
     "translates this English 2 times"},
    {"the translator's choice among conflicting translations goes in",
     Xliff12("<trans-unit id=\"a\"><source>Help</source><target>Hilfe!</target></trans-unit>\n"
             "<trans-unit id=\"b\"><source>Help</source><target>Unterstützung</target></trans-unit>\n"),
     {{"S9", "Unterstützung"}},
     "",
     5},
    {"raw CR LF, made LF by the parser, finds its English and keeps its line ends",
     Xliff12("<trans-unit id=\"a\"><source>First\r\nSecond</source><target>Erste\r\nZweite</target>"
             "</trans-unit>\n"),
     {{"S10", "Erste\r\nZweite"}},
     ""},
    {"PO: a fuzzy translation is held, a plural entry named, the others go in",
     Po("#, fuzzy\nmsgid \"Undo\"\nmsgstr \"Rückgängig\"\n\n"
        "msgid \"Redo\"\nmsgstr \"Wiederholen\"\n\n"
        "msgid \"%d file\"\nmsgid_plural \"%d files\"\nmsgstr[0] \"%d Datei\"\nmsgstr[1] \"%d Dateien\"\n"),
     {{"S12", "-"}, {"S13", "Wiederholen"}},
     "plural forms"},
};

// The DE text of every string as the application reads it: TinyXML with its defaults.
std::map<std::string, std::string> ApplicationReads(const std::string& path)
{
    // A missing file or root gives an empty map. Each child of the root is keyed by its element
    // name; a missing DE gives "-" and an empty DE gives "".
    std::map<std::string, std::string> texts;
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str()) || !document.RootElement())
        return texts;
    for (const TiXmlElement* s = document.RootElement()->FirstChildElement(); s; s = s->NextSiblingElement()) {
        const TiXmlElement* text = s->FirstChildElement("DE");
        texts[s->ValueStr()] = !text ? "-" : text->GetText() ? text->GetText() : "";
    }
    return texts;
}

TEST(ExchangeOddInputsEndToEnd, TheApplicationReadsWhatTheFileMeant)
{
    // Each row gets its own scratch folder, installation and catalogue, so no row sees another
    // row's result.
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        ScratchFolder temp;
        const std::string root = temp.Root();
        const std::string file = temp.Write("inst/strings.xml", kLanguageFile);
        temp.Write("registry.reg", installation::RegistryFile({}));
        // desk/ will hold the package next to a folder list naming inst/; the registry file the
        // child is pointed at has no entries.
        temp.Write("desk/VxFolder.ini", installation::FolderList({{"", root + "/inst/"}}));
        // The baseline every string not named by the row must keep.
        const std::map<std::string, std::string> before = ApplicationReads(file);

        lingua::editor::catalogue::CTextCatalogue catalogue;
        auto records = std::make_unique<lingua::LanguageFileRecords>();
        // The catalogue reads the same bytes as the file on disk, so the revisions it records
        // concern the file the package revises.
        ASSERT_TRUE(records->ReadBytes(kLanguageFile));
        catalogue.AddFile(std::move(records), "strings.xml");
        catalogue.LoadLanguage("DE");
        // Every check kind is on; a refused file fails the row, and the message shows its first
        // problem.
        ImportPreview preview =
            PreviewImportFile(catalogue, temp.Write("exchange", row.file), lingua::editor::catalogue::kAllCheckKinds);
        ASSERT_FALSE(preview.Refused()) << ProblemText(preview.problems.front());
        // An empty remark skips this; otherwise some item's reason must contain it, e.g. "marks it
        // new" for the 1.2 row whose target state is new.
        if (!row.remark.empty()) {
            bool named = false;
            for (const ImportItem& item : preview.items)
                named = named || item.reason.find(row.remark) != std::string::npos;
            EXPECT_TRUE(named) << row.remark;
        }
        for (std::size_t i = 0; i < preview.items.size(); ++i) {
            if (row.chooseLine != 0 && preview.items[i].line == row.chooseLine) {
                EXPECT_TRUE(ChooseTranslation(preview, i));
            }
        }

        // The baseline with the row's entries laid over it; "-" means the string must still have
        // no DE element.
        std::map<std::string, std::string> expected = before;
        for (const auto& [id, text] : row.reads)
            expected[id] = text;
        // With nothing accepted, no package is built or run and the file must read as before.
        // Otherwise the revisions are built into a package from the reviser program and run with
        // -silence and no display.
        if (AcceptImport(catalogue, preview) > 0) {
            const std::string package = root + "/desk/LPatch";
            ASSERT_TRUE(lingua::editor::output::WriteReviserPackageFromImageFile(
                package, kPatchProgram, lingua::editor::output::BuildRevisionDocument(catalogue.Revisions()),
                root + "/desk"));
            const ChildResult run = RunChild(package, {"-silence"}, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                                             {{"LINGUA_REGISTRY_FILE", root + "/registry.reg"}}, root);
            EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        }
        // Both paths end here: the file is read as the application reads it, and its raw bytes are
        // printed when any string differs.
        EXPECT_EQ(ApplicationReads(file), expected) << ReadBytes(file);
    }
}

} // namespace

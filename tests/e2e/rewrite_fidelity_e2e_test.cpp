// End to end: edits recorded in LinguaDesk's catalogue travel in a package
// through a real LinguaPatch run into a language file, and the application,
// reading the file with TinyXML's defaults, reads exactly the texts asked
// for, in every string; a file that cannot take them is left and reported.

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/output/ReviserPackageWriter.h"
#include "editor/output/RevisionDocument.h"
#include "tests/support/ChildRun.h"
#include "tests/support/InstallationFiles.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <string>
#include <vector>

using lingua::editor::catalogue::CTextCatalogue;

namespace {

// Path of the built LinguaPatch binary under LINGUA_BIN_DIR. It is handed to the package writer
// along with the revision document, so every row runs the real program.
const std::string kPatchProgram = std::string(LINGUA_BIN_DIR) + "/LinguaPatch";

// One catalogue edit. The language code is loaded before recording. The English key is matched
// against a string's EN text, and the new text replaces that string's text in the loaded language.
struct Edit {
    std::string code;
    std::string english;
    std::string newText;
};

// String id -> language code -> text.
using Texts = std::map<std::string, std::map<std::string, std::string>>;

// The texts as the application reads them: TinyXML with its defaults.
Texts ApplicationReads(const std::string& path)
{
    Texts texts;
    TiXmlDocument document;
    // A file that fails to parse or has no root gives an empty map, so the row's expected reads
    // then fail instead of crashing the test.
    if (!document.LoadFile(path.c_str()) || !document.RootElement())
        return texts;
    // Two levels: each child of the root is a string id, and each of its children is one
    // language's text. The element names become the map keys.
    for (const TiXmlElement* s = document.RootElement()->FirstChildElement(); s; s = s->NextSiblingElement())
        for (const TiXmlElement* text = s->FirstChildElement(); text; text = text->NextSiblingElement())
            texts[s->ValueStr()][text->ValueStr()] = text->GetText() ? text->GetText() : "";
    return texts;
}

// "Totals: ..." of a run or a dry run: the strings changed and the files
// that could not be written.
std::pair<std::string, std::string> Totals(const std::string& out)
{
    // Takes the last "Totals: " so that earlier output cannot be mistaken for the summary.
    const std::size_t line = out.rfind("Totals: ");
    // Without a totals line both parts are empty, so a dry run and a run that both lack one still
    // compare equal.
    if (line == std::string::npos)
        return {};
    const std::string totals = out.substr(line);
    const auto numberBefore = [&](const char* word) {
        const std::size_t at = totals.find(word);
        // A word that is absent, or that sits too near the start to have a number before it, gives
        // an empty string.
        if (at == std::string::npos || at < 2)
            return std::string();
        const std::size_t start = totals.rfind(' ', at - 2) + 1;
        return totals.substr(start, at - 1 - start);
    };
    // The file count tries both the singular and the plural wording and joins them. At most one is
    // expected to match, and neither leaves it empty.
    return {numberBefore(" string"), numberBefore(" file could not") + numberBefore(" files could not")};
}

// One scenario: the starting bytes of strings.xml, the edits recorded, and what must hold after
// the run.
struct Row {
    const char* what;
    std::string file;
    std::vector<Edit> edits;
    Texts reads;           // what the application reads afterwards
    std::string refusal;   // a part of the reason a refused file is reported with; empty: written
    std::string rewritten; // when not empty: the file's exact bytes afterwards
};

// Declaration prefixes, joined by literal concatenation to the file bodies below.
#define DECLARED "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
#define LATIN1 "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"

// In the Latin-1 rows the edits are written as UTF-8 escapes, while the expected reads are single
// bytes, because TinyXML returns the bytes as the file holds them.
const Row kRows[] = {
    {"untouched strings keep their referenced blanks",
     DECLARED "<Strings>\n  <S1><EN>&#32;Open</EN><FR>&#32;Ouvrir&#32;&#32;vite&#32;</FR></S1>\n"
              "  <S2><EN>Close</EN><FR>Fermer</FR></S2>\n</Strings>\n",
     {{"FR", "Close", "Fermer tout"}},
     {{"S1", {{"EN", " Open"}, {"FR", " Ouvrir  vite "}}}, {"S2", {{"EN", "Close"}, {"FR", "Fermer tout"}}}},
     "",
     ""},
    {"a revision that changes nothing keeps them too",
     DECLARED "<Strings>\n  <S1><EN>&#32;Open</EN><FR>Ouvrir&#32;</FR></S1>\n"
              "  <S2><EN>Close</EN><FR>Fermer</FR></S2>\n</Strings>\n",
     {{"FR", "Close", "Fermer"}},
     {{"S1", {{"EN", " Open"}, {"FR", "Ouvrir "}}}, {"S2", {{"EN", "Close"}, {"FR", "Fermer"}}}},
     "",
     ""},
    {"typed blanks at either end and doubled arrive",
     DECLARED "<Strings>\n  <S1><EN>Name</EN></S1>\n</Strings>\n",
     {{"FR", "Name", "  Nom  double  "}},
     {{"S1", {{"EN", "Name"}, {"FR", "  Nom  double  "}}}},
     "",
     ""},
    {"a blank-led English key revises its own string only",
     DECLARED "<Strings>\n  <S1><EN>&#32;Open</EN><FR>Ouvrir</FR></S1>\n"
              "  <S2><EN>Open</EN><FR>Ouvrir</FR></S2>\n</Strings>\n",
     {{"FR", " Open", "Ouvrir le fichier"}, {"EN", " Open", " Open file"}},
     {{"S1", {{"FR", "Ouvrir le fichier"}, {"EN", " Open file"}}}, {"S2", {{"EN", "Open"}, {"FR", "Ouvrir"}}}},
     "",
     ""},
    {"a file this library printed differs only in the revised text",
     "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<Strings>\r\n    <S1>\r\n        <EN>&#x20;Open</EN>\r\n"
     "        <FR>Ouvrir&#x20;&#x20;vite</FR>\r\n    </S1>\r\n    <S2>\r\n        <EN>Close</EN>\r\n"
     "        <FR>Fermer</FR>\r\n    </S2>\r\n</Strings>\r\n",
     {{"FR", "Close", "Fermer tout"}},
     {{"S1", {{"EN", " Open"}, {"FR", "Ouvrir  vite"}}}, {"S2", {{"EN", "Close"}, {"FR", "Fermer tout"}}}},
     "",
     "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<Strings>\r\n    <S1>\r\n        <EN>&#x20;Open</EN>\r\n"
     "        <FR>Ouvrir&#x20;&#x20;vite</FR>\r\n    </S1>\r\n    <S2>\r\n        <EN>Close</EN>\r\n"
     "        <FR>Fermer tout</FR>\r\n    </S2>\r\n</Strings>\r\n"},
    {"a Latin-1 file takes new texts and keys in Latin-1",
     LATIN1 "<Strings>\n  <S1><EN>Size</EN><DE>Gr\xF6\xDF"
            "e</DE></S1>\n  <S2><EN>\xC4ndern</EN><DE>\xC4ndern</DE></S2>\n</Strings>\n",
     {{"DE", "Size",
       "Gr\xC3\xB6\xC3\x9F"
       "e \xC3\xA4ndern"},
      {"DE", "\xC3\x84ndern", "Bearbeiten"},
      // Matching nothing here, a key or a text the set cannot hold does not
      // stop the file.
      {"DE", "Absent", "Preis in \xE2\x82\xAC"},
      {"DE", "\xE2\x82\xAC", "Euro"}},
     {{"S1",
       {{"EN", "Size"},
        {"DE",
         "Gr\xF6\xDF"
         "e \xE4ndern"}}},
      {"S2", {{"EN", "\xC4ndern"}, {"DE", "Bearbeiten"}}}},
     "",
     ""},
    // LinguaDesk holds the file's English as the file holds it.
    {"a Latin-1 file is matched by a key in its own bytes",
     LATIN1 "<Strings>\n  <S1><EN>\xC4ndern</EN><DE>\xC4ndern</DE></S1>\n</Strings>\n",
     {{"DE", "\xC4ndern", "Bearbeiten"}},
     {{"S1", {{"EN", "\xC4ndern"}, {"DE", "Bearbeiten"}}}},
     "",
     ""},
    {"a Latin-1 file that cannot hold a new text is left",
     LATIN1 "<Strings>\n  <S1><EN>Price</EN><DE>Preis</DE></S1>\n</Strings>\n",
     {{"DE", "Price", "Preis in \xE2\x82\xAC"}},
     {{"S1", {{"EN", "Price"}, {"DE", "Preis"}}}},
     "ISO-8859-1",
     ""},
    {"a file without declaration whose references a rewrite would change is left",
     "<Strings>\n  <S1><EN>Open</EN><FR>Ouvrir&#160;!</FR></S1>\n  <S2><EN>Close</EN></S2>\n</Strings>\n",
     {{"FR", "Close", "Fermer"}},
     {{"S1", {{"EN", "Open"}, {"FR", "Ouvrir\xA0!"}}}, {"S2", {{"EN", "Close"}}}},
     "declares no encoding",
     ""},
};

TEST(RewriteFidelityEndToEnd, TheApplicationReadsExactlyTheTextsAskedFor)
{
    // Each row gets its own scratch folder and trace label. An ASSERT failure returns from the
    // whole test and skips the rows after it.
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        ScratchFolder temp;
        const std::string root = temp.Root();
        const std::string file = temp.Write("inst/strings.xml", row.file);
        // An empty registry file, which each run is pointed at through LINGUA_REGISTRY_FILE.
        temp.Write("registry.reg", installation::RegistryFile({}));
        temp.Write("desk/VxFolder.ini", installation::FolderList({{"", root + "/inst/"}}));

        CTextCatalogue catalogue;
        // LoadLanguage comes before each RecordModification, so every edit is recorded under its
        // own language code. One row mixes FR and EN.
        for (const Edit& edit : row.edits) {
            catalogue.LoadLanguage(edit.code);
            catalogue.RecordModification(edit.english, edit.newText);
        }
        const std::string package = root + "/desk/LPatch";
        // The package is built from the catalogue's revisions into the desk folder. Without it no
        // run can follow, hence ASSERT rather than EXPECT.
        ASSERT_TRUE(lingua::editor::output::WriteReviserPackageFromImageFile(
            package, kPatchProgram, lingua::editor::output::BuildRevisionDocument(catalogue.Revisions()),
            root + "/desk"));

        const auto run = [&](const std::vector<std::string>& arguments) {
            return RunChild(package, arguments, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                            {{"LINGUA_REGISTRY_FILE", root + "/registry.reg"}}, root);
        };
        // The dry run must end with 0 and leave the bytes untouched, even for rows whose file is
        // later refused.
        const ChildResult preview = run({"--dry-run"});
        EXPECT_EQ(preview.exitCode, 0) << preview.err;
        EXPECT_EQ(ReadBytes(file), row.file);
        // Only the start is asserted here, because the expected exit code depends on whether the
        // row refuses the file.
        const ChildResult revised = run({"-silence"});
        ASSERT_TRUE(revised.started);

        EXPECT_EQ(ApplicationReads(file), row.reads) << ReadBytes(file);
        // A dry run counts as the run does.
        EXPECT_EQ(Totals(preview.out), Totals(revised.out)) << preview.out << revised.out;
        // A written file must differ from its starting bytes. This holds even for the row whose
        // revision keeps the same text.
        if (row.refusal.empty()) {
            EXPECT_EQ(revised.exitCode, 0) << revised.out << revised.err;
            EXPECT_NE(ReadBytes(file), row.file);
        } else {
            // A refused file ends the run with 1 and keeps its exact bytes.
            EXPECT_EQ(revised.exitCode, 1) << revised.out << revised.err;
            EXPECT_EQ(ReadBytes(file), row.file);
            // The report names the file followed by " (". The reason fragment is then searched
            // from that point, so it must appear after the file name.
            const std::string line = "Could not be written: " + file + " (";
            const std::size_t at = revised.out.find(line);
            ASSERT_NE(at, std::string::npos) << revised.out;
            EXPECT_NE(revised.out.find(row.refusal, at), std::string::npos) << revised.out;
            // The dry run must still announce the single changed string and flag that it cannot be
            // written. Each refused row records exactly one matching edit.
            EXPECT_NE(preview.out.find(file + ": 1 string would change (cannot be written: "), std::string::npos)
                << preview.out;
        }
        // The exact-bytes check runs only where a row gives one: a file laid out as the library
        // prints it must keep its CRLF lines, indentation and hex references.
        if (!row.rewritten.empty()) {
            EXPECT_EQ(ReadBytes(file), row.rewritten);
        }
    }
}

} // namespace

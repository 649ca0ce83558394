// Agreed terms: reading CSV and TBX glossaries (bad rows skipped and named),
// finding terms in the English and the warning when a translation lacks one.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/Glossary.h"
#include "editor/catalogue/GlossaryChoice.h"
#include "editor/catalogue/QualityContext.h"
#include "editor/catalogue/TranslationChecks.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::catalogue;

namespace {

// Lists the English of each kept term in reading order, so the tests can compare which rows
// survived.
std::vector<std::string> EnglishOf(const GlossaryReading& reading)
{
    std::vector<std::string> english;
    for (const GlossaryTerm& term : reading.terms)
        english.push_back(term.english);
    return english;
}

TEST(GlossaryCsv, ReadsGoodRowsAndNamesTheBadOnes)
{
    // Walk through: the header has three codes, and "de" is looked up as "DE". A quoted field
    // keeps its comma, and doubled quotes become one. The four-field row and the row without
    // English are skipped with notes, while the blank line is passed over silently. The quoted
    // field spanning a newline is one term, and the notes count physical lines.
    const GlossaryReading reading = ReadGlossaryCsv(
        "\xEF\xBB\xBF"
        "en,de,JA\r\n"
        "Close,Schließen,閉じる\r\n"
        "\"File, folder\",\"Datei, Ordner\",\r\n"
        "Quote,\"Sag \"\"Hallo\"\"\",引用\n"
        "Too,many,fields,here\n"
        "\n"
        ",Leer,空\n"
        "\"Multi\nline\",Mehr,複数\n"
        "Save,Speichern,保存\n");
    EXPECT_TRUE(reading.error.empty());
    EXPECT_EQ(EnglishOf(reading), (std::vector<std::string>{"Close", "File, folder", "Quote", "Multi\nline", "Save"}));
    EXPECT_EQ(reading.skipped,
              (std::vector<std::string>{"line 5: 4 fields, the header has 3", "line 7: no English term"}));
    EXPECT_EQ(reading.terms[0].renderings.at("DE"), std::vector<std::string>{"Schließen"});
    EXPECT_EQ(reading.terms[1].renderings.count("JA"), 0u); // an empty cell is no rendering
    EXPECT_EQ(reading.terms[2].renderings.at("DE"), std::vector<std::string>{"Sag \"Hallo\""});
}

TEST(GlossaryCsv, UnclosedQuoteEndsTheReading)
{
    // The quote opened on the third line never closes, so that row and everything after it, Save
    // included, are dropped with a single note.
    const GlossaryReading reading = ReadGlossaryCsv("en,fr\nClose,Fermer\n\"Open,Ouvrir\nSave,Enregistrer\n");
    EXPECT_EQ(EnglishOf(reading), std::vector<std::string>{"Close"});
    EXPECT_EQ(reading.skipped, std::vector<std::string>{"line 3: a quote is not closed"});
}

TEST(GlossaryCsv, RefusesAFileWithoutTheHeader)
{
    // None of these texts has a usable header: the first has no en column, the second has only one
    // column, the third has two codes in one field, and the fourth is empty. The error ends the
    // reading.
    EXPECT_FALSE(ReadGlossaryCsv("Close,Fermer\n").error.empty());
    EXPECT_FALSE(ReadGlossaryCsv("en\nClose\n").error.empty());
    EXPECT_FALSE(ReadGlossaryCsv("en,de fr\n").error.empty());
    EXPECT_FALSE(ReadGlossaryCsv("").error.empty());
}

TEST(GlossaryTbx, ReadsTermEntriesOfBothVersions)
{
    // Both shapes are read: termEntry with langSet and tig, and conceptEntry with langSec and
    // termSec. "de-DE" is kept as "DE", several tig terms give several renderings, and the entry
    // with only German is skipped with a note naming the line where its termEntry starts.
    const GlossaryReading reading = ReadGlossaryTbx(R"(<?xml version="1.0" encoding="UTF-8"?>
<martif type="TBX" xml:lang="en"><text><body>
  <termEntry id="1">
    <langSet xml:lang="en"><tig><term>Close</term></tig></langSet>
    <langSet xml:lang="de-DE"><tig><term>Schließen</term></tig><tig><term>Zumachen</term></tig></langSet>
  </termEntry>
  <termEntry id="2">
    <langSet xml:lang="de"><tig><term>Nur Deutsch</term></tig></langSet>
  </termEntry>
  <conceptEntry id="3">
    <langSec xml:lang="en"><termSec><term>Save</term></termSec></langSec>
    <langSec xml:lang="ja"><termSec><term>保存</term></termSec></langSec>
  </conceptEntry>
</body></text></martif>)");
    EXPECT_TRUE(reading.error.empty()) << reading.error;
    EXPECT_EQ(EnglishOf(reading), (std::vector<std::string>{"Close", "Save"}));
    EXPECT_EQ(reading.terms[0].renderings.at("DE"), (std::vector<std::string>{"Schließen", "Zumachen"}));
    EXPECT_EQ(reading.skipped, std::vector<std::string>{"line 7: no English term"});
}

TEST(GlossaryTbx, KeepsTheTermsBeforeBrokenXmlAndRefusesEntities)
{
    // The XML breaks on the second line at an unclosed element. The first entry, complete before
    // the break, is still kept, and the error names the second line.
    const GlossaryReading broken = ReadGlossaryTbx(
        "<martif><body><termEntry><langSet xml:lang='en'><tig><term>Close"
        "</term></tig></langSet><langSet xml:lang='fr'><tig><term>Fermer"
        "</term></tig></langSet></termEntry>\n<termEntry><oops></body>");
    EXPECT_EQ(EnglishOf(broken), std::vector<std::string>{"Close"});
    EXPECT_NE(broken.error.find("line 2"), std::string::npos) << broken.error;
    const GlossaryReading entities =
        ReadGlossaryTbx("<!DOCTYPE martif [<!ENTITY a \"aaaaaaaa\">]><martif><termEntry>&a;</termEntry></martif>");
    EXPECT_FALSE(entities.error.empty());
    EXPECT_TRUE(entities.terms.empty());
}

TEST(GlossaryFile, ByExtensionAndUnreadable)
{
    ScratchFolder folder;
    const std::string csv = folder.Write("terms.csv", "en,de\nClose,Schließen\n");
    // The extension ".TBX" in capitals is still read as TBX.
    const std::string tbx = folder.Write("terms.TBX",
                                         "<martif><termEntry><langSet xml:lang='en'><term>Close</term>"
                                         "</langSet><langSet xml:lang='de'><term>Schließen</term>"
                                         "</langSet></termEntry></martif>");
    EXPECT_EQ(EnglishOf(ReadGlossaryFile(csv)), std::vector<std::string>{"Close"});
    EXPECT_EQ(EnglishOf(ReadGlossaryFile(tbx)), std::vector<std::string>{"Close"});
    EXPECT_FALSE(ReadGlossaryFile(folder.Path() + "missing.csv").error.empty());
}

TEST(GlossaryFile, OnlyARegularFileIsOpened)
{
    ScratchFolder folder;
    const std::string csv = folder.Write("terms.csv", "en,de\nClose,Schließen\n");
    const std::string fifo = folder.Path() + "pipe.csv";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(symlink(csv.c_str(), (folder.Path() + "to-file.csv").c_str()), 0);
    ASSERT_EQ(symlink(fifo.c_str(), (folder.Path() + "to-pipe.csv").c_str()), 0);
    ASSERT_EQ(symlink("gone.csv", (folder.Path() + "dangling.csv").c_str()), 0);
    // A readable file gives one term and no error. The missing flag is set only for paths that
    // name nothing: an absent file, a dangling link and a path below a regular file. A pipe,
    // /dev/zero, a directory and a link to a pipe give an error with the flag clear.
    const struct {
        std::string path;
        bool read;
        bool missing;
    } cases[] = {
        {csv, true, false},
        {folder.Path() + "to-file.csv", true, false},
        {fifo, false, false}, // opening it would wait for a writer
        {folder.Path() + "to-pipe.csv", false, false},
        {"/dev/zero", false, false}, // would never end
        {folder.Root(), false, false},
        {folder.Path() + "missing.csv", false, true},
        {folder.Path() + "dangling.csv", false, true},
        {csv + "/below.csv", false, true},
    };
    for (const auto& c : cases) {
        const GlossaryReading reading = ReadGlossaryFile(c.path);
        EXPECT_EQ(reading.terms.size(), c.read ? 1u : 0u) << c.path;
        EXPECT_EQ(reading.error.empty(), c.read) << c.path << ": " << reading.error;
        EXPECT_EQ(reading.missing, c.missing) << c.path;
    }
}

TEST(GlossaryFile, ChosenFilesAreNamedWhenMissingTheUsualPlacesAreNot)
{
    ScratchFolder folder;
    // The third row has three fields against a two-field header; reading goes on past it, so Close
    // and Save make two terms.
    const std::string bad = folder.Write("bad.csv", "en,de\nClose,Schließen\nOne,two,three\nSave,Speichern\n");
    QualitySettings settings;
    // Each glossary is a path plus whether it was chosen. The usual file that is absent is not
    // reported, while the chosen file that is absent is.
    settings.glossaries = {{folder.Path() + "usual.csv", false}, {bad, true}, {folder.Path() + "chosen.tbx", true}};
    LanguageInfo language;
    language.code = u"DE";
    CTextCatalogue catalogue;
    QualityContext quality;
    const CheckServices services = quality.Prepare(language, settings, catalogue);
    ASSERT_NE(services.glossary, nullptr);
    EXPECT_EQ(services.glossary->Size(), 2u); // read up to the bad row and on
    const std::vector<std::string> expected = {bad + ": line 3: 3 fields, the header has 2 (skipped)",
                                               folder.Path() + "chosen.tbx: the file does not exist"};
    // Each problem is the file's path, a colon and either the reading's note followed by
    // "(skipped)" or the reason the file was not read.
    EXPECT_EQ(quality.TakeGlossaryProblems(), expected);
    quality.Prepare(language, settings, catalogue);
    EXPECT_TRUE(quality.TakeGlossaryProblems().empty()); // told once
    // Dropping what was read makes the next Prepare read the files again and report their problems
    // again.
    quality.ForgetGlossaries();
    quality.Prepare(language, settings, catalogue);
    EXPECT_EQ(quality.TakeGlossaryProblems(), expected); // read again on request
}

// Each of the two places, the installation's and the user's, gives its
// chosen file, else its usual names; the installation's come first, so the
// user's glossary is read last and wins.
TEST(GlossaryChoice, TheChosenFileElseTheUsualNamesOfEachPlace)
{
    // Choices are trimmed, so " /g/mine.csv " becomes "/g/mine.csv" and a blank choice counts as
    // none. The usual names are the .csv file and then the .tbx file in the folder, and an empty
    // folder gives no usual names.
    const struct {
        const char* what;
        std::string installationChoice;
        std::string installationFolder;
        std::string userChoice;
        std::string userFolder;
        std::vector<GlossaryFile> files;
    } cases[] = {
        {"nothing chosen",
         "",
         "/opt/app/",
         "",
         "/home/u/LinguaSuite/",
         {{"/opt/app/LinguaDesk-glossary.csv", false},
          {"/opt/app/LinguaDesk-glossary.tbx", false},
          {"/home/u/LinguaSuite/LinguaDesk-glossary.csv", false},
          {"/home/u/LinguaSuite/LinguaDesk-glossary.tbx", false}}},
        {"both chosen",
         "/g/app.tbx",
         "/opt/app/",
         " /g/mine.csv ",
         "/home/u/LinguaSuite/",
         {{"/g/app.tbx", true}, {"/g/mine.csv", true}}},
        {"a blank choice is none",
         "  ",
         "/opt/app/",
         "",
         "",
         {{"/opt/app/LinguaDesk-glossary.csv", false}, {"/opt/app/LinguaDesk-glossary.tbx", false}}},
        {"no user folder, the user's choice still counts", "", "", "/g/mine.csv", "", {{"/g/mine.csv", true}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseGlossaryFiles(c.installationChoice, c.installationFolder, c.userChoice, c.userFolder), c.files)
            << c.what;
}

class Terms : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Folder has an empty Japanese cell, so it has no Japanese rendering.
        m_glossary.Add(ReadGlossaryCsv("en,de,ja\n"
                                       "File,Datei,ファイル\n"
                                       "File name,Dateiname,ファイル名\n"
                                       "Close,Schließen,閉じる\n"
                                       "Folder,Ordner,\n")
                           .terms);
        m_glossary.Add(ReadGlossaryCsv("en,de\nclose,Beenden\n").terms); // the user's glossary wins
        // m_services points at m_glossary, so the fixture must outlive every check that uses
        // m_services.
        m_services.glossary = &m_glossary;
        m_services.languageCode = "DE";
    }

    std::vector<std::string> Found(const char* english, const char* code) const
    {
        std::vector<std::string> found;
        for (const TermMatch& match : m_glossary.TermsIn(english, code))
            found.push_back(std::string(english).substr(match.offset, match.length) + "=" + match.renderings->front());
        return found;
    }

    Glossary m_glossary;
    CheckServices m_services;
};

TEST_F(Terms, AreFoundAsWholeWordsLongestFirst)
{
    // The longer term "file name" is found in place of "File", and the '&' before Close does not
    // stop a match.
    EXPECT_EQ(Found("&Close the file name box", "DE"),
              (std::vector<std::string>{"Close=Beenden", "file name=Dateiname"}));
    EXPECT_EQ(Found("Files and folders: FILE", "DE"), (std::vector<std::string>{"FILE=Datei"})); // no partial words
    // A term of two words ends where a word ends too: not inside "names".
    EXPECT_EQ(Found("File names", "DE"), (std::vector<std::string>{"File=Datei"}));
    EXPECT_EQ(Found("Folder", "JA"), std::vector<std::string>{}); // no rendering for Japanese
    EXPECT_EQ(Found("Folder", "FR"), std::vector<std::string>{});
}

TEST_F(Terms, WarnWhenTheTranslationLacksTheAgreedRendering)
{
    std::string detail;
    // The check returns true when it warns. The detail names the term as the glossary spells it,
    // here the user's lowercase "close", followed by its rendering.
    const auto& glossary = RowOf(CheckKind::GlossaryTerms);
    EXPECT_TRUE(glossary.check({"Close the file", "Die Datei zumachen", &m_services}, &detail));
    EXPECT_EQ(detail, "close \u2192 Beenden");
    EXPECT_FALSE(glossary.check({"Close the file", "Die D&atei b&eenden", &m_services}, nullptr)); // case, accelerators
    EXPECT_FALSE(glossary.check({"Open the box", "Kiste öffnen", &m_services}, nullptr));          // no term
    EXPECT_FALSE(glossary.check({"Close", "", &m_services}, nullptr));                             // untranslated
    EXPECT_FALSE(glossary.check({"Close", "Zu"}, nullptr));                                        // no glossary
}

} // namespace

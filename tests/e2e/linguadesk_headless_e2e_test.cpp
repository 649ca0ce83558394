// LinguaDesk from the command line, without a display: a language goes out,
// the Translate Toolkit changes it, it comes back as a patch program, and a
// real LinguaPatch run leaves the application reading the changed text.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "tests/support/ChildRun.h"
#include "tests/support/InstallationFiles.h"
#include "tests/support/ScratchFolder.h"

namespace {

// LINGUA_BIN_DIR is a compile-time definition naming the folder of the built programs.
const std::string kDesk = std::string(LINGUA_BIN_DIR) + "/LinguaDesk";
// These are cleared from each child's environment, so LinguaDesk runs without a display.
const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

// There are three strings: S1 has a DE text, S2 carries the %d placeholder in both languages, and
// S3 has no DE text, yet the export still counts all three.
const char* const kStrings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Strings>\n"
    "<S1><EN>Open</EN><DE>Öffnen</DE></S1>\n"
    "<S2><EN>%d files</EN><DE>%d Dateien</DE></S2>\n"
    "<S3><EN>Close</EN></S3>\n"
    "</Strings>\n";

class Headless : public ::testing::Test {
protected:
    // Builds an installation under the scratch folder: the language file, LinguaDesk.ini with
    // German and French settings, a folder list naming inst/, and a registry file with no entries.
    void SetUp() override
    {
        m_root = m_temp.Root();
        // The returned path is kept so that Reads and the byte comparison look at the same file.
        m_file = m_temp.Write("inst/lang/app.xml", kStrings);
        m_temp.Write("inst/LinguaDesk.ini",
                     installation::LanguageSettings({{"German", "DE,7,0,0"}, {"French", "FR,12,0,0"}}));
        m_temp.Write("inst/VxFolder.ini", installation::FolderList({{"", m_root + "/inst/"}}));
        m_temp.Write("registry.reg", installation::RegistryFile({}));
    }

    ChildResult Desk(const std::vector<std::string>& arguments)
    {
        // The installation folder always comes first, before the mode's own words.
        std::vector<std::string> all = {m_root + "/inst"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return RunChild(kDesk, all, kNoDisplay, {}, m_root);
    }

    // The DE text of a string as the application reads it.
    std::string Reads(const char* id) const
    {
        TiXmlDocument document;
        // A load failure gives a text that no DE string holds, so the comparison fails visibly; a
        // missing string or DE element gives an empty text.
        if (!document.LoadFile(m_file.c_str()))
            return "(unreadable)";
        const TiXmlElement* string = document.RootElement()->FirstChildElement(id);
        const TiXmlElement* text = string ? string->FirstChildElement("DE") : nullptr;
        return text && text->GetText() ? text->GetText() : "";
    }

    ScratchFolder m_temp;
    std::string m_root;
    std::string m_file;
};

TEST_F(Headless, ExportChangeWithTheToolkitImportPackagePatch)
{
    const std::string po = m_root + "/de.po";
    const ChildResult exported = Desk({"--export", po, "--language", "de"});
    ASSERT_EQ(exported.exitCode, 0) << exported.out << exported.err;
    EXPECT_NE(exported.out.find("3 texts of DE written to " + po), std::string::npos) << exported.out;

    const std::string xlf = m_root + "/de.xlf";
    // The Translate Toolkit's po2xliff turns the exported PO file into XLIFF.
    const ChildResult converted = RunChild("/usr/bin/po2xliff", {"--progress=none", po, xlf}, {}, {}, m_root);
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    std::string xliff = ReadBytes(xlf);
    // S1 gets a new DE text, while S2's DE text loses its %d placeholder, which the import must
    // refuse.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {">Öffnen</target>", ">Aufmachen</target>"}, {">%d Dateien</target>", ">Dateien</target>"}}) {
        const std::size_t at = xliff.find(from);
        // This is asserted first, so a missing text stops the test before replace is called with
        // npos.
        ASSERT_NE(at, std::string::npos) << xliff;
        xliff.replace(at, from.size(), to);
    }
    // Write takes a path relative to the scratch root, so this overwrites the file at xlf.
    m_temp.Write("de.xlf", xliff);

    const std::string package = m_root + "/LPatch";
    // po2xliff names no target language.
    const ChildResult unnamed = Desk({"--import", xlf, "--package", package});
    EXPECT_EQ(unnamed.exitCode, 2) << unnamed.out << unnamed.err;
    EXPECT_NE(unnamed.err.find("names no language"), std::string::npos) << unnamed.err;
    // With the language named, the import reports S1 changed and S2 refused, and only the one
    // accepted edit goes into the package.
    const ChildResult imported = Desk({"--import", xlf, "--package", package, "--language", "DE"});
    ASSERT_EQ(imported.exitCode, 0) << imported.out << imported.err;
    EXPECT_NE(imported.out.find(": changed: \"Open\" -> \"Aufmachen\""), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find(": refused: \"%d files\" -> \"Dateien\""), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find("1 edits of DE written to " + package), std::string::npos) << imported.out;
    EXPECT_EQ(ReadBytes(m_file), kStrings); // LinguaDesk writes no language file

    // The package is itself a program: run silent and headless, with LINGUA_REGISTRY_FILE pointing
    // at the fixture's empty registry, it revises the language file.
    const ChildResult patched =
        RunChild(package, {"-silence"}, kNoDisplay, {{"LINGUA_REGISTRY_FILE", m_root + "/registry.reg"}}, m_root);
    EXPECT_EQ(patched.exitCode, 0) << patched.out << patched.err;
    EXPECT_EQ(Reads("S1"), "Aufmachen");
    EXPECT_EQ(Reads("S2"), "%d Dateien");
}

TEST_F(Headless, CheckExitsOneWithFindingsZeroWithoutAndTwoOnBadUsage)
{
    // EN ends with a full stop, DE does not, and FR does, so only DE yields a finalPunctuation
    // finding.
    m_temp.Write("inst/lang/app.xml", "<Strings><S1><EN>Open.</EN><DE>Öffnen</DE><FR>Ouvrir.</FR></S1></Strings>\n");
    const ChildResult findings = Desk({"--check", "--language", "DE", "--format", "json"});
    EXPECT_EQ(findings.exitCode, 1) << findings.out << findings.err;
    EXPECT_NE(findings.out.find("\"kind\": \"finalPunctuation\", \"string\": \"S1\""), std::string::npos)
        << findings.out;
    // With no findings, the check exits 0 and prints nothing.
    const ChildResult none = Desk({"--check", "--language", "FR"});
    EXPECT_EQ(none.exitCode, 0) << none.out << none.err;
    EXPECT_EQ(none.out, "");

    // Each line is a misuse refused with exit 2 and a message on stderr: an unknown format, an
    // import without a package, a mode without its file, two modes at once, an unknown language,
    // or a package given to --check.
    const std::vector<std::vector<std::string>> bad = {
        {"--check", "--format", "xml"},
        {"--import", m_root + "/x.po"},
        {"--import", "x.po", "--package", "p", "--format", "po"},
        {"--export"},
        {"--check", "--language", "XX"},
        {"--check", "--export", "a.po"},
        {"--export", "a.po", "--format", "tmx"},
        {"--check", "--package", m_root + "/p"},
    };
    for (const auto& arguments : bad) {
        const ChildResult run = Desk(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments[0] << ": " << run.out << run.err;
        EXPECT_FALSE(run.err.empty()) << arguments[0];
    }
    // This runs without an installation folder, and the usage must list all three modes.
    const ChildResult help = RunChild(kDesk, {"--help"}, kNoDisplay, {}, m_root);
    for (const char* mode : {"--export FILE", "--import FILE --package OUT", "--check"})
        EXPECT_NE(help.out.find(mode), std::string::npos) << mode;
}

} // namespace

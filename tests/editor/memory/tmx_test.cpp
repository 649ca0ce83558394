// TMX out and in: an export read back by an independent reader (Python's
// XML parser) and by our own, foreign files read, bad ones refused whole.

#include <gtest/gtest.h>

#include "editor/memory/SqliteMemory.h"
#include "editor/memory/Tmx.h"
#include "tests/support/ChildRun.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::memory;

namespace {

// Prints every translation unit of a TMX file as English|language|text|
// changedate|installation, one per line, with newlines, carriage returns
// and tabs made visible.
const char* const kPythonReader = R"py(
import sys
import xml.etree.ElementTree as ET
LANG = '{http://www.w3.org/XML/1998/namespace}lang'
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == 'tmx' and root.get('version') == '1.4'
assert root.find('header').get('srclang') == 'en'
def show(text):
    return text.replace('\r', '<CR>').replace('\n', '<LF>').replace('\t', '<TAB>')
for tu in root.find('body').findall('tu'):
    source, target = tu.findall('tuv')
    prop = target.find('prop')
    print('|'.join([show(source.find('seg').text), target.get(LANG), show(target.find('seg').text),
                    target.get('changedate'), show(prop.text) if prop is not None else '']))
)py";

// m_scratch is declared before m_memory and so is constructed first, which gives the SQLite memory
// a folder that exists when its path is built.
class TmxTest : public ::testing::Test {
protected:
    TmxTest() : m_memory(m_scratch.Path() + "memory.sqlite") {}

    // Starts at -1 so that a failed Count cannot pass for an empty store.
    std::int64_t Count()
    {
        std::int64_t count = -1;
        EXPECT_TRUE(m_memory.Count(count));
        return count;
    }

    ScratchFolder m_scratch;
    SqliteMemory m_memory;
};

// The three units hold XML markup characters and quotes; carriage return, line feed and tab beside
// Japanese; and a BEL control character, which XML 1.0 cannot carry. So the export writes 2 units
// and counts 1 as unwritable. The output lists "Line…" before "Save…", following the byte order of
// the English.
TEST_F(TmxTest, AnExportReadsBackInPythonAndInLinguaDesk)
{
    const std::vector<MemoryUnit> units = {
        {"Save & close <now>", "DE", "Speichern & \"schließen\"", 1765726200, "/opt/Quill mark"},
        {"Line one\r\nLine two\tend", "JA", "一行目\r\n二行目\t終", 0, ""},
        {"Bell \x07 rings", "DE", "Glocke", 5, ""},
    };
    ASSERT_TRUE(m_memory.Store(units));
    TmxWriting writing;
    ASSERT_TRUE(ExportTmx(m_memory, writing));
    EXPECT_EQ(writing.written, 2u);
    EXPECT_EQ(writing.unwritable, 1u);
    const std::string file = m_scratch.Write("memory.tmx", writing.document);

    // Python runs in the scratch root, and exit code 0 means its asserts held: version 1.4, source
    // language en, and two tuv elements per tu. Time 0 prints as the epoch date, and an empty
    // installation gives no prop element, hence the trailing empty field.
    const ChildResult python = RunChild("/usr/bin/python3", {"-c", kPythonReader, file}, {}, {}, m_scratch.Root());
    ASSERT_EQ(python.exitCode, 0) << python.err;
    EXPECT_EQ(python.out,
              "Line one<CR><LF>Line two<TAB>end|JA|一行目<CR><LF>二行目<TAB>終|19700101T000000Z|\n"
              "Save & close <now>|DE|Speichern & \"schließen\"|20251214T153000Z|/opt/Quill mark\n");

    TmxReading reading;
    TmxProblem problem;
    // Reading the export back gives the written units exactly, in the same order, with the
    // unwritable one absent.
    ASSERT_TRUE(ReadTmx(writing.document, 99, reading, problem)) << problem.line << ": " << problem.reason;
    EXPECT_EQ(reading.units, (std::vector<MemoryUnit>{units[1], units[0]}));
}

// Language codes come back upper-cased with their region ("de-DE" becomes "DE-DE"). Escaped inline
// markup in ph, bpt and ept becomes literal text, and hi keeps only its text. The tu's
// x-installation prop applies to each of its translations. A tuv's own changedate wins (1609459200
// for FR); otherwise the header's creationdate is used (1577934245). The old-style lang attribute
// is accepted, and a tu with no English is only counted in withoutEnglish.
TEST_F(TmxTest, AForeignFileGivesItsTranslationsKeyedByTheEnglish)
{
    const std::string document = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE tmx SYSTEM "tmx14.dtd">
<tmx version="1.4">
  <header creationtool="Other" creationtoolversion="2" datatype="plaintext" segtype="sentence"
          adminlang="en-US" srclang="en-US" o-tmf="x" creationdate="20200102T030405Z"/>
  <body>
    <tu tuid="1">
      <prop type="x-installation">/srv/app</prop>
      <tuv xml:lang="en-US"><seg>Delete <ph x="1">&lt;b&gt;</ph>all<ph x="2">&lt;/b&gt;</ph> files?</seg></tuv>
      <tuv xml:lang="de-DE"><seg><bpt i="1">&lt;b&gt;</bpt>Alle<ept i="1">&lt;/b&gt;</ept> <hi>Dateien</hi> löschen?</seg></tuv>
      <tuv xml:lang="fr" changedate="20210101T000000Z"><seg>Supprimer tous les fichiers ?</seg></tuv>
    </tu>
    <tu><tuv xml:lang="de"><seg>Nur Deutsch</seg></tuv><tuv xml:lang="fr"><seg>Seulement</seg></tuv></tu>
    <tu><tuv lang="EN"><seg>Old style</seg></tuv><tuv lang="ES"><seg>Estilo antiguo</seg></tuv></tu>
  </body>
</tmx>
)";
    TmxReading reading;
    TmxProblem problem;
    ASSERT_TRUE(ImportTmx(m_memory, document, 99, reading, problem)) << problem.line << ": " << problem.reason;
    EXPECT_EQ(reading.withoutEnglish, 1u);
    EXPECT_EQ(reading.units,
              (std::vector<MemoryUnit>{
                  {"Delete <b>all</b> files?", "DE-DE", "<b>Alle</b> Dateien löschen?", 1577934245, "/srv/app"},
                  {"Delete <b>all</b> files?", "FR", "Supprimer tous les fichiers ?", 1609459200, "/srv/app"},
                  {"Old style", "ES", "Estilo antiguo", 1577934245, ""},
              }));
    EXPECT_EQ(Count(), 3);
}

TEST_F(TmxTest, ABadFileIsRefusedWithLineAndReasonAndNothingIsKept)
{
    const std::string good =
        "<tu><tuv xml:lang=\"en\"><seg>Yes</seg></tuv><tuv xml:lang=\"de\"><seg>Ja</seg></tuv></tu>\n";
    auto tmx = [&](const std::string& body) {
        return "<?xml version=\"1.0\"?>\n<tmx version=\"1.4\">\n<header srclang=\"en\"/>\n<body>\n" + good + body +
               "</body>\n</tmx>\n";
    };
    struct Case {
        std::string document;
        std::size_t line;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {tmx("<tu><tuv xml:lang=\"en\"><seg>No</tuv></tu>\n"), 6, "bad XML: mismatched tag"},
        {tmx("<tu><tuv xml:lang=\"en\"><seg>No</seg></tuv>\n<tuv xml:lang=\"de DE\"><seg>Nein</seg></tuv></tu>\n"), 7,
         "\"de DE\" is no language code"},
        {tmx("<tu><tuv xml:lang=\"en\"><seg>No</seg></tuv><tuv><seg>Nein</seg></tuv></tu>\n"), 6,
         "a tuv without a language"},
        {tmx("<tu><tuv xml:lang=\"de\" changedate=\"20230230T000000Z\"><seg>Nein</seg></tuv></tu>\n"), 6,
         "\"20230230T000000Z\" is no TMX date"},
        {tmx("<tu>&undefined;</tu>\n"), 6, "bad XML: undefined entity"},
        {"<?xml version=\"1.0\"?>\n<tmx version=\"1.4\">\n<header srclang=\"de\"/>\n<body>\n" + good + "</body></tmx>",
         3, "the source language is de, not English"},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE tmx [\n<!ENTITY a \"aaaaaaaaaa\">\n]>\n<tmx/>", 3,
         "entity declarations are not accepted"},
        {"<?xml version=\"1.0\"?>\n<html><body/></html>", 2, "the document is no TMX: its root is <html>"},
        {"", 1, "bad XML: no element found"},
    };
    for (const Case& c : cases) {
        TmxReading reading;
        TmxProblem problem;
        EXPECT_FALSE(ImportTmx(m_memory, c.document, 99, reading, problem)) << c.document;
        EXPECT_EQ(problem.line, c.line) << c.document;
        // rfind with position 0 is true only when the reason starts with the expected text, so the
        // reader may add detail after it.
        EXPECT_EQ(problem.reason.rfind(c.reason, 0), 0u) << problem.reason;
        EXPECT_TRUE(reading.units.empty());
    }
    EXPECT_EQ(Count(), 0);
}

// Formatting and parsing round-trip UTC seconds, including a leap day. Parsing refuses a leap day
// in a non-leap year, a thirteenth month, hour 24, a space instead of T, a seven-digit date and a
// missing Z.
TEST(TmxDateTest, WritesAndReadsUtcTimes)
{
    struct Case {
        const char* text;
        std::int64_t time;
    };
    for (const Case& c :
         {Case{"19700101T000000Z", 0}, Case{"20000229T235959Z", 951868799}, Case{"20261214T153000Z", 1797262200}}) {
        EXPECT_EQ(TmxDate(c.time), c.text);
        std::int64_t time = -1;
        EXPECT_TRUE(ParseTmxDate(c.text, time));
        EXPECT_EQ(time, c.time);
    }
    std::int64_t ignored = 0;
    for (const char* bad : {"20230229T000000Z", "20231301T000000Z", "20230101T240000Z", "20230101 000000Z",
                            "2023010T000000Z", "20230101T000000"})
        EXPECT_FALSE(ParseTmxDate(bad, ignored)) << bad;
}

} // namespace

/*
 * Builds a small installation in a scratch folder for each test. It holds a settings file offering
 * German, English and Hebrew, a string table in those three languages, two string files in
 * separate folders, and two version files. SetUp writes these files and creates a fresh
 * AppContext. Load then runs language setup and the catalogue scan on that context, so a test can
 * Write or Remove files in between to vary the installation. TearDown resets the saved row filter
 * and window layout and drops the context.
 */
#include "tests/editor/ui/DeskFixture.h"

#include <filesystem>

#include "editor/catalogue/LanguageSetup.h"
#include "editor/catalogue/LoadingWorker.h"
#include "editor/ui/UserSettings.h"
#include "platform/SystemLanguage.h"
#include "tests/support/InstallationFiles.h"

using namespace lingua::editor::catalogue;

namespace fs = std::filesystem;

namespace desk_test {

std::uint16_t EnglishSystem()
{
    // The id a test passes to Load to start as an English system.
    return lingua::platform::MakeLanguageId(0x09, 1);
}

std::uint16_t HebrewSystem()
{
    return lingua::platform::MakeLanguageId(0x0D, 1);
}

namespace {

std::string Settings()
{
    // Lists the three languages with their codes and values. The CONFIG section selects DE as the
    // language.
    return installation::LanguageSettings({{"German", "DE,7,0,0"}, {"English", "EN,9,0,0"}, {"Hebrew", "HE,13,0,1"}},
                                          "[CONFIG]\nLANG=DE\n");
}

installation::UiString Key(const char* key, const char* en, const char* de, const char* he)
{
    // One string-table key with its English, German and Hebrew text.
    return {key, {{"EN", en}, {"DE", de}, {"HE", he}}};
}

std::string StringTable()
{
    return installation::StringTable({
        Key("IDS_SEARCH", "Search", "Suchen", "חיפוש"),
        Key("IDS_SAVE", "Save", "Speichern", "שמירה"),
        Key("IDS_CANCEL", "Cancel", "Abbrechen", "ביטול"),
        Key("IDS_ENGLISH", "English", "Englisch", "אנגלית"),
        Key("IDS_TEXT", "Translation", "Übersetzung", "תרגום"),
        Key("IDS_LANGUAGE", "Language", "Sprache", "שפה"),
        Key("IDS_TOOLS", "Tools", "Extras", "כלים"),
        Key("IDS_EXPORT", "Export", "Export", "ייצוא"),
        Key("IDS_EXPORT_EXE", "Export to file", "In Datei", "לקובץ"),
        Key("IDS_EXPORT_TXT", "Export to txt", "Als Text", "לטקסט"),
        Key("IDS_REPORT_VEL", "Report", "Melden", "דיווח"),
        Key("IDS_REVISE_NOTE", "Revision Note", "Hinweise", "הערות"),
        Key("IDS_VERSION_STR", "Version", "Version", "גרסה"),
        Key("IDS_VERSION_ALL", "All versions", "Alle Versionen", "כל הגרסאות"),
    });
}

// "Open" three times: twice as X, once as Y, in two files.
const char* const kFirstFile = R"(<Strings>
<ID_OPEN><EN>Open</EN><DE>X</DE><HE>פתח</HE></ID_OPEN>
<ID_OPEN_AGAIN><EN>Open</EN><DE>X</DE><HE>פתח</HE></ID_OPEN_AGAIN>
<ID_BUTTON><EN>OK button</EN><DE>OK-Knopf</DE></ID_BUTTON>
<ID_UNTRANSLATED><EN>Untranslated words</EN><DE></DE></ID_UNTRANSLATED>
<ID_S1><EN>zz apple</EN><DE>zz Birne</DE></ID_S1>
<ID_S2><EN>zz Banana</EN><DE>zz Äpfel</DE></ID_S2>
<ID_S3><EN>zz cherry</EN><DE>zz äpfel</DE></ID_S3>
</Strings>
)";

// Written in SetUp below a plugin's lang folder, so a scan of the installation has to reach nested
// folders to find it.
const char* const kSecondFile = R"(<Strings>
<ID_OPEN><EN>Open</EN><DE>Y</DE><HE>פתח</HE></ID_OPEN>
</Strings>
)";

} // namespace

void DeskFixture::SetUp()
{
    // The files are written before the context exists, and nothing is loaded until a test calls
    // Load.
    Write("LinguaDesk.ini", Settings());
    Write("LinguaDesk.xml", StringTable());
    Write("app/lang/main.xml", kFirstFile);
    Write("app/plugins/extra/lang/extra.xml", kSecondFile);
    // Each version file holds one line keyed by a string that also appears in main.xml.
    Write("Version/V1.txt", "\"Open\"=>(Open)\n");
    Write("Version/V2.txt", "\"OK button\"=>(OK button)\n");
    // Each test gets a fresh, empty context; Load fills it.
    m_context = std::make_unique<AppContext>();
}

void DeskFixture::TearDown()
{
    // what a window kept for the next start must not reach the next test
    lingua::editor::ui::UserSettings::SaveRowFilter(RowFilter::All, QStringLiteral("all"));
    // An empty layout is saved so the next window starts from defaults.
    lingua::editor::ui::UserSettings::SaveWindowLayout({}, {});
    m_context.reset();
}

void DeskFixture::Write(const std::string& relativePath, const std::string& content)
{
    m_folder.Write(relativePath, content);
}

void DeskFixture::Remove(const std::string& relativePath)
{
    // remove_all deletes a file or a whole folder, and a missing path is not an error.
    fs::remove_all(m_folder.Path() + relativePath);
}

bool DeskFixture::Load(std::uint16_t systemLanguageId)
{
    // Language setup fails when the string table is gone, and then the catalogue is not scanned.
    if (!InitLanguages(*m_context, Folder(), systemLanguageId))
        return false;
    LoadCatalogue(*m_context, Folder());
    return true;
}

} // namespace desk_test

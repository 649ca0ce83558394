/*
 * Sets up each output test on a scratch LinguaDesk installation and an AppContext read back from
 * it. SetUp first resets the saved row filter and window layout. It then writes the UI string
 * table, LinguaDesk.ini, the language file and VxFolder.ini. Only after that does it build the
 * context, because loading the table and scanning for language files both read those files. The
 * same kUiTexts entries feed the written table and Text(), so a test can compare shown messages
 * with Text(key).
 */
#include "tests/editor/ui/OutputFixture.h"

#include "common/TextCodec.h"
#include "editor/catalogue/LanguageScan.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/UserSettings.h"
#include "tests/support/InstallationFiles.h"

using namespace lingua::editor::catalogue;
using namespace lingua::editor::localisation;

namespace output_test {

namespace {

struct UiText {
    const char* key;
    const char* english;
};

// The single source of UI strings: the table written in SetUp and Text() both read it, so an entry
// changed here changes both alike.
constexpr UiText kUiTexts[] = {
    {"IDS_OK", "OK"},
    {"IDS_CANCEL", "Cancel"},
    {"IDS_SAVE", "Save"},
    {"IDS_SEARCH", "Search"},
    {"IDS_ERR_NO_MODIFY", "Nothing was edited."},
    {"IDS_EXPORT_OK", "Exported."},
    {"IDS_ERR_NOASSOC", "No mail program."},
    {"IDS_ERR_LEAVE_ASK_EXPORT", "Edits are not saved."},
    {"IDS_ERR_LEAVE_ASK_REPORT", "Edits are not reported."},
    {"IDS_ERR_LEAVE2", "Close anyway?"},
};

// Each entry becomes one UiString carrying only an "EN" text, in the order of kUiTexts, and
// installation::StringTable turns that list into the file's bytes.
std::string StringTable()
{
    std::vector<installation::UiString> strings;
    for (const UiText& text : kUiTexts)
        strings.push_back({text.key, {{"EN", text.english}}});
    return installation::StringTable(strings);
}

} // namespace

std::string_view BuiltPatchImage()
{
    // A function-local static, so the file is read on the first call only; the returned view stays
    // valid because the string lives until the program ends.
    static const std::string image = ReadBytes(LINGUA_BIN_DIR "/LinguaPatch");
    return image;
}

std::string OutputFixture::LanguageFileBytes() const
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Strings>\n"
           "    <IDS_OPEN>\n        <EN>Open</EN>\n        <JPN>開く</JPN>\n    </IDS_OPEN>\n"
           "    <IDS_CLOSE>\n        <EN>Close</EN>\n        <JPN>閉じる</JPN>\n    </IDS_CLOSE>\n"
           "</Strings>\n";
}

void OutputFixture::SetUp()
{
    ASSERT_FALSE(m_folder.Root().empty());
    // Show, Files and the window's place as a new user has them, whatever an
    // earlier test's window kept
    lingua::editor::ui::UserSettings::SaveRowFilter(lingua::editor::catalogue::RowFilter::All, QStringLiteral("all"));
    lingua::editor::ui::UserSettings::SaveWindowLayout({}, {});
    // Named .tbl: a name ending in "xml" would make it a language file too.
    m_folder.Write("strings.tbl", StringTable());
    m_folder.Write("LinguaDesk.ini",
                   installation::LanguageSettings({{"English", "EN,9,0,0"}, {"Japanese", "JPN,17,0,0"}},
                                                  "[MAIL]\nSendto=revisions@example.org\nSubject=Text revisions\n"));
    m_folder.Write(kLanguageFile, LanguageFileBytes());
    m_folder.Write("VxFolder.ini", installation::FolderList({{"Fixture", Folder()}}));

    m_context = std::make_unique<AppContext>();
    m_context->patchImage = BuiltPatchImage();
    ASSERT_FALSE(m_context->patchImage.empty());
    m_context->uiStringTable = std::make_unique<CLanguage>();
    ASSERT_TRUE(m_context->uiStringTable->Load(Folder() + "strings.tbl"));
    m_context->uiLanguageCode = u"EN";
    LanguageInfo japanese;
    japanese.index = 2;
    japanese.name = u"Japanese";
    japanese.code = u"JPN";
    m_context->languages.push_back(japanese);
    // currentLanguage points into the vector, so pushing another language afterwards may move the
    // element and leave this pointer dangling.
    m_context->currentLanguage = &m_context->languages.front();
    ASSERT_TRUE(ScanLanguageFiles(m_context->catalogue, Folder()));
    m_context->catalogue.LoadLanguage("JPN");
}

void OutputFixture::TearDown()
{
    m_context.reset();
}

void OutputFixture::Record(const std::string& code, const std::string& english, const std::string& newText)
{
    // Keeps the loaded code so the catalogue is back on it after the edit, e.g. still on JPN after
    // recording an edit in EN.
    const std::string current = Catalogue().LanguageCode();
    Catalogue().LoadLanguage(code);
    Catalogue().RecordModification(english, newText);
    Catalogue().LoadLanguage(current);
}

std::vector<QString> OutputFixture::Messages()
{
    std::vector<QString> texts;
    for (const lingua::editor::ui::MessageRequest& request : lingua::editor::ui::MessageBoxes::Recorded())
        texts.push_back(request.text);
    return texts;
}

QString OutputFixture::Text(const char* key)
{
    for (const UiText& text : kUiTexts) {
        if (std::string(text.key) == key)
            return QString::fromUtf8(text.english);
    }
    // A key that is not in kUiTexts gives a null QString.
    return QString();
}

} // namespace output_test

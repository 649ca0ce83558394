// The demo installation that the run command lays out: LinguaDesk must find
// everything it needs in it, and its translations must pass the edit
// dialog's own check.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include <tinyxml.h>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/FormatSymbolCheck.h"
#include "editor/catalogue/LanguageScan.h"
#include "editor/catalogue/LanguageSetup.h"
#include "editor/catalogue/VersionList.h"
#include "platform/SystemLanguage.h"
#include "tests/support/ScratchFolder.h"

using namespace lingua::editor::catalogue;

namespace fs = std::filesystem;

namespace {

// Keys the table must hold whether or not the source scan finds them; the test merges them with
// the scanned keys into one set, so a key that is both listed here and found by the scan is
// checked only once.
const char* const kUiKeys[] = {"IDS_OK",
                               "IDS_CANCEL",
                               "IDS_ERROR_SYMBOL_NOTEQUAL",
                               "IDS_CLOSE_ALL",
                               "IDS_LOADING",
                               "IDS_SEARCH",
                               "IDS_SAVE",
                               "IDS_ENGLISH",
                               "IDS_TEXT",
                               "IDS_LANGUAGE",
                               "IDS_TOOLS",
                               "IDS_EXPORT",
                               "IDS_EXPORT_EXE",
                               "IDS_EXPORT_TXT",
                               "IDS_REPORT_VEL",
                               "IDS_REVISE_NOTE",
                               "IDS_VERSION_STR",
                               "IDS_VERSION_ALL",
                               "IDS_ERR_NO_MODIFY",
                               "IDS_EXPORT_OK",
                               "IDS_ERR_NOASSOC",
                               "IDS_ERR_LEAVE_ASK_EXPORT",
                               "IDS_ERR_LEAVE_ASK_REPORT",
                               "IDS_ERR_LEAVE2"};

// Built from the LINGUA_SOURCE_DIR macro, which the build has to define; KeysInSources scans below
// the same root.
const fs::path kDemo = fs::path(LINGUA_SOURCE_DIR) / "demo";

// Each test gets its own copy of the demo folder in a scratch folder, so the loaders read that
// copy and not the demo folder in the source tree.
class DemoCopy : public ::testing::Test {
protected:
    // fs::copy with the recursive option copies the demo folder's contents into the scratch root,
    // and it throws if a name already exists there.
    void SetUp() override { fs::copy(kDemo, m_folder.Root(), fs::copy_options::recursive); }
    std::string Folder() const { return m_folder.Path(); }

    // The scratch folder is a member, so the copy exists for the whole test body.
    ScratchFolder m_folder;
};

} // namespace

// Every IDS_ key that LinguaDesk's sources name, so that a key added to the
// code without a text in the demo table is caught.
std::set<std::string> KeysInSources()
{
    // An ordered set, because the same key turns up many times across files and the duplicates
    // have to collapse.
    std::set<std::string> keys;
    // The match takes the longest run of capitals, digits and underscores, so IDS_ERR_LEAVE2 is
    // found as one key rather than as IDS_ERR; a lowercase letter ends a match.
    const std::regex key("IDS_[A-Z0-9_]+");
    // Only the editor subtree is scanned; the directory iterator throws if that folder cannot be
    // opened, which fails the test.
    for (const auto& file : fs::recursive_directory_iterator(fs::path(LINGUA_SOURCE_DIR) / "editor")) {
        const std::string extension = file.path().extension().string();
        // Directories and any file that is not a .cpp or .h file are passed over without being
        // read.
        if (!file.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        std::ifstream in(file.path(), std::ios::binary);
        // The extra parentheses around the first iterator stop this line from parsing as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A default-constructed sregex_iterator is the end marker; each match is one occurrence of
        // a key.
        for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it)
            keys.insert(it->str());
    }
    return keys;
}

TEST(DemoStringTable, EveryKeyInEnglishAndFourMoreLanguages)
{
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile((kDemo / "LinguaDesk.xml").string().c_str()));
    std::set<std::string> keys(std::begin(kUiKeys), std::end(kUiKeys));
    const std::set<std::string> inSources = KeysInSources();
    EXPECT_GE(inSources.size(), 20u); // the scan found the sources
    keys.insert(inSources.begin(), inSources.end());
    for (const std::string& keyName : keys) {
        const char* key = keyName.c_str();
        // RootElement is used without a null test, so the load assertion above must have passed
        // first; each key is looked up as a direct child element of the root.
        const TiXmlElement* element = doc.RootElement()->FirstChildElement(key);
        ASSERT_NE(element, nullptr) << key;
        // Every key needs one child element per language code, and each child must hold text: an
        // empty element makes GetText return null and fails the check.
        for (const char* code : {"EN", "DE", "FR", "AR", "JA"}) {
            const TiXmlElement* text = element->FirstChildElement(code);
            ASSERT_NE(text, nullptr) << key << " " << code;
            EXPECT_NE(text->GetText(), nullptr) << key << " " << code;
        }
    }
}

TEST_F(DemoCopy, LoadsLanguagesFilesAndVersionLists)
{
    AppContext context;
    ASSERT_TRUE(InitLanguages(context, Folder(), lingua::platform::MakeLanguageId(0x01, 1)));
    // Arabic system: the UI reads right to left
    EXPECT_EQ(context.uiLanguageCode, u"AR");
    EXPECT_TRUE(context.uiRightToLeft);
    // The copied demo declares six languages; the current language is JA while the UI language is
    // AR, so the UI language and the edited language are chosen apart.
    ASSERT_EQ(context.languages.size(), 6u);
    ASSERT_NE(context.currentLanguage, nullptr);
    EXPECT_EQ(context.currentLanguage->code, u"JA");

    ASSERT_TRUE(ScanLanguageFiles(context.catalogue, Folder()));
    // four files of the target program in nested folders, and the string table
    EXPECT_EQ(context.catalogue.Files().size(), 5u);
    // Exactly one of the five files must start with a byte order mark, so the test reads both a
    // marked and an unmarked file.
    int withMark = 0;
    for (const auto& doc : context.catalogue.Files())
        withMark += doc->HasByteOrderMark() ? 1 : 0;
    EXPECT_EQ(withMark, 1);

    // every translation keeps the symbols of its English sentence
    int withSymbols = 0;
    // Each pass reloads the catalogue for one language, so Entries() then holds that language's
    // translations; an entry with no translation is skipped rather than compared.
    for (const LanguageInfo& language : context.languages) {
        context.catalogue.LoadLanguage(lingua::Utf16ToUtf8(language.code));
        for (const auto& entry : context.catalogue.Entries()) {
            const std::u16string english = lingua::Utf8ToUtf16(entry->english);
            // The count adds up over all six passes; all it has to show is that some English text
            // holds a '%', so the symbol comparison below did not pass with nothing to compare.
            withSymbols += english.find(u'%') != std::u16string::npos ? 1 : 0;
            if (entry->translation.empty())
                continue;
            // FirstDifferingSymbol returns an empty optional when every symbol agrees, and
            // otherwise the first symbol that differs.
            EXPECT_FALSE(FirstDifferingSymbol(english, lingua::Utf8ToUtf16(entry->translation)))
                << entry->english << " / " << entry->translation;
        }
    }
    EXPECT_GT(withSymbols, 0);

    VersionList versions;
    // The version lists are read from the same copied folder; the names must come back in this
    // order.
    ASSERT_TRUE(versions.LoadVersionLists(Folder()));
    EXPECT_EQ(versions.Names(), (std::vector<std::u16string>{u"Quillmark 1.0", u"Quillmark 2.0"}));
    for (const auto& version : versions.Versions())
        EXPECT_GE(version->englishTexts.size(), 10u);
}

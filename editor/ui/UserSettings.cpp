/*
 * Reads and writes the translator's choices in one INI file in the user's configuration folder,
 * opening a fresh QSettings in each call, so each load or save stands alone and needs no order of
 * calls. Keys are grouped by prefix (search/, checks/, spelling/, glossary/, view/, window/,
 * list/, memory/, suggestions/), and keys that embed a folder path are percent-encoded. Loads fall
 * back to defaults for missing keys and reject out-of-range numbers, and empty text removes a key
 * rather than storing it. Word list and glossary places derive from the user's data folder, made
 * on demand, and come out empty when it cannot be made.
 */
#include "editor/ui/UserSettings.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

#include "editor/catalogue/DictionaryChoice.h"
#include "editor/catalogue/GlossaryChoice.h"
#include "platform/UserFolders.h"

namespace lingua::editor::ui {

namespace {

// $XDG_CONFIG_HOME/LinguaSuite/LinguaDesk.ini (~/.config when unset), in a
// folder of the user's alone, made before Qt would make it open to all.
QSettings Open()
{
    // The made path and the success of CreateUserFolder are not used: QSettings finds its file
    // from the organisation and application names alone, and the organisation name matches the
    // folder name given here.
    std::string folder;
    platform::CreateUserFolder(platform::UserConfigFolder(), "LinguaSuite", folder);
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("LinguaSuite"),
                     QStringLiteral("LinguaDesk"));
}

QString CheckKey(catalogue::CheckKind kind)
{
    // One key per check kind, named by CheckKindName, so renaming a kind's name drops the user's
    // saved choice for it.
    return QStringLiteral("checks/") + QLatin1String(catalogue::CheckKindName(kind));
}

// Folder paths hold '/', which QSettings reads as a group separator.
QString LanguageKey(const std::string& folder)
{
    // Percent-encoding turns '/' into %2F, so "/opt/app" becomes the single key
    // "languages/%2Fopt%2Fapp" rather than nested groups.
    return QStringLiteral("languages/") + QString::fromLatin1(QByteArray::fromStdString(folder).toPercentEncoding());
}

const QString kRecentKey = QStringLiteral("installations/recent");
const QString kUserGlossaryKey = QStringLiteral("glossary/user");

QString InstallationGlossaryKey(const std::string& folder)
{
    // Same encoding as LanguageKey, under its own prefix so the two per-folder settings never
    // share a key.
    return QStringLiteral("glossary/installations/") +
           QString::fromLatin1(QByteArray::fromStdString(folder).toPercentEncoding());
}

void SetOrRemove(const QString& key, const QString& value)
{
    QSettings settings = Open();
    // Text of blanks alone counts as empty and removes the key; any other value is stored trimmed.
    if (value.trimmed().isEmpty())
        settings.remove(key);
    else
        settings.setValue(key, value.trimmed());
}

// The user's LinguaSuite data folder, made when missing; empty without one.
std::string UserLinguaSuiteFolder()
{
    std::string own;
    // Empty when the folder cannot be made; every caller tests for that before appending a file
    // name.
    if (!platform::CreateUserFolder(platform::UserDataFolder(), "LinguaSuite", own))
        return {};
    return own;
}

} // namespace

catalogue::SearchOptions UserSettings::LoadSearchOptions()
{
    QSettings settings = Open();
    catalogue::SearchOptions options;
    // Each default is the value a default-built SearchOptions holds, so a missing key keeps it.
    options.matchCase = settings.value(QStringLiteral("search/matchCase"), options.matchCase).toBool();
    options.wholeWord = settings.value(QStringLiteral("search/wholeWord"), options.wholeWord).toBool();
    options.regularExpression =
        settings.value(QStringLiteral("search/regularExpression"), options.regularExpression).toBool();
    const int scope = settings.value(QStringLiteral("search/scope"), static_cast<int>(options.scope)).toInt();
    // Only numbers from Both to Translation, by their enum values, are taken; anything else leaves
    // the default scope.
    if (scope >= static_cast<int>(catalogue::SearchScope::Both) &&
        scope <= static_cast<int>(catalogue::SearchScope::Translation))
        options.scope = static_cast<catalogue::SearchScope>(scope);
    return options;
}

void UserSettings::SaveSearchOptions(const catalogue::SearchOptions& options)
{
    QSettings settings = Open();
    settings.setValue(QStringLiteral("search/matchCase"), options.matchCase);
    settings.setValue(QStringLiteral("search/wholeWord"), options.wholeWord);
    settings.setValue(QStringLiteral("search/regularExpression"), options.regularExpression);
    settings.setValue(QStringLiteral("search/scope"), static_cast<int>(options.scope));
}

catalogue::CheckKinds UserSettings::LoadCheckKinds()
{
    QSettings settings = Open();
    catalogue::CheckKinds kinds = 0;
    for (catalogue::CheckKind kind : catalogue::AllCheckKinds()) {
        // A kind with no key counts as on, so a kind with no saved choice warns until the user
        // switches it off.
        if (settings.value(CheckKey(kind), true).toBool())
            kinds |= catalogue::KindBit(kind);
    }
    return kinds;
}

void UserSettings::SaveCheckKinds(catalogue::CheckKinds kinds)
{
    QSettings settings = Open();
    for (catalogue::CheckKind kind : catalogue::AllCheckKinds())
        settings.setValue(CheckKey(kind), (kinds & catalogue::KindBit(kind)) != 0);
}

bool UserSettings::LoadFileColumn()
{
    return Open().value(QStringLiteral("list/fileColumn"), false).toBool();
}

void UserSettings::SaveFileColumn(bool shown)
{
    Open().setValue(QStringLiteral("list/fileColumn"), shown);
}

QString UserSettings::DictionaryChoice(const std::u16string& code)
{
    // No default: an unset code gives an empty string, which callers take as no choice.
    return Open().value(QStringLiteral("spelling/") + QString::fromStdU16String(code)).toString();
}

void UserSettings::SetDictionaryChoice(const std::u16string& code, const QString& choice)
{
    SetOrRemove(QStringLiteral("spelling/") + QString::fromStdU16String(code), choice);
}

catalogue::QualitySettings UserSettings::QualitySettingsFor(const std::string& programFolder,
                                                            const catalogue::LanguageInfo& language)
{
    catalogue::QualitySettings settings;
    settings.dictionaryChoice = DictionaryChoice(language.code).toStdString();
    const std::string userData = platform::UserDataFolder();
    // The user's hunspell folder is searched before the system folders, and only when a data
    // folder is known.
    if (!userData.empty())
        settings.dictionaryFolders.push_back(userData + "/hunspell");
    for (const std::string& folder : catalogue::SystemDictionaryFolders())
        settings.dictionaryFolders.push_back(folder);
    settings.userWordsPath = UserWordsPath();
    settings.glossaries = GlossaryFiles(programFolder);
    return settings;
}

QString UserSettings::InstallationGlossary(const std::string& programFolder)
{
    return Open().value(InstallationGlossaryKey(programFolder)).toString();
}

void UserSettings::SetInstallationGlossary(const std::string& programFolder, const QString& path)
{
    SetOrRemove(InstallationGlossaryKey(programFolder), path);
}

QString UserSettings::UserGlossary()
{
    return Open().value(kUserGlossaryKey).toString();
}

void UserSettings::SetUserGlossary(const QString& path)
{
    SetOrRemove(kUserGlossaryKey, path);
}

std::vector<catalogue::GlossaryFile> UserSettings::GlossaryFiles(const std::string& programFolder)
{
    const std::string own = UserLinguaSuiteFolder();
    // The user folder goes in with a trailing '/' or as empty, so ChooseGlossaryFiles can tell a
    // missing data folder.
    return catalogue::ChooseGlossaryFiles(InstallationGlossary(programFolder).toStdString(), programFolder,
                                          UserGlossary().toStdString(), own.empty() ? own : own + "/");
}

QString UserSettings::DefaultGlossaryFolder(const std::string& programFolder)
{
    return QString::fromStdString(programFolder);
}

QString UserSettings::DefaultUserGlossaryFolder()
{
    const std::string own = UserLinguaSuiteFolder();
    // The trailing '/' matches the form GlossaryFiles passes on.
    return own.empty() ? QString() : QString::fromStdString(own + "/");
}

std::string UserSettings::UserWordsPath()
{
    const std::string own = UserLinguaSuiteFolder();
    return own.empty() ? own : own + "/LinguaDesk-words.txt";
}

QStringList UserSettings::RecentInstallations()
{
    QStringList folders = Open().value(kRecentKey).toStringList();
    // Empty entries are dropped and the list cut to kRecentInstallations, in case the file holds
    // more than is written here.
    folders.removeAll(QString());
    while (folders.size() > kRecentInstallations)
        folders.removeLast();
    return folders;
}

void UserSettings::AddRecentInstallation(const QString& folder)
{
    QStringList folders = RecentInstallations();
    // An existing entry moves to the front: [A, B, C] with B gives [B, A, C]. Matching is exact,
    // so "/x" and "/x/" stay two entries.
    folders.removeAll(folder);
    folders.prepend(folder);
    while (folders.size() > kRecentInstallations)
        folders.removeLast();
    Open().setValue(kRecentKey, folders);
}

std::string UserLanguageMemory::Recall(const std::string& folder) const
{
    // Empty when nothing was remembered for the folder.
    return Open().value(LanguageKey(folder)).toString().toStdString();
}

void UserLanguageMemory::Remember(const std::string& folder, const std::string& code)
{
    Open().setValue(LanguageKey(folder), QString::fromStdString(code));
}

void UserLanguageMemory::Forget(const std::string& folder)
{
    Open().remove(LanguageKey(folder));
}

std::string UserSettings::LoadMemoryConnection()
{
    return Open().value(QStringLiteral("memory/connection")).toString().toStdString();
}

void UserSettings::SaveMemoryConnection(const std::string& connection)
{
    Open().setValue(QStringLiteral("memory/connection"), QString::fromStdString(connection));
}

bool UserSettings::LoadEditorPane()
{
    return Open().value(QStringLiteral("view/editorPane"), false).toBool();
}

void UserSettings::SaveEditorPane(bool shown)
{
    Open().setValue(QStringLiteral("view/editorPane"), shown);
}

QByteArray UserSettings::LoadWindowGeometry()
{
    return Open().value(QStringLiteral("window/geometry")).toByteArray();
}

QByteArray UserSettings::LoadPaneSplitter()
{
    return Open().value(QStringLiteral("window/paneSplitter")).toByteArray();
}

void UserSettings::SaveWindowLayout(const QByteArray& geometry, const QByteArray& splitter)
{
    QSettings settings = Open();
    settings.setValue(QStringLiteral("window/geometry"), geometry);
    settings.setValue(QStringLiteral("window/paneSplitter"), splitter);
}

catalogue::RowFilter UserSettings::LoadRowFilter()
{
    // The bounds rest on the enum's numeric order, with MachineMade its highest value.
    const int filter = Open().value(QStringLiteral("view/show"), 0).toInt();
    // a value from a later or a damaged file shows every row
    return filter >= 0 && filter <= static_cast<int>(catalogue::RowFilter::MachineMade)
               ? static_cast<catalogue::RowFilter>(filter)
               : catalogue::RowFilter::All;
}

QString UserSettings::LoadFileChoice()
{
    // Without a saved choice the files choice is "all".
    return Open().value(QStringLiteral("view/files"), QStringLiteral("all")).toString();
}

void UserSettings::SaveRowFilter(catalogue::RowFilter filter, const QString& files)
{
    // Filter and files choice are written together, matching the two loads.
    QSettings settings = Open();
    settings.setValue(QStringLiteral("view/show"), static_cast<int>(filter));
    settings.setValue(QStringLiteral("view/files"), files);
}

std::vector<std::string> UserSettings::LoadReferenceLanguages()
{
    std::vector<std::string> codes;
    // Empty codes in the stored list are skipped.
    for (const QString& code : Open().value(QStringLiteral("suggestions/referenceLanguages")).toStringList())
        if (!code.isEmpty())
            codes.push_back(code.toStdString());
    return codes;
}

void UserSettings::SaveReferenceLanguages(const std::vector<std::string>& codes)
{
    QStringList list;
    for (const std::string& code : codes)
        list << QString::fromStdString(code);
    Open().setValue(QStringLiteral("suggestions/referenceLanguages"), list);
}

} // namespace lingua::editor::ui

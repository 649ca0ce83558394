#include "editor/ui/UserSettings.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

#include "editor/catalogue/DictionaryChoice.h"
#include "platform/UserFolders.h"

namespace lingua::editor::ui {

namespace {

// $XDG_CONFIG_HOME/LinguaSuite/LinguaDesk.ini (~/.config when unset).
QSettings Open()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("LinguaSuite"),
                     QStringLiteral("LinguaDesk"));
}

QString CheckKey(catalogue::CheckKind kind)
{
    return QStringLiteral("checks/") + QLatin1String(catalogue::CheckKindName(kind));
}

// Folder paths hold '/', which QSettings reads as a group separator.
QString LanguageKey(const std::string& folder)
{
    return QStringLiteral("languages/") + QString::fromLatin1(QByteArray::fromStdString(folder).toPercentEncoding());
}

const QString kRecentKey = QStringLiteral("installations/recent");

} // namespace

catalogue::SearchOptions UserSettings::LoadSearchOptions()
{
    QSettings settings = Open();
    catalogue::SearchOptions options;
    options.matchCase = settings.value(QStringLiteral("search/matchCase"), options.matchCase).toBool();
    options.wholeWord = settings.value(QStringLiteral("search/wholeWord"), options.wholeWord).toBool();
    options.regularExpression =
        settings.value(QStringLiteral("search/regularExpression"), options.regularExpression).toBool();
    const int scope = settings.value(QStringLiteral("search/scope"), static_cast<int>(options.scope)).toInt();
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
    return Open().value(QStringLiteral("spelling/") + QString::fromStdU16String(code)).toString();
}

void UserSettings::SetDictionaryChoice(const std::u16string& code, const QString& choice)
{
    QSettings settings = Open();
    const QString key = QStringLiteral("spelling/") + QString::fromStdU16String(code);
    if (choice.trimmed().isEmpty())
        settings.remove(key);
    else
        settings.setValue(key, choice.trimmed());
}

catalogue::QualitySettings UserSettings::QualitySettingsFor(const std::string& programFolder,
                                                            const catalogue::LanguageInfo& language)
{
    catalogue::QualitySettings settings;
    settings.dictionaryChoice = DictionaryChoice(language.code).toStdString();
    const std::string userData = platform::UserDataFolder();
    if (!userData.empty())
        settings.dictionaryFolders.push_back(userData + "/hunspell");
    for (const std::string& folder : catalogue::SystemDictionaryFolders())
        settings.dictionaryFolders.push_back(folder);
    settings.glossaryPaths = {programFolder + "LinguaDesk-glossary.csv", programFolder + "LinguaDesk-glossary.tbx"};
    if (!userData.empty()) {
        const std::string own = userData + "/LinguaSuite";
        QDir().mkpath(QString::fromStdString(own));
        settings.userWordsPath = own + "/LinguaDesk-words.txt";
        settings.glossaryPaths.push_back(own + "/LinguaDesk-glossary.csv");
        settings.glossaryPaths.push_back(own + "/LinguaDesk-glossary.tbx");
    }
    return settings;
}

QStringList UserSettings::RecentInstallations()
{
    QStringList folders = Open().value(kRecentKey).toStringList();
    folders.removeAll(QString());
    while (folders.size() > kRecentInstallations)
        folders.removeLast();
    return folders;
}

void UserSettings::AddRecentInstallation(const QString& folder)
{
    QStringList folders = RecentInstallations();
    folders.removeAll(folder);
    folders.prepend(folder);
    while (folders.size() > kRecentInstallations)
        folders.removeLast();
    Open().setValue(kRecentKey, folders);
}

std::string UserLanguageMemory::Recall(const std::string& folder) const
{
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

std::vector<std::string> UserSettings::LoadReferenceLanguages()
{
    std::vector<std::string> codes;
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

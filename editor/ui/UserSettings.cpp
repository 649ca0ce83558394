#include "editor/ui/UserSettings.h"

#include <QSettings>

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

} // namespace lingua::editor::ui

#include "editor/ui/UserSettings.h"

#include <QSettings>

namespace lingua::ui {

namespace {

// $XDG_CONFIG_HOME/LinguaSuite/LinguaDesk.ini (~/.config when unset).
QSettings Open()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("LinguaSuite"),
                     QStringLiteral("LinguaDesk"));
}

QString CheckKey(CheckKind kind)
{
    return QStringLiteral("checks/") + QLatin1String(CheckKindName(kind));
}

} // namespace

SearchOptions UserSettings::LoadSearchOptions()
{
    QSettings settings = Open();
    SearchOptions options;
    options.matchCase = settings.value(QStringLiteral("search/matchCase"), options.matchCase).toBool();
    options.wholeWord = settings.value(QStringLiteral("search/wholeWord"), options.wholeWord).toBool();
    options.regularExpression =
        settings.value(QStringLiteral("search/regularExpression"), options.regularExpression).toBool();
    const int scope = settings.value(QStringLiteral("search/scope"), static_cast<int>(options.scope)).toInt();
    if (scope >= static_cast<int>(SearchScope::Both) && scope <= static_cast<int>(SearchScope::Translation))
        options.scope = static_cast<SearchScope>(scope);
    return options;
}

void UserSettings::SaveSearchOptions(const SearchOptions& options)
{
    QSettings settings = Open();
    settings.setValue(QStringLiteral("search/matchCase"), options.matchCase);
    settings.setValue(QStringLiteral("search/wholeWord"), options.wholeWord);
    settings.setValue(QStringLiteral("search/regularExpression"), options.regularExpression);
    settings.setValue(QStringLiteral("search/scope"), static_cast<int>(options.scope));
}

CheckKinds UserSettings::LoadCheckKinds()
{
    QSettings settings = Open();
    CheckKinds kinds = 0;
    for (CheckKind kind : AllCheckKinds()) {
        if (settings.value(CheckKey(kind), true).toBool())
            kinds |= KindBit(kind);
    }
    return kinds;
}

void UserSettings::SaveCheckKinds(CheckKinds kinds)
{
    QSettings settings = Open();
    for (CheckKind kind : AllCheckKinds())
        settings.setValue(CheckKey(kind), (kinds & KindBit(kind)) != 0);
}

} // namespace lingua::ui

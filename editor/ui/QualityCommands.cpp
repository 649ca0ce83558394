#include "editor/ui/QualityCommands.h"

#include "editor/ui/UiString.h"
#include "editor/ui/UserSettings.h"

namespace lingua::editor::ui {

catalogue::CheckServices PrepareQuality(catalogue::AppContext& context, const std::string& programFolder,
                                        QString* notice)
{
    if (!context.currentLanguage)
        return {};
    const catalogue::LanguageInfo& language = *context.currentLanguage;
    catalogue::CheckServices services =
        context.quality.Prepare(language, UserSettings::QualitySettingsFor(programFolder, language), context.catalogue);
    const localisation::CLanguage* strings = context.uiStringTable.get();
    QStringList lines;
    if (context.quality.TakeMissingDictionary())
        lines << UiString(strings, u"IDS_NO_DICTIONARY", "No spelling dictionary for %1: spelling is not checked.")
                     .arg(QString::fromStdU16String(language.name));
    for (const std::string& problem : context.quality.TakeGlossaryProblems())
        lines << UiString(strings, u"IDS_GLOSSARY_PROBLEM", "Glossary: %1").arg(QString::fromStdString(problem));
    if (notice)
        *notice = lines.join(QStringLiteral("\n"));
    return services;
}

} // namespace lingua::editor::ui

/*
 * Connects the main window to the quality checks. PrepareQuality and PrepareRowWarnings both ask
 * context.quality to prepare for the current language, using the user's settings for the program
 * folder and the catalogue. PrepareQuality also turns a missing dictionary into a notice sentence
 * and, when given an owner window, shows the glossary problems. TellGlossaryProblems shows the
 * problems returned by TakeGlossaryProblems in one message box, capped at kListedProblems lines.
 */
#include "editor/ui/QualityCommands.h"

#include <QStringList>

#include "editor/ui/MessageBoxes.h"
#include "editor/ui/UiString.h"
#include "editor/ui/UserSettings.h"

namespace lingua::editor::ui {

namespace {

// A long list shows its first lines, so the box still fits the screen.
constexpr size_t kListedProblems = 20;

} // namespace

catalogue::CheckServices PrepareQuality(catalogue::AppContext& context, const std::string& programFolder,
                                        QString* notice, QWidget* owner)
{
    // With no current language, default-constructed services are returned and `notice` is left
    // untouched.
    if (!context.currentLanguage)
        return {};
    const catalogue::LanguageInfo& language = *context.currentLanguage;
    catalogue::CheckServices services =
        context.quality.Prepare(language, UserSettings::QualitySettingsFor(programFolder, language), context.catalogue);
    const localisation::CLanguage* strings = context.uiStringTable.get();
    QString missing;
    if (context.quality.TakeMissingDictionary())
        missing = UiString(strings, u"IDS_NO_DICTIONARY", "No spelling dictionary for %1: spelling is not checked.")
                      .arg(QString::fromStdU16String(language.name));
    // An empty string is written when no dictionary is missing, so the caller's earlier notice is
    // replaced.
    if (notice)
        *notice = missing;
    if (owner)
        TellGlossaryProblems(owner, context);
    return services;
}

bool TellGlossaryProblems(QWidget* owner, catalogue::AppContext& context)
{
    const std::vector<std::string> problems = context.quality.TakeGlossaryProblems();
    if (problems.empty())
        return false;
    const localisation::CLanguage* strings = context.uiStringTable.get();
    QStringList lines;
    lines << UiString(strings, u"IDS_GLOSSARY_PROBLEMS",
                      "The glossary was read without these rows and files; its other terms are used:");
    // At most 20 problems are listed. With 25 problems, the box shows the heading, 20 lines and
    // "... and 5 more.".
    for (size_t i = 0; i < problems.size() && i < kListedProblems; ++i)
        lines << QString::fromStdString(problems[i]);
    if (problems.size() > kListedProblems)
        lines << UiString(strings, u"IDS_GLOSSARY_MORE_PROBLEMS", "... and %1 more.")
                     .arg(problems.size() - kListedProblems);
    MessageRequest request;
    request.caption = ApplicationTitle();
    request.text = lines.join(QLatin1Char('\n'));
    request.rightToLeft = context.uiRightToLeft;
    MessageBoxes::Show(owner, request);
    return true;
}

// Prepares the same services as PrepareQuality but drops them. It writes no notice and shows no
// message box.
void PrepareRowWarnings(catalogue::AppContext& context, const std::string& programFolder)
{
    if (context.currentLanguage)
        context.quality.Prepare(*context.currentLanguage,
                                UserSettings::QualitySettingsFor(programFolder, *context.currentLanguage),
                                context.catalogue);
}

} // namespace lingua::editor::ui

/*
 * Adds two commands to the Tools menu and handles them. The glossary command lets the user pick an
 * installation glossary and a user glossary, stores both choices in UserSettings and rereads the
 * glossaries at once. It then shows either the glossary problems or the number of terms read. The
 * user-words command edits the words file and reloads the words only when the dialog is accepted.
 * OnCommand routes a menu id to one of these handlers.
 */
#include "editor/ui/QualityFileCommands.h"

#include "editor/catalogue/AppContext.h"
#include "editor/ui/GlossaryFilesDlg.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/QualityCommands.h"
#include "editor/ui/UiString.h"
#include "editor/ui/UserSettings.h"
#include "editor/ui/UserWordsDlg.h"

namespace lingua::editor::ui {

// The window is the QObject parent, so Qt deletes this object together with the window.
QualityFileCommands::QualityFileCommands(QWidget* window, catalogue::AppContext& context, std::string programFolder)
    : QObject(window), m_window(window), m_context(context), m_programFolder(std::move(programFolder))
{}

void QualityFileCommands::AddTo(QMenu* tools, const AddCommand& addCommand)
{
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    const QString more = QStringLiteral("...");
    // "..." is appended to each caption because both commands open a dialog.
    addCommand(tools, ID_GLOSSARY_FILES, UiString(strings, u"IDS_GLOSSARY_FILES", "&Glossary files") + more, false);
    addCommand(tools, ID_USER_WORDS, UiString(strings, u"IDS_USER_WORDS", "&Your spelling words") + more, false);
}

bool QualityFileCommands::OnCommand(int id)
{
    // Returns true only for the two ids handled here, so the caller can offer other ids to other
    // handlers.
    switch (id) {
    case ID_GLOSSARY_FILES:
        OnGlossaryFiles();
        return true;
    case ID_USER_WORDS:
        OnUserWords();
        return true;
    default:
        return false;
    }
}

void QualityFileCommands::OnGlossaryFiles()
{
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    GlossaryFilesDlg dialog(strings, m_context.uiRightToLeft, UserSettings::InstallationGlossary(m_programFolder),
                            UserSettings::UserGlossary(), UserSettings::DefaultGlossaryFolder(m_programFolder),
                            UserSettings::DefaultUserGlossaryFolder(), m_window);
    // A cancelled dialog leaves both glossary settings as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    UserSettings::SetInstallationGlossary(m_programFolder, dialog.Installation());
    UserSettings::SetUserGlossary(dialog.User());
    // Read now, so that a bad row or a missing file is told while the choice is fresh.
    m_context.quality.ForgetGlossaries();
    // A null notice skips the dictionary sentence, and the missing owner keeps PrepareQuality from
    // showing the problems. They are shown just below instead.
    PrepareQuality(m_context, m_programFolder, nullptr);
    // When problems were shown, the term count message is skipped, so only one box appears.
    if (TellGlossaryProblems(m_window, m_context))
        return;
    MessageRequest request;
    request.caption = ApplicationTitle();
    // The count comes from the terms as read just now by PrepareQuality.
    request.text =
        UiString(strings, u"IDS_GLOSSARY_READ", "Agreed terms read: %1").arg(m_context.quality.Terms().Size());
    request.rightToLeft = m_context.uiRightToLeft;
    MessageBoxes::Show(m_window, request);
}

void QualityFileCommands::OnUserWords()
{
    const std::string path = UserSettings::UserWordsPath();
    if (path.empty())
        return; // no data folder to keep them in
    UserWordsDlg dialog(m_context.uiStringTable.get(), m_context.uiRightToLeft, path, m_window);
    // User words are reloaded only after an accepted dialog; a cancel changes nothing in the
    // checks.
    if (dialog.exec() == QDialog::Accepted)
        m_context.quality.ReloadUserWords();
}

} // namespace lingua::editor::ui

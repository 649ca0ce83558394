/*
 * Decides the installation folder a run starts on, and supplies the Tools menu commands that open
 * another installation in a separate process. ChooseInstallation and InstallationCommands both
 * resolve the folder, report failure through ShowFolderNotOpened, and record each folder they open
 * in the recent list kept by UserSettings. AddTo must run before OnCommand, since the recent ids
 * index the list that AddTo captured.
 */
#include "editor/ui/InstallationChoice.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QProcess>

#include <cstdio>

#include "editor/ui/FileDialogs.h"
#include "editor/ui/MessageBoxes.h"
#include "editor/ui/UiString.h"
#include "editor/ui/UserSettings.h"
#include "platform/ProgramPath.h"

namespace lingua::editor::ui {

namespace {

constexpr const char* kFolderNotOpened = "The folder could not be opened:";

// Each failure goes to standard error in English and to an error message box, with the folder on
// its own line below the text; the default text is the untranslated constant, and Open passes the
// string-table caption instead.
void ShowFolderNotOpened(QWidget* owner, const std::string& folder, const QString& text = kFolderNotOpened)
{
    std::fprintf(stderr, "LinguaDesk: the folder could not be opened: %s\n", folder.c_str());
    MessageRequest request;
    request.caption = ApplicationTitle();
    request.text = text + QLatin1Char('\n') + QString::fromStdString(folder);
    request.errorIcon = true;
    MessageBoxes::Show(owner, request);
}

bool StartLinguaDesk(const QString& folder)
{
    // Starts this same program, detached, with the folder as its only argument; the result is
    // whether the process could be started.
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), {folder});
}

} // namespace

std::string ChooseInstallation(const catalogue::StartRequest& request)
{
    std::string folder;
    switch (request.kind) {
    case catalogue::StartRequest::Kind::Open:
        folder = request.folder;
        break;
    // A missing folder is reported with request.problem and no owner window, and nothing is
    // remembered.
    case catalogue::StartRequest::Kind::Missing:
        ShowFolderNotOpened(nullptr, request.problem);
        return {};
    case catalogue::StartRequest::Kind::Ask: {
        const QString chosen = FileDialogs::ExistingFolder();
        // Cancelling the chooser returns empty with no message.
        if (chosen.isEmpty())
            return {};
        folder = platform::ResolvedFolder(chosen.toStdString());
        // A chosen folder that does not resolve is reported in the form the chooser gave it.
        if (folder.empty()) {
            ShowFolderNotOpened(nullptr, chosen.toStdString());
            return {};
        }
        break;
    }
    default:
        return {};
    }
    // Only the Open path and a resolved Ask reach here, so only a folder that is worked on is
    // remembered.
    UserSettings::AddRecentInstallation(QString::fromStdString(folder));
    return folder;
}

InstallationCommands::InstallationCommands(QWidget* window, const localisation::CLanguage* strings,
                                           std::string currentFolder)
    : QObject(window), m_window(window), m_strings(strings), m_currentFolder(std::move(currentFolder)),
      m_opener(StartLinguaDesk)
{}

QString InstallationCommands::Caption(const char16_t* key, const char* fallback) const
{
    return UiString(m_strings, key, fallback);
}

void InstallationCommands::AddTo(QMenu* tools, const AddCommand& addCommand)
{
    tools->addSeparator();
    addCommand(tools, ID_OPEN_INSTALLATION,
               Caption(u"IDS_OPEN_INSTALLATION", "&Other installation") + QStringLiteral("..."), false);
    QMenu* recent = tools->addMenu(Caption(u"IDS_RECENT_INSTALLATIONS", "Re&cent installations"));
    recent->setObjectName(QStringLiteral("recentMenu"));
    m_recent = UserSettings::RecentInstallations();
    // The current folder is dropped so that the menu does not offer the installation this window
    // already has; OnCommand later indexes this snapshot.
    m_recent.removeAll(QString::fromStdString(m_currentFolder));
    // Only 16 ids exist, from ID_RECENT_FIRST to ID_RECENT_LAST, so further recent folders get no
    // item.
    for (int i = 0; i < m_recent.size() && ID_RECENT_FIRST + i <= ID_RECENT_LAST; ++i)
        addCommand(recent, ID_RECENT_FIRST + i, m_recent[i], true);
    recent->setEnabled(!m_recent.isEmpty());
}

bool InstallationCommands::OnCommand(int id)
{
    if (id == ID_OPEN_INSTALLATION) {
        const QString chosen = FileDialogs::ExistingFolder();
        if (!chosen.isEmpty())
            Open(chosen);
        return true;
    }
    if (id >= ID_RECENT_FIRST && id <= ID_RECENT_LAST) {
        const int i = id - ID_RECENT_FIRST;
        // The index is checked against the snapshot, so an id past the listed folders does nothing
        // but still counts as handled.
        if (i < m_recent.size())
            Open(m_recent[i]);
        return true;
    }
    return false;
}

void InstallationCommands::Open(const QString& folder)
{
    const std::string resolved = platform::ResolvedFolder(folder.toStdString());
    // A folder that does not resolve, or whose opener fails, is reported as it was given and is
    // not added to the recent list.
    if (resolved.empty() || !m_opener(QString::fromStdString(resolved))) {
        ShowFolderNotOpened(m_window, folder.toStdString(), Caption(u"IDS_ERR_FOLDER_NOT_OPENED", kFolderNotOpened));
        return;
    }
    UserSettings::AddRecentInstallation(QString::fromStdString(resolved));
}

} // namespace lingua::editor::ui

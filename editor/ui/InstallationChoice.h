#pragma once
// Which installation a LinguaDesk run works on: the one asked for, or one the
// user picks, and the Tools menu's commands to open another.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

#include "editor/catalogue/Installation.h"

class QAction;
class QMenu;
class QWidget;

namespace lingua::editor::localisation {
class CLanguage;
}

namespace lingua::editor::ui {

// The folder to work on (resolved, trailing '/'), remembered among the
// recent installations; empty when there is none: a folder that cannot be
// opened (said on standard error and in a message box) or a chooser the user
// cancelled. Needs a QApplication.
std::string ChooseInstallation(const catalogue::StartRequest& request);

// Tools › Other installation... and Tools › Recent installations. Each opens
// the folder in a LinguaDesk of its own, so the edits of this window stay
// where they are.
class InstallationCommands : public QObject {
    Q_OBJECT
public:
    static constexpr int ID_OPEN_INSTALLATION = 32900;
    static constexpr int ID_RECENT_FIRST = 32901;
    static constexpr int ID_RECENT_LAST = ID_RECENT_FIRST + 15;

    // `currentFolder`: the installation this window works on; it is left out
    // of the recent list.
    InstallationCommands(QWidget* window, const localisation::CLanguage* strings, std::string currentFolder);

    // Adds the two items; `addCommand` makes a menu item for an id, with a
    // caption that is shown as it stands when nameFromFile is set.
    using AddCommand = std::function<QAction*(QMenu*, int id, const QString& caption, bool nameFromFile)>;
    void AddTo(QMenu* tools, const AddCommand& addCommand);

    // False when `id` is none of these commands.
    bool OnCommand(int id);

    // Test seam: how a folder is opened (default: a new LinguaDesk process).
    void SetOpener(std::function<bool(const QString& folder)> opener) { m_opener = std::move(opener); }

private:
    QString Caption(const char16_t* key, const char* fallback) const;
    void Open(const QString& folder);

    QWidget* m_window;
    const localisation::CLanguage* m_strings;
    std::string m_currentFolder;
    QStringList m_recent;
    std::function<bool(const QString&)> m_opener;
};

} // namespace lingua::editor::ui

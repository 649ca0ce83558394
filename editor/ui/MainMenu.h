#pragma once
// The main window's menu bar: the Language popup, the localised Tools popup
// and the Version popup (or none), rebuilt by every new main window. Each
// item carries its command id; choosing it runs the window's command.

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace lingua::editor::catalogue {
struct AppContext;
class VersionList;
} // namespace lingua::editor::catalogue

namespace lingua::editor::ui {

class MainMenu : public QObject {
    Q_OBJECT
public:
    // `runCommand`: the window's command dispatch.
    MainMenu(QMenuBar* bar, catalogue::AppContext& context, catalogue::VersionList& versions,
             std::function<void(int id)> runCommand);

    // The item `id` in `menu`, named "command<id>". `nameFromFile`: a
    // language or version name, whose '&' is no mnemonic.
    QAction* AddCommand(QMenu* menu, int id, const QString& caption, bool nameFromFile = false);

    // Builds the bar. `fillTools` adds the commands of the window's other
    // collaborators after Revision Note. The Version item at
    // `versionPosition` is marked and chooses the version filter.
    void Build(int versionPosition, const std::function<void(QMenu* exportMenu, QMenu* tools)>& fillTools);

    // A Language item chosen: the marks follow the current language; the
    // index of the language to switch to, or -1 when there is nothing to do.
    int ChooseLanguage(int id);
    // A Version item chosen: marks it, selects its filter and returns its
    // position; -1 when there is no Version popup.
    int ChooseVersion(int id);

private:
    QMenuBar* m_bar;
    catalogue::AppContext& m_context;
    catalogue::VersionList& m_versions;
    std::function<void(int id)> m_runCommand;
    QMenu* m_languageMenu = nullptr;
    QMenu* m_versionMenu = nullptr;
};

} // namespace lingua::editor::ui

/*
 * Builds the main window's menu bar: the Language menu, the Tools menu with its Export submenu,
 * and a Version menu when versions exist. Every item goes through AddCommand, which stores the
 * command id in the action's data and the raw caption in a property, and passes that id to the
 * runCommand callback when the item is triggered. ChooseLanguage and ChooseVersion turn a
 * triggered id back into a language index or a menu position, and keep the check marks in step.
 */
#include "editor/ui/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/VersionList.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

namespace {

constexpr const char* kCaptionProperty = "caption";

// Menu texts treat '&' as a mnemonic marker. Captions of the string table
// carry their mnemonics; names from files (languages, versions) are shown as
// they stand.
QString NameText(const QString& name)
{
    QString text = name;
    // Doubling '&' makes the menu show it literally: "A & B" becomes "A && B" and displays as
    // typed.
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The caption an item was made with, before any '&' was doubled.
QString Caption(const QAction* action)
{
    return action->property(kCaptionProperty).toString();
}

} // namespace

MainMenu::MainMenu(QMenuBar* bar, catalogue::AppContext& context, catalogue::VersionList& versions,
                   std::function<void(int id)> runCommand)
    : QObject(bar), m_bar(bar), m_context(context), m_versions(versions), m_runCommand(std::move(runCommand))
{}

QAction* MainMenu::AddCommand(QMenu* menu, int id, const QString& caption, bool nameFromFile)
{
    QAction* action = menu->addAction(nameFromFile ? NameText(caption) : caption);
    // The raw caption is stored so that Build and ChooseVersion can pass a version name to
    // SelectVersion without the doubled '&'.
    action->setProperty(kCaptionProperty, caption);
    action->setData(id);
    // The object name carries the id, for example "command32900", so an item can be found by its
    // command.
    action->setObjectName(QStringLiteral("command%1").arg(id));
    connect(action, &QAction::triggered, this, [this, id] { m_runCommand(id); });
    return action;
}

void MainMenu::Build(int versionPosition, const std::function<void(QMenu* exportMenu, QMenu* tools)>& fillTools)
{
    using Window = CLinguaDeskDlg;
    const localisation::CLanguage* strings = m_context.uiStringTable.get();
    // Clearing the bar first lets Build run again and replace all of its menus.
    m_bar->clear();

    m_languageMenu = m_bar->addMenu(UiString(strings, u"IDS_LANGUAGE"));
    m_languageMenu->setObjectName(QStringLiteral("languageMenu"));
    // Languages past ID_LANGUAGE_LAST get no item; only the item of the current language is
    // checked.
    for (size_t i = 0; i < m_context.languages.size(); ++i) {
        const int id = Window::ID_LANGUAGE_FIRST + static_cast<int>(i);
        if (id > Window::ID_LANGUAGE_LAST)
            break; // further ids belong to the Tools commands
        QAction* action = AddCommand(m_languageMenu, id, QString::fromStdU16String(m_context.languages[i].name), true);
        action->setCheckable(true);
        action->setChecked(m_context.currentLanguage == &m_context.languages[i]);
    }

    QMenu* tools = m_bar->addMenu(UiString(strings, u"IDS_TOOLS"));
    tools->setObjectName(QStringLiteral("toolsMenu"));
    QMenu* exportMenu = tools->addMenu(UiString(strings, u"IDS_EXPORT"));
    exportMenu->setObjectName(QStringLiteral("exportMenu"));
    const QString more = QStringLiteral("...");
    AddCommand(exportMenu, Window::ID_EXPORT_FILE, UiString(strings, u"IDS_EXPORT_EXE") + more);
    AddCommand(exportMenu, Window::ID_EXPORT_TEXT, UiString(strings, u"IDS_EXPORT_TXT") + more);
    AddCommand(exportMenu, Window::ID_REPORT, UiString(strings, u"IDS_REPORT_VEL") + more);
    AddCommand(tools, Window::ID_REVISION_NOTE, UiString(strings, u"IDS_REVISE_NOTE"));
    // fillTools, when given, adds further items to the Export submenu and the Tools menu after the
    // built-in ones.
    if (fillTools)
        fillTools(exportMenu, tools);

    // The pointer is reset so that ChooseVersion finds no menu when the version list is empty.
    m_versionMenu = nullptr;
    const std::vector<std::u16string> names = m_versions.Names();
    if (names.empty())
        return; // no Version item at all
    m_versionMenu = m_bar->addMenu(UiString(strings, u"IDS_VERSION_STR"));
    m_versionMenu->setObjectName(QStringLiteral("versionMenu"));
    // Position 0 is the All item, so a position k from 1 onward marks the version names[k - 1].
    AddCommand(m_versionMenu, Window::ID_VERSION_ALL, UiString(strings, u"IDS_VERSION_ALL"))->setCheckable(true);
    for (size_t i = 0; i < names.size(); ++i) {
        const int id = Window::ID_VERSION_FIRST + static_cast<int>(i);
        if (id > Window::ID_VERSION_LAST)
            break;
        AddCommand(m_versionMenu, id, QString::fromStdU16String(names[i]), true)->setCheckable(true);
    }
    // The marked item chooses the filter by its caption; a position past the
    // end marks nothing and selects no version.
    const QList<QAction*> items = m_versionMenu->actions();
    QString caption;
    if (versionPosition >= 0 && versionPosition < items.size()) {
        items[versionPosition]->setChecked(true);
        caption = Caption(items[versionPosition]);
    }
    // An empty caption is passed when the position matches no item.
    m_versions.SelectVersion(caption.toStdU16String());
}

int MainMenu::ChooseLanguage(int id)
{
    // An id below ID_LANGUAGE_FIRST wraps to a huge index and is rejected below.
    const size_t i = static_cast<size_t>(id - CLinguaDeskDlg::ID_LANGUAGE_FIRST);
    // Qt toggled the item already; the marks always follow the current language.
    const QList<QAction*> items = m_languageMenu->actions();
    // The marks are reset to the language that is still current; the returned index tells the
    // caller which language to switch to.
    for (int k = 0; k < items.size(); ++k)
        items[k]->setChecked(static_cast<size_t>(k) < m_context.languages.size() &&
                             m_context.currentLanguage == &m_context.languages[k]);
    // Returns -1 for an id beyond the languages or for the language already in use, else the
    // index: with three languages and the first current, ID_LANGUAGE_FIRST + 2 gives 2.
    if (i >= m_context.languages.size() || m_context.currentLanguage == &m_context.languages[i])
        return -1;
    return static_cast<int>(i);
}

int MainMenu::ChooseVersion(int id)
{
    if (!m_versionMenu)
        return -1;
    QString caption;
    const QList<QAction*> items = m_versionMenu->actions();
    // The caption comes from the item whose data equals id; if none matches, an empty caption goes
    // to SelectVersion.
    for (QAction* action : items) {
        if (action->data().toInt() == id)
            caption = Caption(action);
    }
    m_versions.SelectVersion(caption.toStdU16String());
    // The position is counted from ID_VERSION_ALL, and only the item at that position stays
    // checked, which also undoes the toggle Qt made when an already checked item was clicked.
    const int position = id - CLinguaDeskDlg::ID_VERSION_ALL;
    for (int k = 0; k < items.size(); ++k)
        items[k]->setChecked(k == position);
    return position;
}

} // namespace lingua::editor::ui

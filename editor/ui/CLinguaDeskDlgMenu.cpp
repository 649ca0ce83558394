// The main window's menu bar: Language popup, localised Tools popup and the
// Version popup (or none), rebuilt by every new main window.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/LanguageSetup.h"
#include "editor/ui/CLinguaDeskDlg.h"
#include "editor/ui/ExchangeCommands.h"
#include "editor/ui/InstallationChoice.h"

namespace lingua::editor::ui {

namespace {

constexpr const char* kCaptionProperty = "caption";

// Menu texts treat '&' as a mnemonic marker. Captions of the string table
// carry their mnemonics; names from files (languages, versions) are shown as
// they stand.
QString NameText(const QString& name)
{
    QString text = name;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The caption an item was made with, before any '&' was doubled.
QString Caption(const QAction* action)
{
    return action->property(kCaptionProperty).toString();
}

} // namespace

QAction* CLinguaDeskDlg::AddCommand(QMenu* menu, int id, const QString& caption, bool nameFromFile)
{
    QAction* action = menu->addAction(nameFromFile ? NameText(caption) : caption);
    action->setProperty(kCaptionProperty, caption);
    action->setData(id);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    return action;
}

void CLinguaDeskDlg::BuildMenu()
{
    m_menuBar->clear();

    m_languageMenu = m_menuBar->addMenu(Ui("IDS_LANGUAGE"));
    m_languageMenu->setObjectName(QStringLiteral("languageMenu"));
    for (size_t i = 0; i < m_context.languages.size(); ++i) {
        const int id = ID_LANGUAGE_FIRST + static_cast<int>(i);
        if (id > ID_LANGUAGE_LAST)
            break; // further ids belong to the Tools commands
        QAction* action = AddCommand(m_languageMenu, id, QString::fromStdU16String(m_context.languages[i].name), true);
        action->setCheckable(true);
        action->setChecked(m_context.currentLanguage == &m_context.languages[i]);
    }

    QMenu* tools = m_menuBar->addMenu(Ui("IDS_TOOLS"));
    tools->setObjectName(QStringLiteral("toolsMenu"));
    QMenu* exportMenu = tools->addMenu(Ui("IDS_EXPORT"));
    exportMenu->setObjectName(QStringLiteral("exportMenu"));
    const QString more = QStringLiteral("...");
    AddCommand(exportMenu, ID_EXPORT_FILE, Ui("IDS_EXPORT_EXE") + more);
    AddCommand(exportMenu, ID_EXPORT_TEXT, Ui("IDS_EXPORT_TXT") + more);
    AddCommand(exportMenu, ID_REPORT, Ui("IDS_REPORT_VEL") + more);
    AddCommand(tools, ID_REVISION_NOTE, Ui("IDS_REVISE_NOTE"));
    m_exchangeCommands->AddTo(exportMenu, tools,
                              [this](QMenu* menu, int id, const QString& caption, bool nameFromFile) {
                                  return AddCommand(menu, id, caption, nameFromFile);
                              });
    CreateTranslatorCommands(tools);
    m_installationCommands->AddTo(tools, [this](QMenu* menu, int id, const QString& caption, bool nameFromFile) {
        return AddCommand(menu, id, caption, nameFromFile);
    });

    m_versionMenu = nullptr;
    const std::vector<std::u16string> names = m_versions.Names();
    if (names.empty())
        return; // no Version item at all
    m_versionMenu = m_menuBar->addMenu(Ui("IDS_VERSION_STR"));
    m_versionMenu->setObjectName(QStringLiteral("versionMenu"));
    AddCommand(m_versionMenu, ID_VERSION_ALL, Ui("IDS_VERSION_ALL"))->setCheckable(true);
    for (size_t i = 0; i < names.size(); ++i) {
        const int id = ID_VERSION_FIRST + static_cast<int>(i);
        if (id > ID_VERSION_LAST)
            break;
        AddCommand(m_versionMenu, id, QString::fromStdU16String(names[i]), true)->setCheckable(true);
    }
    // The marked item chooses the filter by its caption; a position past the
    // end marks nothing and selects no version.
    const QList<QAction*> items = m_versionMenu->actions();
    QString caption;
    if (m_versionPosition >= 0 && m_versionPosition < items.size()) {
        items[m_versionPosition]->setChecked(true);
        caption = Caption(items[m_versionPosition]);
    }
    m_versions.SelectVersion(caption.toStdU16String());
}

void CLinguaDeskDlg::OnLanguageCommand(int id)
{
    const size_t i = static_cast<size_t>(id - ID_LANGUAGE_FIRST);
    // Qt toggled the item already; the marks always follow the current language.
    const QList<QAction*> items = m_languageMenu->actions();
    for (int k = 0; k < items.size(); ++k)
        items[k]->setChecked(static_cast<size_t>(k) < m_context.languages.size() &&
                             m_context.currentLanguage == &m_context.languages[k]);
    if (i >= m_context.languages.size() || m_context.currentLanguage == &m_context.languages[i])
        return;
    catalogue::SwitchLanguage(m_context, m_context.languages[i], m_programFolder);
    m_savedRect = geometry();
    done(QDialog::Accepted);
}

void CLinguaDeskDlg::OnVersionCommand(int id)
{
    if (!m_versionMenu)
        return;
    QString caption;
    const QList<QAction*> items = m_versionMenu->actions();
    for (QAction* action : items) {
        if (action->data().toInt() == id)
            caption = Caption(action);
    }
    m_versions.SelectVersion(caption.toStdU16String());
    const int position = id - ID_VERSION_ALL;
    for (int k = 0; k < items.size(); ++k)
        items[k]->setChecked(k == position);
    m_versionPosition = position;
}

} // namespace lingua::editor::ui

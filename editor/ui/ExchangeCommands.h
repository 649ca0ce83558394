#pragma once
// Tools › Export › XLIFF… and PO…, and Tools › Import…: a language goes out
// to an outside translator and comes back as pending edits, after a preview.

#include <QObject>
#include <QString>

#include <functional>
#include <string>

#include "editor/exchange/ExchangeUnits.h"

namespace lingua::editor::catalogue {
struct AppContext;
}
class QAction;
class QMenu;
class QWidget;

namespace lingua::editor::session {
class EditSession;
}

namespace lingua::editor::ui {

class ExchangeCommands : public QObject {
    Q_OBJECT
public:
    static constexpr int ID_EXPORT_XLIFF = 32950;
    static constexpr int ID_EXPORT_PO = 32951;
    static constexpr int ID_IMPORT = 32952;

    // `currentScope`: the window's filter, version lists and warning kinds;
    // accepted imports take the path of `session`.
    // `programFolder` finds the installation's glossary for the preview's warnings.
    ExchangeCommands(QWidget* window, catalogue::AppContext& context, session::EditSession& session,
                     std::string programFolder, std::function<exchange::ExchangeScope()> currentScope);

    using AddCommand = std::function<QAction*(QMenu*, int id, const QString& caption, bool nameFromFile)>;
    // The two exports go into the Export popup, Import into Tools.
    void AddTo(QMenu* exportMenu, QMenu* tools, const AddCommand& addCommand);

    // False when `id` is none of these commands.
    bool OnCommand(int id);

private:
    void OnExport(bool xliff);
    void OnImport();
    void Tell(const QString& text) const;

    QWidget* m_window;
    catalogue::AppContext& m_context;
    std::string m_programFolder;
    std::function<exchange::ExchangeScope()> m_currentScope;
    session::EditSession& m_session;
};

} // namespace lingua::editor::ui

#pragma once
// Every edit of the run before it goes out: language, English text, old and
// new text; sortable, filtered by a text, and any selection reverted.

#include <QDialog>

namespace lingua::editor::catalogue {
struct AppContext;
}
namespace lingua::editor::session {
class EditSession;
}
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace lingua::editor::ui {

class PendingEditsDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids, also the objectNames.
    static constexpr int IDC_FILTER = 1101;
    static constexpr int IDC_EDITS = 1102;
    static constexpr int IDC_REVERT = 1103;
    static constexpr int IDC_CLOSE = 1104;
    enum Column {
        LanguageColumn,
        EnglishColumn,
        OldTextColumn,
        NewTextColumn,
    };

    // Reverts take the path of `session`.
    PendingEditsDlg(catalogue::AppContext& context, session::EditSession& session, QWidget* parent = nullptr);

    // Reverts the selected edits.
    void OnRevert();
    bool RevertedAny() const { return m_revertedAny; }
    QTableView* Table() const { return m_table; }

private:
    void Fill();

    catalogue::AppContext& m_context;
    session::EditSession& m_session;
    QLineEdit* m_filter;
    QTableView* m_table;
    QStandardItemModel* m_model;
    QSortFilterProxyModel* m_sorted;
    QPushButton* m_revert;
    bool m_revertedAny = false;
};

} // namespace lingua::editor::ui

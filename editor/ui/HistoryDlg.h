#pragma once
// What went out, from the journal: each delivery (time, way, how many edits)
// and its edits with their old and new texts; the chosen edits of one
// delivery can be taken back the way they went out.

#include <QDialog>

#include <vector>

#include "editor/journal/JournalEntry.h"

namespace lingua::editor::catalogue {
struct AppContext;
}
namespace lingua::editor::journal {
class CEditJournal;
}
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace lingua::editor::ui {

class RevisionCommands;

class HistoryDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids, also the objectNames.
    static constexpr int IDC_DELIVERIES = 1301;
    static constexpr int IDC_EDITS = 1302;
    static constexpr int IDC_TAKE_BACK = 1303;
    static constexpr int IDC_CLOSE = 1304;

    HistoryDlg(const catalogue::AppContext& context, const journal::CEditJournal& journal, RevisionCommands& commands,
               QWidget* parent = nullptr);

    // Shows the edits of delivery `row` (newest first).
    void SelectDelivery(int row);
    // Selects edit rows of the shown delivery.
    void SelectEdits(const std::vector<int>& rows);
    // Takes back the selected edits of the shown delivery.
    void OnTakeBack();

    QTableView* Deliveries() const { return m_deliveries; }
    QTableView* Edits() const { return m_edits; }

private:
    void FillDeliveries();

    const catalogue::AppContext& m_context;
    const journal::CEditJournal& m_journal;
    RevisionCommands& m_commands;
    std::vector<journal::JournalEntry> m_history; // newest first
    int m_shown = -1;
    QTableView* m_deliveries;
    QStandardItemModel* m_deliveryModel;
    QTableView* m_edits;
    QStandardItemModel* m_editModel;
    QPushButton* m_takeBack;
};

} // namespace lingua::editor::ui

#pragma once
// Offered at start when the journal holds edits that never went out (the
// last run ended without Save, an export or the close question): the edits,
// each with a check box, and Restore all, Restore chosen or Discard; below
// them the damaged parts of the journal that were passed over, by place.

#include <QDialog>

#include <functional>
#include <vector>

#include "editor/journal/JournalReplay.h"

namespace lingua::editor::catalogue {
struct AppContext;
}
class QLabel;
class QStandardItemModel;
class QTableView;

namespace lingua::editor::ui {

class RecoveryDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids, also the objectNames.
    static constexpr int IDC_EDITS = 1201;
    static constexpr int IDC_RESTORE_ALL = 1202;
    static constexpr int IDC_RESTORE_CHOSEN = 1203;
    static constexpr int IDC_DISCARD = 1204;
    static constexpr int IDC_DAMAGED = 1205;
    enum Column {
        LanguageColumn,
        EnglishColumn,
        NewTextColumn,
    };
    enum class Answer {
        Later, // closed without a choice: the edits stay in the journal
        Restore,
        Discard,
    };

    RecoveryDlg(const catalogue::AppContext& context, std::vector<journal::JournalEdit> edits,
                const std::vector<journal::DamagedPart>& damaged = {}, QWidget* parent = nullptr);

    // The editor pane's drafts of the last run, listed after the edits;
    // restored as drafts, not as edits.
    void OfferDrafts(std::vector<journal::JournalEdit> drafts);

    void OnRestoreAll();
    void OnRestoreChosen();
    void OnDiscard();
    // Ticks or clears the check box of row `row` (edits, then drafts).
    void SetChosen(int row, bool chosen);

    Answer GivenAnswer() const { return m_answer; }
    const std::vector<journal::JournalEdit>& Offered() const { return m_edits; }
    // The edits to restore, in the order given.
    const std::vector<journal::JournalEdit>& Chosen() const { return m_chosen; }
    const std::vector<journal::JournalEdit>& ChosenDrafts() const { return m_chosenDrafts; }
    QTableView* Table() const { return m_table; }
    // The text naming the damaged parts; empty when there are none.
    QString DamagedText() const;

    // Shows the dialog modally, or hands it to the test seam when one is set.
    Answer Ask();
    // Test seam: called instead of showing the dialog; it answers through the
    // On... functions. Empty: show the dialog.
    static void SetTestAnswerer(std::function<void(RecoveryDlg&)> answerer);

private:
    std::vector<journal::JournalEdit> m_edits;
    std::vector<journal::JournalEdit> m_chosen;
    std::vector<journal::JournalEdit> m_drafts;
    std::vector<journal::JournalEdit> m_chosenDrafts;
    const catalogue::AppContext& m_context;
    QTableView* m_table;
    QStandardItemModel* m_model;
    QLabel* m_damaged;
    Answer m_answer = Answer::Later;
};

} // namespace lingua::editor::ui

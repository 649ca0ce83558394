#pragma once
// The quality view of the current language: every string with a finding
// (kind, English, translation, what differs), filtered by kind; a
// double-click opens that string in the edit dialog and, after an edit,
// checks it (and the strings of the same English) again; Export writes the
// findings as CSV. The sweep runs on a thread of its own, with a progress
// bar and a Cancel button.

#include <QDialog>

#include <atomic>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/QualitySweep.h"

namespace lingua::editor::localisation {
class CLanguage;
}
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace lingua::editor::ui {

class QualityView : public QDialog {
    Q_OBJECT
public:
    enum Column {
        KindColumn,
        EnglishColumn,
        TranslationColumn,
        DifferenceColumn
    };

    // Opens the edit dialog on `entry`; the text the string shows after an
    // accepted edit, nothing when the dialog was cancelled.
    using OpenEntry = std::function<std::optional<std::string>(const catalogue::TextEntry& entry)>;

    // `entries` are the language's strings (views into the catalogue, which
    // outlives the view); the sweep starts at once.
    QualityView(const localisation::CLanguage* strings, std::vector<catalogue::TextEntry> entries,
                catalogue::CheckServices services, catalogue::CheckKinds kinds, OpenEntry open,
                QWidget* parent = nullptr);
    ~QualityView() override;

    // Waits for the sweep to end and its findings to be shown (for tests).
    void WaitForSweep();
    bool Finished() const { return m_finished; }
    bool Cancelled() const { return m_cancelled; }
    // A line above the findings (a language without a dictionary).
    void SetNotice(const QString& notice);

    const std::vector<catalogue::SweepFinding>& Findings() const { return m_findings; }
    QTableWidget* Table() const { return m_table; }
    QComboBox* KindFilter() const { return m_filter; }

    // Opens the finding in row `row` of the table, as a double-click does.
    void OpenRow(int row);
    // After an edit of entry `index` to `text`: that entry and those of the
    // same English (the edit gave them the text) are checked again.
    void Recheck(size_t index, std::string text);
    bool Edited() const { return m_edited; }

    // Writes the findings as CSV; false with the reason when it cannot.
    bool ExportTo(const QString& path, QString& reason) const;

    // Finding counts per kind of the sweep, once it has finished.
    std::array<size_t, catalogue::kCheckKindCount> Counts() const { return catalogue::CountFindings(m_findings); }

signals:
    void SweepFinished();

private:
    void OnProgress(size_t done);
    void OnFinished(std::vector<catalogue::SweepFinding> findings, bool cancelled);
    void FillTable();
    void FillFilter();
    void ShowStatus();
    void OnExport();
    void StopSweep();

    const localisation::CLanguage* m_strings;
    std::vector<catalogue::TextEntry> m_entries;
    catalogue::CheckServices m_services;
    catalogue::CheckKinds m_kinds;
    OpenEntry m_open;
    std::deque<std::string> m_editedTexts; // the entries' views point here after an edit
    bool m_edited = false;
    std::vector<catalogue::SweepFinding> m_findings;
    std::atomic<bool> m_cancel{false};
    std::thread m_sweep;
    bool m_finished = false;
    bool m_cancelled = false;

    QLabel* m_notice;
    QLabel* m_status;
    QProgressBar* m_progress;
    QPushButton* m_cancelButton;
    QComboBox* m_filter;
    QTableWidget* m_table;
    QPushButton* m_export;
};

} // namespace lingua::editor::ui

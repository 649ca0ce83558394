#pragma once
// The quality view of the current language: every string with a finding
// (kind, English, translation, what differs), filtered by kind; a
// double-click opens the string in the edit dialog, Export writes the
// findings as CSV. The sweep runs on a thread of its own, with a progress
// bar and a Cancel button.

#include <QDialog>

#include <atomic>
#include <functional>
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

    using OpenEntry = std::function<void(const catalogue::TextEntry& entry)>;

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
    void OnExport();
    void StopSweep();

    const localisation::CLanguage* m_strings;
    std::vector<catalogue::TextEntry> m_entries;
    catalogue::CheckServices m_services;
    OpenEntry m_open;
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

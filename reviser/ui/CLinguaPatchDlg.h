#pragma once
// The progress window: frameless, always on top, a status label and a
// progress bar. It swallows every key and cannot be closed; only the end of
// the main flow (WM_FLOW_FINISHED) ends it. The handlers run in the window's
// thread; the flow reaches them through queued calls (WindowFlowUi).

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

class QLabel;
class QProgressBar;

namespace lingua::reviser::ui {

class CLinguaPatchDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kIdProgress = 1000;

    explicit CLinguaPatchDlg(QWidget* parent = nullptr);
    ~CLinguaPatchDlg() override;

    // The dialog initialisation: range 0 to 100, the silent flag, on top,
    // then the main flow started on a worker thread.
    void Initialise(bool silent, std::function<void()> flow);
    // Waits for the worker to end (it has posted WM_FLOW_FINISHED by then).
    void WaitForFlow();

    bool IsSilent() const { return m_silent; }
    bool IsFinished() const { return m_finished; }
    QLabel* StatusLabel() const { return m_status; }
    QProgressBar* ProgressBar() const { return m_progress; }

    // WM_FOLDER_STARTED: the bar to 0; the label takes the text if one came.
    void OnFolderStarted(const std::optional<QString>& text);
    // WM_PROGRESS: the bar to the value, or to 100 above 100.
    void OnProgress(std::uint32_t percent);
    // WM_SHOW_REPORT: unless silent, the report dialog, modally.
    void OnShowReport(const std::optional<QString>& report);
    // WM_FLOW_FINISHED: the bar to 100, then the dialog ends as Cancel does.
    void OnFlowFinished();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    bool m_silent = false;
    bool m_finished = false;
    std::thread m_flow;
};

} // namespace lingua::reviser::ui

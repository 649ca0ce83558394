#pragma once
// The frameless loading dialog shown while the loading worker scans and
// loads the catalogue. It cannot be closed by the user: only the worker's
// WM_LOADING_FINISHED ends it.

#include <QDialog>

#include <atomic>
#include <string>

#include "editor/catalogue/LoadingWorker.h"

class QLabel;
class QProgressBar;
namespace lingua::editor::localisation {
class CLanguage;
}
namespace lingua::editor::catalogue {
struct AppContext;
}

namespace lingua::editor::ui {

class CLoadingDlg : public QDialog, public catalogue::ILoadingDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 133;
    static constexpr int IDC_CLOSE_ALL = 1006; // "IDS_CLOSE_ALL"
    static constexpr int IDC_LOADING = -1;     // "IDS_LOADING" and the moving dots
    static constexpr int IDC_PROGRESS = 1007;
    static constexpr int kDotsTimerMilliseconds = 1000;
    static constexpr const char* kLoadingTextName = "loadingText"; // objectName of IDC_LOADING

    // `strings` may be null (empty texts).
    explicit CLoadingDlg(const localisation::CLanguage* strings, QWidget* parent = nullptr);
    ~CLoadingDlg() override;

    // lingua::ILoadingDialog: called from the worker thread; the messages
    // arrive as queued calls on this dialog's thread.
    bool HasWindow() const override { return m_hasWindow; }
    void PostLoadingProgress(int percent) override;
    void PostLoadingFinished() override;

    // Message handlers, on the dialog's thread.
    void OnLoadingProgress(int percent);
    void OnLoadingFinished();
    // One tick of the dots timer.
    void OnTimer();

    QString LoadingText() const;
    int Progress() const;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QString m_loadingText;
    QLabel* m_loadingLabel = nullptr;
    QProgressBar* m_progress = nullptr;
    int m_timerId = 0;
    unsigned m_ticks = 0;
    bool m_finished = false;
    std::atomic<bool> m_hasWindow{false};
};

// Shows the loading dialog while a worker thread runs the loading worker on
// `context`, and returns when the worker has finished. `sleep` is the
// worker's pause (tests pass a short one). When no thread can be started the
// catalogue is loaded on this thread instead, without the dialog.
void RunCatalogueLoading(catalogue::AppContext& context, const std::string& programFolder,
                         const catalogue::SleepFunction& sleep = catalogue::SleepMilliseconds);

} // namespace lingua::editor::ui

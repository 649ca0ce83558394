/*
 * Shows a frameless, modal loading window that a worker thread drives and that only the worker can
 * end. The worker calls PostLoadingProgress and PostLoadingFinished, which queue OnLoadingProgress
 * and OnLoadingFinished onto the dialog's thread. OnLoadingFinished sets m_finished, and only
 * after that do done and closeEvent let the window go, while Escape is swallowed. A timer cycles
 * the dots after the loading text. RunCatalogueLoading starts the worker, runs the dialog's event
 * loop and joins the worker once the loop returns.
 */
#include "editor/ui/CLoadingDlg.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <system_error>
#include <thread>

#include "editor/catalogue/AppContext.h"
#include "editor/ui/UiString.h"

namespace lingua::editor::ui {

namespace {

// The dots after "IDS_LOADING" for a tick count: one to four, over and over.
QString Dots(unsigned ticks)
{
    // Tick 0 gives one dot, tick 3 gives four, and tick 5 gives 5 % 4 + 1 = 2.
    return QString(static_cast<int>(ticks % 4) + 1, QLatin1Char('.')) + QStringLiteral("   ");
}

} // namespace

CLoadingDlg::CLoadingDlg(const localisation::CLanguage* strings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("LinguaDesk"));
    setLayoutDirection(Qt::LeftToRight); // never mirrored
    setModal(true);

    // A thin frame stands in for the missing title bar.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto* closeAll = new QLabel(ui::UiString(strings, u"IDS_CLOSE_ALL"), frame);
    closeAll->setObjectName(QString::number(IDC_CLOSE_ALL));
    m_loadingText = ui::UiString(strings, u"IDS_LOADING");
    m_loadingLabel = new QLabel(m_loadingText + Dots(0), frame);
    m_loadingLabel->setObjectName(kLoadingTextName);
    m_progress = new QProgressBar(frame);
    m_progress->setObjectName(QString::number(IDC_PROGRESS));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(closeAll);
    layout->addWidget(m_loadingLabel);
    layout->addWidget(m_progress);
    setFixedSize(465, 95);

    m_timerId = startTimer(kDotsTimerMilliseconds);
}

CLoadingDlg::~CLoadingDlg() = default;

void CLoadingDlg::PostLoadingProgress(int percent)
{
    // The call is queued, so the lambda runs later on the dialog's thread and the worker thread
    // never touches the widgets itself.
    QMetaObject::invokeMethod(
        this, [this, percent] { OnLoadingProgress(percent); }, Qt::QueuedConnection);
}

void CLoadingDlg::PostLoadingFinished()
{
    QMetaObject::invokeMethod(
        this, [this] { OnLoadingFinished(); }, Qt::QueuedConnection);
}

void CLoadingDlg::OnLoadingProgress(int percent)
{
    m_progress->setValue(percent);
}

void CLoadingDlg::OnLoadingFinished()
{
    // This must be set before reject, because the overridden done refuses to close until it is
    // true.
    m_finished = true;
    if (m_timerId) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    reject();
}

void CLoadingDlg::OnTimer()
{
    ++m_ticks;
    m_loadingLabel->setText(m_loadingText + Dots(m_ticks));
}

QString CLoadingDlg::LoadingText() const
{
    return m_loadingLabel->text();
}

int CLoadingDlg::Progress() const
{
    return m_progress->value();
}

void CLoadingDlg::done(int result)
{
    // The worker fills the catalogue until its last message.
    if (m_finished)
        QDialog::done(result);
}

void CLoadingDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_hasWindow is atomic because the worker thread reads it through HasWindow.
    m_hasWindow = true;
}

void CLoadingDlg::closeEvent(QCloseEvent* event)
{
    // A close from the window system is ignored until the worker has finished.
    if (m_finished)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void CLoadingDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape is accepted and dropped, so QDialog never turns it into a reject.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CLoadingDlg::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void CLoadingDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timerId)
        OnTimer();
    else
        QDialog::timerEvent(event);
}

void RunCatalogueLoading(catalogue::AppContext& context, const std::string& programFolder,
                         const catalogue::SleepFunction& sleep)
{
    CLoadingDlg dialog(context.uiStringTable.get());
    std::thread worker;
    try {
        // The thread captures by reference. That holds only because join runs before the dialog
        // and the arguments go out of scope.
        worker = std::thread([&] { catalogue::RunLoadingWorker(context, programFolder, dialog, sleep); });
    } catch (const std::system_error&) {
        catalogue::LoadCatalogue(context, programFolder);
        return;
    }
    // exec returns only after OnLoadingFinished has let done through.
    dialog.exec();
    // The worker's last act was posting WM_LOADING_FINISHED; it ends at once.
    worker.join();
}

} // namespace lingua::editor::ui

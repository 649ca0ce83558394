#include "reviser/ui/CLinguaPatchDlg.h"

#include "reviser/PatchTexts.h"
#include "reviser/ui/CInfoDlg.h"
#include "reviser/ui/DialogUnits.h"
#include "reviser/ui/ProgramIcon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

namespace lingua::reviser::ui {

CLinguaPatchDlg::CLinguaPatchDlg(QWidget* parent)
    // A plain top-level window: Qt makes a parentless dialog transient for the
    // program, and window managers give transient windows no taskbar button.
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowIcon(ProgramIcon());
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    const DialogUnits units(font());
    setFixedSize(units.Size(320, 48));

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setGeometry(units.Rect(7, 7, 306, 18));
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QString::number(kIdProgress));
    m_progress->setGeometry(units.Rect(7, 26, 306, 15));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    // Keys for the window or its controls are dropped before anyone sees them.
    qApp->installEventFilter(this);
}

CLinguaPatchDlg::~CLinguaPatchDlg()
{
    qApp->removeEventFilter(this);
    WaitForFlow();
}

void CLinguaPatchDlg::Initialise(bool silent, std::function<void()> flow)
{
    m_progress->setRange(0, 100);
    m_silent = silent;
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (flow)
        m_flow = std::thread(std::move(flow));
}

void CLinguaPatchDlg::WaitForFlow()
{
    if (m_flow.joinable())
        m_flow.join();
}

void CLinguaPatchDlg::OnFolderStarted(const std::optional<QString>& text)
{
    m_progress->setValue(0);
    if (text)
        m_status->setText(*text);
}

void CLinguaPatchDlg::OnProgress(std::uint32_t percent)
{
    m_progress->setValue(percent > 100 ? 100 : static_cast<int>(percent));
}

void CLinguaPatchDlg::OnShowReport(const std::optional<QString>& report)
{
    if (m_silent)
        return;
    CInfoDlg info(report.value_or(QString()), this);
    info.exec();
}

void CLinguaPatchDlg::OnFlowFinished()
{
    m_progress->setValue(100);
    m_finished = true;
    QDialog::reject();
}

void CLinguaPatchDlg::reject()
{
    // Escape, a window manager's close: only the end of the flow may end it.
    if (m_finished)
        QDialog::reject();
}

void CLinguaPatchDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Without a title bar the window still gets a thin border.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CLinguaPatchDlg::closeEvent(QCloseEvent* event)
{
    if (m_finished)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

bool CLinguaPatchDlg::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && (widget == this || isAncestorOf(widget))) {
            // An accepted override keeps shortcuts from firing on the key as well.
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace lingua::reviser::ui

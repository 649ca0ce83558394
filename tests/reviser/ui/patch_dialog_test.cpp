/*
 * Tests CLinguaPatchDlg, the progress window, on its own. Its bar clamps values to 100. A folder
 * start resets the bar and sets or keeps the status label. The report goes to a CInfoDlg only when
 * not silent. Keys and close requests are ignored until OnFlowFinished. The window is frameless
 * and stays on top. KeyCounter and ReportCatcher watch the dialog from outside: one counts key
 * events that reach the bar, and the other closes the report dialog as it opens and keeps its
 * text.
 */
#include "reviser/ui/CInfoDlg.h"
#include "reviser/ui/CLinguaPatchDlg.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "tests/support/ui/ModalDialog.h"

using namespace lingua::reviser;
using namespace lingua::reviser::ui;

namespace {

// Counts the key events that reach a widget.
class KeyCounter : public QObject {
public:
    int keys = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            ++keys;
        // Returning false passes every event on, so counting does not change what the widget
        // receives.
        return false;
    }
};

// Closes the report dialog as soon as it is up and remembers its text.
struct ReportCatcher {
    bool shown = false;
    QString text;
    // Watches while `window` lives.
    void Arm(QObject& window)
    {
        // Arm must come before OnShowReport, because the report dialog blocks in its own loop
        // until accept closes it here.
        test_ui::WhenModalOpens<CInfoDlg>(
            [this](CInfoDlg* info) {
                shown = true;
                // toPlainText gives LF line ends, so callers compare against \n rather than the CR
                // LF report.
                text = info->ReportField()->toPlainText();
                info->accept();
            },
            &window);
    }
};

} // namespace

TEST(PatchDialog, ProgressIsClampedTo100)
{
    CLinguaPatchDlg dialog;
    // sent is unsigned: -1 and -50 become 4294967295 and 4294967246, far above 100, and must clamp
    // to 100 instead of turning negative.
    const struct {
        std::uint32_t sent;
        int shown;
    } cases[] = {{0, 0},
                 {42, 42},
                 {100, 100},
                 {101, 100},
                 {150, 100},
                 {static_cast<std::uint32_t>(-1), 100},
                 {static_cast<std::uint32_t>(-50), 100}};
    for (const auto& c : cases) {
        dialog.OnProgress(c.sent);
        EXPECT_EQ(dialog.ProgressBar()->value(), c.shown) << c.sent;
    }
}

TEST(PatchDialog, FolderStartedResetsTheBarAndKeepsTheLabelWithoutText)
{
    CLinguaPatchDlg dialog;
    dialog.OnProgress(80);
    dialog.OnFolderStarted(QStringLiteral("Main: /opt/q/"));
    EXPECT_EQ(dialog.ProgressBar()->value(), 0);
    EXPECT_EQ(dialog.StatusLabel()->text(), QStringLiteral("Main: /opt/q/"));
    dialog.OnProgress(70);
    // A nullopt text still resets the bar to 0 but leaves the previous label, Main: /opt/q/.
    dialog.OnFolderStarted(std::nullopt);
    EXPECT_EQ(dialog.ProgressBar()->value(), 0);
    EXPECT_EQ(dialog.StatusLabel()->text(), QStringLiteral("Main: /opt/q/"));
}

TEST(PatchDialog, ReportDialogOnlyWhenNotSilent)
{
    for (bool silent : {false, true}) {
        CLinguaPatchDlg dialog;
        // An empty flow callback is passed, since only the report handling is under test.
        dialog.Initialise(silent, {});
        dialog.show();
        ReportCatcher catcher;
        catcher.Arm(dialog);
        dialog.OnShowReport(QStringLiteral("Main:\r\n/opt/q/\r\n\r\n"));
        QApplication::processEvents(); // lets a silent run's timer fire too
        EXPECT_EQ(catcher.shown, !silent);
        if (!silent) {
            // The CR LF pairs come back from the field as LF.
            EXPECT_EQ(catcher.text, QStringLiteral("Main:\n/opt/q/\n\n"));
        }
    }
}

TEST(PatchDialog, EmptyOrMissingReportOpensAnEmptyField)
{
    CLinguaPatchDlg dialog;
    dialog.show();
    ReportCatcher catcher;
    catcher.Arm(dialog);
    // Even a missing report opens the dialog, with an empty field.
    dialog.OnShowReport(std::nullopt);
    EXPECT_TRUE(catcher.shown);
    EXPECT_EQ(catcher.text, QString());
}

TEST(PatchDialog, KeysAreSwallowedAndNothingClosesItButTheFlowsEnd)
{
    CLinguaPatchDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    KeyCounter counter;
    dialog.ProgressBar()->installEventFilter(&counter);
    QSignalSpy finished(&dialog, &QDialog::finished);

    // Each key goes both to the window and to the bar; none of them, nor Alt+F4, close() or
    // reject() below, may hide the window, emit finished or let a key reach the bar's filter.
    for (auto key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A}) {
        QTest::keyClick(&dialog, key);
        QTest::keyClick(dialog.ProgressBar(), key);
    }
    QTest::keyClick(&dialog, Qt::Key_F4, Qt::AltModifier);
    dialog.close();
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(counter.keys, 0);

    dialog.OnProgress(30);
    // Only the flow's end closes it: the bar jumps from 30 to 100, the window hides, and finished
    // fires once with Rejected.
    dialog.OnFlowFinished();
    EXPECT_EQ(dialog.ProgressBar()->value(), 100);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
}

TEST(PatchDialog, FramelessOnTopWithTitleAndIcon)
{
    CLinguaPatchDlg dialog;
    dialog.Initialise(false, {});
    EXPECT_EQ(dialog.windowType(), Qt::Window); // a dialog would get no taskbar button
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("LinguaPatch"));
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(dialog.ProgressBar()->minimum(), 0);
    EXPECT_EQ(dialog.ProgressBar()->maximum(), 100);
    // The id kIdProgress must find the same widget that ProgressBar returns.
    EXPECT_EQ(test_ui::FindControl<QProgressBar>(dialog, CLinguaPatchDlg::kIdProgress), dialog.ProgressBar());
}

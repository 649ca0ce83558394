/*
 * Shows a CInfoDlg with a long multi-line report and checks its title, its heading, and a
 * read-only, unwrapped report field that scrolls both ways and keeps the text as given. It then
 * checks that the OK button, Enter and Escape each close the dialog exactly once. Controls are
 * found by their numeric ids through test_ui::FindControl.
 */
#include "reviser/ui/CInfoDlg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/ui/ModalDialog.h"

using namespace lingua::reviser;
using namespace lingua::reviser::ui;

TEST(InfoDialog, ShowsTheReportReadOnlyUnwrappedUnderUpdated)
{
    // Each path line is 406 characters and there are 40 blocks, so the field overflows in both
    // directions and both scroll bars get a range.
    const QString longPath = QStringLiteral("/opt/") + QString(400, QLatin1Char('p')) + QStringLiteral("/");
    QString report;
    for (int i = 0; i < 40; ++i)
        report += QStringLiteral("Copy %1:\r\n").arg(i) + longPath + QStringLiteral("\r\n\r\n");
    CInfoDlg info(report);
    info.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));

    // nothing to read in the title bar, yet not empty (Qt would put the program's name there)
    EXPECT_FALSE(info.windowTitle().isEmpty());
    // A title of only whitespace passes: trimmed it is empty, while the raw title is not.
    EXPECT_TRUE(info.windowTitle().trimmed().isEmpty());
    EXPECT_EQ(info.findChild<QLabel*>(QStringLiteral("heading"))->text(), QStringLiteral("Updated:"));
    auto* field = test_ui::FindControl<QPlainTextEdit>(info, CInfoDlg::kIdReport);
    ASSERT_EQ(field, info.ReportField());
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->lineWrapMode(), QPlainTextEdit::NoWrap);
    // each CR LF is one line break: 40 blocks of label, path and empty line
    EXPECT_EQ(field->document()->blockCount(), 40 * 3 + 1);
    EXPECT_GT(field->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(field->verticalScrollBar()->maximum(), 0);
    // ReportText returns the text with CR LF intact, even though the field itself splits it into
    // blocks.
    EXPECT_EQ(info.ReportText(), report);
}

TEST(InfoDialog, OkEnterAndEscapeCloseIt)
{
    enum class Way {
        Ok,
        Enter,
        Escape
    };
    for (Way way : {Way::Ok, Way::Enter, Way::Escape}) {
        // Each way gets a new dialog, so a closed one is never reused.
        CInfoDlg info(QStringLiteral("/x/\r\n\r\n"));
        info.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));
        QSignalSpy finished(&info, &QDialog::finished);
        // the keys come while the report field has the focus
        info.ReportField()->setFocus();
        if (way == Way::Ok)
            test_ui::FindControl<QPushButton>(info, CInfoDlg::kIdOk)->click();
        else
            QTest::keyClick(info.ReportField(), way == Way::Enter ? Qt::Key_Return : Qt::Key_Escape);
        // The enum is cast to int so the failure message shows which way failed.
        EXPECT_EQ(finished.count(), 1) << int(way);
        EXPECT_FALSE(info.isVisible()) << int(way);
    }
}

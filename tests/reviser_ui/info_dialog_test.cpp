/*
 * Checks CInfoDlg with a report too long and too wide for its field: an empty title, the Updated:
 * heading, a read-only unwrapped field that scrolls both ways, and the text kept as given. It then
 * checks closing by the OK button or by Escape, each emitting finished once. Controls are found by
 * their object names.
 */
#include "reviser/ui/CInfoDlg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace lingua::reviser;

TEST(InfoDialog, ShowsTheReportReadOnlyUnwrappedUnderUpdated)
{
    const QString longPath = QStringLiteral("/opt/") + QString(400, QLatin1Char('p')) + QStringLiteral("/");
    QString report;
    for (int i = 0; i < 40; ++i)
        report += QStringLiteral("Copy %1:\r\n").arg(i) + longPath + QStringLiteral("\r\n\r\n");
    CInfoDlg info(report);
    info.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));

    EXPECT_EQ(info.windowTitle(), QString());
    EXPECT_EQ(info.findChild<QLabel*>(QStringLiteral("heading"))->text(), QStringLiteral("Updated:"));
    // The report field carries the object name 1001 and the OK button the name 1.
    auto* field = info.findChild<QPlainTextEdit*>(QStringLiteral("1001"));
    ASSERT_EQ(field, info.ReportField());
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->lineWrapMode(), QPlainTextEdit::NoWrap);
    // each CR LF is one line break: 40 blocks of label, path and empty line
    EXPECT_EQ(field->document()->blockCount(), 40 * 3 + 1);
    EXPECT_GT(field->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(field->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(info.ReportText(), report);
}

TEST(InfoDialog, OkAndEscapeCloseIt)
{
    for (bool useEscape : {false, true}) {
        CInfoDlg info(QStringLiteral("/x/\r\n\r\n"));
        info.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));
        QSignalSpy finished(&info, &QDialog::finished);
        if (useEscape)
            QTest::keyClick(&info, Qt::Key_Escape);
        else
            info.findChild<QPushButton*>(QStringLiteral("1"))->click();
        EXPECT_EQ(finished.count(), 1) << useEscape;
        EXPECT_FALSE(info.isVisible());
    }
}

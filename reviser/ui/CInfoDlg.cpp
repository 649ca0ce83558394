#include "reviser/ui/CInfoDlg.h"

#include "reviser/UpdateReport.h"
#include "reviser/ui/DialogUnits.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace lingua::reviser::ui {

CInfoDlg::CInfoDlg(const QString& report, QWidget* parent) : QDialog(parent), m_report(report)
{
    setModal(true);
    // No caption: Qt shows the program's name in place of an empty title, a
    // blank shows nothing.
    setWindowTitle(QStringLiteral(" "));
    const DialogUnits units(font());
    setFixedSize(units.Size(316, 183));

    auto* heading = new QLabel(QString::fromUtf16(kReportHeading), this);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setGeometry(units.Rect(7, 7, 302, 8 + 4));

    m_field = new QPlainTextEdit(this);
    m_field->setObjectName(QString::number(kIdReport));
    m_field->setGeometry(units.Rect(7, 26, 302, 127));
    m_field->setReadOnly(true);
    m_field->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_field->setTabChangesFocus(true);
    // The report's lines end in CR LF; the field wants plain line feeds.
    QString shown = report;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_field->setPlainText(shown);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QString::number(kIdOk));
    ok->setGeometry(units.Rect(259, 162, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace lingua::reviser::ui

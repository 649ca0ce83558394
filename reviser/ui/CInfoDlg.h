#pragma once
// The report dialog: "Updated:" and the folders the flow revised, in a
// read-only field that scrolls instead of wrapping.

#include <QDialog>

class QPlainTextEdit;

namespace lingua::reviser::ui {

class CInfoDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kIdReport = 1001;
    static constexpr int kIdOk = 1;

    explicit CInfoDlg(const QString& report, QWidget* parent = nullptr);

    QString ReportText() const { return m_report; }
    QPlainTextEdit* ReportField() const { return m_field; }

private:
    QString m_report;
    QPlainTextEdit* m_field = nullptr;
};

} // namespace lingua::reviser::ui

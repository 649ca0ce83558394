#pragma once
// What an exchange file would change, before anything does: one row per
// unit with its status (new, changed, unchanged, not found, refused, no
// translation), the current and the imported text, and the edit dialog's
// warnings and symbol refusals. Accept makes the new and changed ones
// pending edits.

#include <QDialog>

#include "editor/exchange/ExchangeImport.h"

namespace lingua::editor::localisation {
class CLanguage;
}
class QLabel;
class QPushButton;
class QTableWidget;

namespace lingua::editor::ui {

class ImportPreviewDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids, also the objectNames.
    static constexpr int IDC_SUMMARY = 1211;
    static constexpr int IDC_ITEMS = 1212;
    static constexpr int IDC_ACCEPT = 1213;
    static constexpr int IDC_CANCEL = 1214;
    enum Column {
        StatusColumn,
        LineColumn,
        EnglishColumn,
        CurrentColumn,
        ImportedColumn,
        RemarksColumn,
    };

    // `notice` is shown under the summary (a language without a dictionary).
    ImportPreviewDlg(const localisation::CLanguage* strings, bool rightToLeft, const exchange::ImportPreview& preview,
                     QWidget* parent = nullptr, const QString& notice = QString());

    QTableWidget* Items() const { return m_items; }
    QPushButton* AcceptButton() const { return m_accept; }

    // The caption of a status, as the table shows it.
    static QString StatusText(const localisation::CLanguage* strings, exchange::ImportStatus status);

private:
    QLabel* m_summary;
    QTableWidget* m_items;
    QPushButton* m_accept;
};

} // namespace lingua::editor::ui

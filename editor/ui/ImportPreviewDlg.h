#pragma once
// What an exchange file would change, before anything does: one row per
// unit with its status (new, changed, unchanged, not found, refused, no
// translation, not imported, conflict), the current and the imported text,
// and the edit dialog's warnings and symbol refusals or why a unit is not
// imported. Of two translations of one English text the translator chooses
// one; Accept makes the new and changed ones pending edits.

#include <QDialog>

#include <vector>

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
    static constexpr int IDC_CHOOSE = 1215;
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
    QPushButton* ChooseButton() const { return m_choose; }
    // The preview with the translator's choices among conflicting items.
    const exchange::ImportPreview& Preview() const { return m_preview; }

    // The caption of a status, as the table shows it.
    static QString StatusText(const localisation::CLanguage* strings, exchange::ImportStatus status);

private:
    void Fill();
    void OnChoose();
    const exchange::ImportItem* CurrentItem() const;

    const localisation::CLanguage* m_strings;
    exchange::ImportPreview m_preview;
    std::vector<std::size_t> m_rowItems; // the preview's item of each row
    QLabel* m_summary;
    QTableWidget* m_items;
    QPushButton* m_accept = nullptr;
    QPushButton* m_choose = nullptr;
};

} // namespace lingua::editor::ui

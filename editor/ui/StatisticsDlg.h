#pragma once
// How far each language of the language list is: strings, sentences,
// translated, untranslated and edited in this run, with a bar per language
// for the translated share.

#include <QDialog>

#include <vector>

#include "editor/catalogue/CatalogueStatistics.h"

namespace lingua::editor::catalogue {
struct AppContext;
}
class QTableWidget;

namespace lingua::editor::catalogue {
class VersionList;
}

namespace lingua::editor::ui {

class StatisticsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_TABLE = 1201;
    static constexpr int IDC_CLOSE = 1202;
    enum Column {
        LanguageColumn,
        StringsColumn,
        SentencesColumn,
        TranslatedColumn,
        UntranslatedColumn,
        EditedColumn,
        FindingsColumn, // of the last quality sweep of the language; empty before one
        BarColumn,
    };

    // Counts only what the selected version of `versions` lets through.
    StatisticsDlg(const catalogue::AppContext& context, const catalogue::VersionList& versions,
                  QWidget* parent = nullptr);

    // In the order of the language list.
    const std::vector<catalogue::LanguageCounts>& Counts() const { return m_counts; }
    QTableWidget* Table() const { return m_table; }

private:
    std::vector<catalogue::LanguageCounts> m_counts;
    QTableWidget* m_table;
};

} // namespace lingua::editor::ui

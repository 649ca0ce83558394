#pragma once
// How far each language of the language list is: strings, sentences,
// translated, untranslated and edited in this run, with a bar per language
// for the translated share.

#include <QDialog>

#include <vector>

#include "editor/catalogue/CatalogueStatistics.h"

struct AppContext;
class QTableWidget;

namespace lingua {
class VersionList;
}

namespace lingua::ui {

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
        BarColumn,
    };

    // Counts only what the selected version of `versions` lets through.
    StatisticsDlg(const AppContext& context, const VersionList& versions, QWidget* parent = nullptr);

    // In the order of the language list.
    const std::vector<LanguageCounts>& Counts() const { return m_counts; }
    QTableWidget* Table() const { return m_table; }

private:
    std::vector<LanguageCounts> m_counts;
    QTableWidget* m_table;
};

} // namespace lingua::ui

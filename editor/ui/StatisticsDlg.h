#pragma once
// How far each language of the language list is: strings, sentences,
// translated, untranslated and edited in this run, with a bar per language
// for the translated share. The quality findings of every language are
// counted on a thread of their own and fill in as each language is done.

#include <QDialog>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "editor/catalogue/CatalogueStatistics.h"
#include "editor/catalogue/LanguageFindings.h"

namespace lingua::editor::catalogue {
struct AppContext;
}
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace lingua::editor::catalogue {
class VersionList;
}
namespace lingua::editor::localisation {
class CLanguage;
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
        FindingsColumn, // empty until the language is counted
        BarColumn,
    };

    // What counting the findings needs; without it the column stays empty.
    struct FindingsSources {
        catalogue::CheckKinds kinds = 0;
        // Each language of the list, in its order (its .aff file or none).
        std::vector<catalogue::LanguageToCount> languages;
    };

    // Counts only what the selected version of `versions` lets through. The
    // glossary and the user's words are those of `context.quality`.
    StatisticsDlg(const catalogue::AppContext& context, const catalogue::VersionList& versions,
                  QWidget* parent = nullptr, const FindingsSources* findings = nullptr);
    ~StatisticsDlg() override;

    // In the order of the language list.
    const std::vector<catalogue::LanguageCounts>& Counts() const { return m_counts; }
    QTableWidget* Table() const { return m_table; }

    // Waits until the findings are counted or counting stopped (for tests).
    void WaitForFindings();
    bool FindingsCounting() const { return m_counting; }

private:
    void StartCounting(const catalogue::AppContext& context, const catalogue::VersionList& versions,
                       const FindingsSources& findings);
    void OnCounted(size_t language, size_t findings);
    void OnProgress(const catalogue::FindingsProgress& progress, size_t languages);
    void OnCountingEnded();
    void StopCounting();

    const localisation::CLanguage* m_strings;
    std::vector<catalogue::LanguageCounts> m_counts;
    QTableWidget* m_table;
    QLabel* m_findingsStatus;
    QProgressBar* m_findingsProgress;
    QPushButton* m_stopCounting;
    std::atomic<bool> m_cancel{false};
    std::thread m_counter;
    bool m_counting = false;
};

} // namespace lingua::editor::ui

#pragma once
// The concordance: a word or phrase of English, and how the English texts
// that hold it were translated, in this installation and in the memory.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace lingua::editor::catalogue {
struct AppContext;
}
namespace lingua::editor::memory {
class ITranslationMemory;
}

namespace lingua::editor::ui {

class ConcordanceDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_PHRASE = 1100;
    static constexpr int IDC_FIND = 1101;
    static constexpr int IDC_HITS = 1102;
    static constexpr int IDC_CLOSE = 1103;
    enum Column {
        EnglishColumn,
        TranslationColumn,
        FromColumn
    };
    static constexpr int kMostHits = 500;

    // `memory` may be null: the catalogue alone is searched.
    ConcordanceDlg(const catalogue::AppContext& context, memory::ITranslationMemory* memory, QWidget* parent);

    void Find();
    QTreeWidget* Hits() const { return m_hits; }

private:
    const catalogue::AppContext& m_context;
    memory::ITranslationMemory* m_memory;
    QLineEdit* m_phrase;
    QPushButton* m_find;
    QTreeWidget* m_hits;
};

} // namespace lingua::editor::ui

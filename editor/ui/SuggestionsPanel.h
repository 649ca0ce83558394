#pragma once
// The edit dialog's suggestions, best first: Ctrl+1 to Ctrl+9 (or a double
// click) puts one into the translation box, where it is checked as typed
// text is; OK is still the translator's to press. The memory's come later,
// from its worker: until then the panel says it is looking.

#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/memory/Suggestions.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
namespace lingua::editor::localisation {
class CLanguage;
}

namespace lingua::editor::ui {

class CEditDlg;

class SuggestionsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kListName = "suggestions";
    static constexpr int kMostShown = 9; // one per digit key

    // `languageNames`: code -> display name, for the reference languages.
    SuggestionsPanel(const localisation::CLanguage* strings, std::vector<memory::Suggestion> suggestions,
                     const std::map<std::string, QString>& languageNames, QPlainTextEdit* translation, QWidget* parent,
                     bool looking = false);
    ~SuggestionsPanel() override;

    // Shows `suggestions` in place of those shown; `looking` while the
    // memory's are still to come.
    void ShowSuggestions(std::vector<memory::Suggestion> suggestions, bool looking);
    bool Looking() const { return m_looking; }
    // True while the panel lives: a look-up for a panel that went (its row
    // changed) is not worth running.
    std::shared_ptr<const std::atomic<bool>> Wanted() const { return m_wanted; }

    // Puts suggestion `index` (from 0) into the translation box.
    void Take(int index);
    const std::vector<memory::Suggestion>& Suggestions() const { return m_suggestions; }
    // The rows as shown, rich text with the differing words underlined.
    QStringList Rows() const;

private:
    QString RowText(int index) const;

    const localisation::CLanguage* m_strings;
    std::map<std::string, QString> m_languageNames;
    std::vector<memory::Suggestion> m_suggestions;
    QPlainTextEdit* m_translation;
    QLabel* m_heading;
    QListWidget* m_list;
    QStringList m_rows;
    bool m_looking = false;
    std::shared_ptr<std::atomic<bool>> m_wanted = std::make_shared<std::atomic<bool>>(true);
};

// Ctrl+1 to Ctrl+9 in `owner` and its children call `take` with 0 to 8.
void AddTakeKeys(QWidget& owner, const std::function<void(int index)>& take);

// Adds the panel under the dialog (the dialog grows) with its keys; with no
// suggestion, a line that says so. While `looking`, room is kept for the
// rows still to come.
SuggestionsPanel* AddSuggestions(CEditDlg& dialog, const localisation::CLanguage* strings,
                                 std::vector<memory::Suggestion> suggestions,
                                 const std::map<std::string, QString>& languageNames, bool looking = false);

} // namespace lingua::editor::ui

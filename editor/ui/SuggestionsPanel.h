#pragma once
// The edit dialog's suggestions, best first: Ctrl+1 to Ctrl+9 (or a double
// click) puts one into the translation box, where it is checked as typed
// text is; OK is still the translator's to press.

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/memory/Suggestions.h"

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
                     const std::map<std::string, QString>& languageNames, QPlainTextEdit* translation, QWidget* parent);

    // Puts suggestion `index` (from 0) into the translation box.
    void Take(int index);
    const std::vector<memory::Suggestion>& Suggestions() const { return m_suggestions; }
    // The rows as shown, rich text with the differing words underlined.
    QStringList Rows() const;

private:
    QString RowText(int index, const std::map<std::string, QString>& languageNames) const;

    const localisation::CLanguage* m_strings;
    std::vector<memory::Suggestion> m_suggestions;
    QPlainTextEdit* m_translation;
    QListWidget* m_list;
    QStringList m_rows;
};

// Ctrl+1 to Ctrl+9 in `owner` and its children call `take` with 0 to 8.
void AddTakeKeys(QWidget& owner, const std::function<void(int index)>& take);

// Adds the panel under the dialog (the dialog grows) with its keys; with no
// suggestion, a line that says so.
void AddSuggestions(CEditDlg& dialog, const localisation::CLanguage* strings,
                    std::vector<memory::Suggestion> suggestions, const std::map<std::string, QString>& languageNames);

} // namespace lingua::editor::ui

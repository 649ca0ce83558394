#pragma once
// The row under the search text: match case, whole word, regular
// expression, where to look, which rows and which files' strings to show,
// and the inline message of a search that could not run. Its defaults are
// the plain search over all rows of all files.

#include <QWidget>

#include "editor/catalogue/EntrySearch.h"
#include "editor/catalogue/FileFilter.h"
#include "editor/catalogue/RowFilter.h"

namespace lingua::editor::localisation {
class CLanguage;
}
class QCheckBox;
class QComboBox;
class QLabel;

namespace lingua::editor::ui {

class SearchOptionsBar : public QWidget {
    Q_OBJECT
public:
    // Control ids, also the objectNames.
    static constexpr int IDC_MATCH_CASE = 1030;
    static constexpr int IDC_WHOLE_WORD = 1031;
    static constexpr int IDC_REGULAR_EXPRESSION = 1032;
    static constexpr int IDC_LOOK_IN = 1033;
    static constexpr int IDC_SHOW = 1034;
    static constexpr int IDC_MESSAGE = 1035;
    static constexpr int IDC_FILES = 1036;

    SearchOptionsBar(const localisation::CLanguage* strings, const catalogue::SearchOptions& options,
                     QWidget* parent = nullptr);

    catalogue::SearchOptions Options() const;
    catalogue::RowFilter Filter() const;
    // The files whose strings the list shows; all files until one is chosen.
    catalogue::FileChoice Files() const;
    // The names of the catalogue's files, in its order, to choose one from.
    void SetFileNames(const QStringList& names);

    // Files as the user's settings keep it: "all", "notOwn" or a file's name.
    QString FilesKey() const;
    // Show and Files as they were; a file no longer there leaves all files
    // shown. No signal.
    void RestoreFilter(catalogue::RowFilter filter, const QString& filesKey);

    // A message under the options; an empty text hides it.
    void ShowMessage(const QString& text);
    QString Message() const;

signals:
    // A search option changed (not the row or file filter).
    void optionsChanged();
    // The row or the file filter changed.
    void filterChanged();

private:
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    QCheckBox* m_regularExpression;
    QComboBox* m_lookIn;
    QComboBox* m_show;
    QComboBox* m_files;
    QLabel* m_message;
};

} // namespace lingua::editor::ui

#pragma once
// The main window's result list: a table view over the rows themselves, so
// that filling, sorting and clearing a list of several hundred thousand rows
// costs one reset of the view instead of two objects per cell.

#include <QIcon>
#include <QTableView>

#include <functional>

#include <string>
#include <vector>

#include "editor/ui/ResultRows.h"

namespace lingua::editor::ui {

class ResultListModel;

// What a row tells beside its texts: whether its translation draws a
// warning (a sign in column 1), a description for screen readers, and the
// files its strings come from (the tooltip of both cells).
struct RowStates {
    std::function<bool(const ResultRow& row)> warned;
    QIcon warningSign;
    QString untranslated;
    QString withWarnings;
    QString translated;
    // The row's tooltip: where its strings come from.
    std::function<QString(const ResultRow& row)> files;
};

class ResultList : public QTableView {
    Q_OBJECT
public:
    explicit ResultList(QWidget* parent = nullptr);
    ~ResultList() override;

    void SetHeaders(const QString& english, const QString& text);
    // A third column, column 2, showing `text` of each row under `header`;
    // an empty `text` takes it away again.
    void SetFileColumn(const QString& header, std::function<QString(const ResultRow& row)> text);
    int columnCount() const;
    // Asked only for the rows in view, so a long list costs nothing more.
    void SetRowStates(RowStates states);
    QString HeaderText(int column) const;

    // Replaces every row; the list then stands as freshly filled.
    void SetRows(std::vector<ResultRow> rows);
    const std::vector<ResultRow>& Rows() const;
    // Sorts the rows as SortRows does (column 2 by its text); the list is then filled anew.
    void Sort(int column, bool ascending);
    // Column 1 of one row.
    void SetShown(int row, const QString& text);
    // Row `kept` stands for the strings of `rows` too, which then go; rows
    // outside the list are passed over.
    void MergeRows(int kept, const std::vector<int>& rows);

    int rowCount() const;
    // Column 1 shows the English text because the translation is empty.
    bool IsFallback(int row) const;
    // The text of a cell; empty outside the rows.
    QString Text(int row, int column) const;
    QRect CellRect(int row, int column) const;

private:
    ResultListModel* m_model;
};

} // namespace lingua::editor::ui

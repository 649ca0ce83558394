/*
 * Keeps the result rows inside the model itself and answers the view's requests straight from
 * them. ResultListModel holds the rows, the headers, the row states and the optional file-column
 * function. ResultList forwards to it. A change that touches the whole list (rows, sort, states,
 * file column) goes through Reset. Changes to a single cell, to rows being removed or to the
 * headers send narrower signals, so that the view keeps its selection.
 */
#include "editor/ui/ResultList.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <functional>

namespace lingua::editor::ui {

class ResultListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    std::vector<ResultRow> rows;
    QString headers[3];
    RowStates states;
    std::function<QString(const ResultRow& row)> fileText; // column 2, when set

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // The file column exists only while fileText is set, so Valid and headerData see two
        // columns otherwise.
        return parent.isValid() ? 0 : fileText ? 3 : 2;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // An index outside the rows or columns gives an empty value for every role.
        if (!Valid(index.row(), index.column()))
            return {};
        const ResultRow& row = rows[static_cast<size_t>(index.row())];
        if (role == Qt::DisplayRole) {
            if (index.column() == 2)
                return fileText(row);
            return QString::fromStdU16String(index.column() == 0 ? row.english : row.shown);
        }
        // The tooltip is the same for every cell of a row.
        if (role == Qt::ToolTipRole)
            return states.files ? states.files(row) : QString();
        // A fallback row is never counted as warned.
        const bool warned = !row.fallback && states.warned && states.warned(row);
        // Screen readers get a description only when a warned function is set; a fallback row
        // reads as untranslated whatever warned says.
        if (role == Qt::AccessibleDescriptionRole && states.warned)
            return row.fallback ? states.untranslated : warned ? states.withWarnings : states.translated;
        if (role == Qt::DecorationRole && index.column() == 1 && warned)
            return states.warningSign;
        // The English standing in for a missing translation must not pass
        // for a translation that happens to equal it.
        if (index.column() == 1 && row.fallback) {
            if (role == Qt::FontRole) {
                QFont font;
                font.setItalic(true);
                return font;
            }
            if (role == Qt::ForegroundRole)
                return QGuiApplication::palette().color(QPalette::PlaceholderText);
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Headers are given only for existing columns, so headers[2] shows only while fileText is
        // set.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
            return headers[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    bool Valid(int row, int column) const
    {
        return row >= 0 && row < static_cast<int>(rows.size()) && column >= 0 && column < columnCount();
    }

    void Reset(const std::function<void()>& change)
    {
        // A reset makes the view drop every index it holds, so its selection and current cell go.
        beginResetModel();
        change();
        endResetModel();
    }

    void SetShown(int row, std::u16string text)
    {
        if (!Valid(row, 1))
            return;
        // The new text is a translation, so the row loses its italic fallback look.
        rows[static_cast<size_t>(row)].shown = std::move(text);
        rows[static_cast<size_t>(row)].fallback = false;
        emit dataChanged(index(row, 1), index(row, 1));
    }

    // Removes the rows in one pass: one row at a time would move every row
    // below it and tell the view each time. The rows that stay keep their
    // selection and the current cell.
    void Remove(const std::vector<int>& remove)
    {
        // newRow maps each old row to its new one, with -1 for rows that go; duplicates and
        // out-of-range numbers in `remove` are harmless.
        std::vector<int> newRow(rows.size(), 0);
        bool any = false;
        for (int row : remove) {
            if (Valid(row, 0)) {
                newRow[static_cast<size_t>(row)] = -1;
                any = true;
            }
        }
        if (!any)
            return;
        // The view must store its persistent indexes before the rows move.
        emit layoutAboutToBeChanged();
        int kept = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (newRow[i] == -1)
                continue;
            newRow[i] = kept;
            // Compacts in place, keeping order: rows 0..4 with {1,3} removed gives newRow
            // [0,-1,1,-1,2] and three rows.
            if (static_cast<int>(i) != kept)
                rows[static_cast<size_t>(kept)] = std::move(rows[i]);
            ++kept;
        }
        rows.resize(static_cast<size_t>(kept));
        // Selection and current cell are persistent indexes: they are moved to the new rows, and
        // those on removed rows become invalid.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before) {
            const int row = newRow[static_cast<size_t>(index.row())];
            after.append(row < 0 ? QModelIndex() : createIndex(row, index.column()));
        }
        changePersistentIndexList(before, after);
        emit layoutChanged();
    }

    void SetHeaders(const QString& english, const QString& text)
    {
        headers[0] = english;
        headers[1] = text;
        // Column 2's header changes only through SetFileColumn, whose reset covers it.
        emit headerDataChanged(Qt::Horizontal, 0, 1);
    }
};

ResultList::ResultList(QWidget* parent) : QTableView(parent), m_model(new ResultListModel(this))
{
    setModel(m_model);
}

ResultList::~ResultList() = default;

void ResultList::SetHeaders(const QString& english, const QString& text)
{
    m_model->SetHeaders(english, text);
}

void ResultList::SetFileColumn(const QString& header, std::function<QString(const ResultRow& row)> text)
{
    // A reset is needed because the column count may change.
    m_model->Reset([&] {
        m_model->headers[2] = header;
        m_model->fileText = std::move(text);
    });
}

int ResultList::columnCount() const
{
    return m_model->columnCount();
}

void ResultList::SetRowStates(RowStates states)
{
    // The states change every row's look, tooltip and description.
    m_model->Reset([&] { m_model->states = std::move(states); });
}

QString ResultList::HeaderText(int column) const
{
    return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void ResultList::SetRows(std::vector<ResultRow> rows)
{
    m_model->Reset([&] { m_model->rows = std::move(rows); });
}

const std::vector<ResultRow>& ResultList::Rows() const
{
    return m_model->rows;
}

void ResultList::Sort(int column, bool ascending)
{
    m_model->Reset([&] {
        // Column 2 sorts by its shown text only while it exists; any other column goes to
        // SortRows.
        if (column == 2 && m_model->fileText)
            SortRowsBy(
                m_model->rows, [this](const ResultRow& row) { return m_model->fileText(row).toStdU16String(); },
                ascending);
        else
            SortRows(m_model->rows, column, ascending);
    });
}

void ResultList::SetShown(int row, const QString& text)
{
    m_model->SetShown(row, text.toStdU16String());
}

void ResultList::MergeRows(int kept, const std::vector<int>& rows)
{
    if (m_model->Valid(kept, 0)) {
        // Each other valid row's files join kept's before the rows go, so kept's tooltip names
        // them.
        for (int row : rows) {
            if (row != kept && m_model->Valid(row, 0))
                MergeRowFiles(m_model->rows[static_cast<size_t>(kept)], m_model->rows[static_cast<size_t>(row)]);
        }
    }
    m_model->Remove(rows);
}

int ResultList::rowCount() const
{
    return m_model->rowCount();
}

bool ResultList::IsFallback(int row) const
{
    // False for a row outside the list.
    return m_model->Valid(row, 1) && m_model->rows[static_cast<size_t>(row)].fallback;
}

QString ResultList::Text(int row, int column) const
{
    // Goes through data, so column 2 shows fileText and an invalid cell gives an empty string.
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}

QRect ResultList::CellRect(int row, int column) const
{
    return visualRect(m_model->index(row, column));
}

} // namespace lingua::editor::ui

#pragma once
// The result list's sort: the column and direction a header click chose, and
// the arrow the header shows for it.

#include <QObject>

class QHeaderView;

namespace lingua::editor::ui {

class ResultList;

class SortArrow : public QObject {
    Q_OBJECT
public:
    enum class Arrow {
        None,
        Up,
        Down
    };

    explicit SortArrow(ui::ResultList* list);

    // A click on a header column: the same column again turns the order
    // round, another column sorts ascending; the list is sorted at once.
    void OnHeaderClicked(int column);
    // Sorts the list anew in the order chosen last, if any.
    void SortAgain();
    // Forgets the order chosen and takes the arrow away.
    void Clear();

    int Column() const { return m_column; }
    bool Ascending() const { return m_ascending; }
    // What the header paints over `column`.
    Arrow HeaderArrow(int column) const;

private:
    void SetArrow(int column, Arrow arrow);
    void ShowArrow();

    ui::ResultList* m_list;
    int m_column = -1;
    int m_arrowColumn = -1; // the header column showing an arrow
    bool m_arrowUp = false;
    bool m_ascending = false;
};

} // namespace lingua::editor::ui

#include "editor/ui/SortArrow.h"

#include <QHeaderView>

#include "editor/ui/ResultList.h"

namespace lingua::editor::ui {

namespace {

// Qt's header paints Qt::AscendingOrder as a downward arrow and
// Qt::DescendingOrder as an upward one; an ascending sort must show the
// upward arrow.
constexpr Qt::SortOrder kUpArrowOrder = Qt::DescendingOrder;
constexpr Qt::SortOrder kDownArrowOrder = Qt::AscendingOrder;

} // namespace

SortArrow::SortArrow(ui::ResultList* list) : QObject(list), m_list(list)
{
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { OnHeaderClicked(column); });
}

SortArrow::Arrow SortArrow::HeaderArrow(int column) const
{
    const QHeaderView* header = m_list->horizontalHeader();
    if (!header->isSortIndicatorShown() || header->sortIndicatorSection() != column)
        return Arrow::None;
    return header->sortIndicatorOrder() == kUpArrowOrder ? Arrow::Up : Arrow::Down;
}

void SortArrow::SetArrow(int column, Arrow arrow)
{
    // Qt's header shows one indicator at most, so giving it to another
    // column removes it from the old one.
    if (arrow == Arrow::None) {
        if (m_arrowColumn == column)
            m_arrowColumn = -1;
    } else {
        m_arrowColumn = column;
        m_arrowUp = arrow == Arrow::Up;
    }
    ShowArrow();
}

void SortArrow::ShowArrow()
{
    QHeaderView* header = m_list->horizontalHeader();
    header->setSortIndicatorShown(m_arrowColumn != -1);
    if (m_arrowColumn != -1)
        header->setSortIndicator(m_arrowColumn, m_arrowUp ? kUpArrowOrder : kDownArrowOrder);
}

void SortArrow::OnHeaderClicked(int column)
{
    if (m_column != -1 && m_column != column)
        SetArrow(m_column, Arrow::None);
    m_column = column;
    // Qt flips the indicator itself before this handler runs; the record
    // kept here decides.
    const bool upBefore = m_arrowColumn == column && m_arrowUp;
    m_ascending = !upBefore;
    SetArrow(column, m_ascending ? Arrow::Up : Arrow::Down);
    m_list->Sort(column, m_ascending);
}

void SortArrow::Clear()
{
    m_column = -1;
    m_arrowColumn = -1;
    ShowArrow();
}

void SortArrow::SortAgain()
{
    if (m_column != -1)
        m_list->Sort(m_column, m_ascending);
}

} // namespace lingua::editor::ui

/*
 * Lays out each list cell's text in the direction it reads in while keeping the side of the cell
 * the window's direction chose, and shows a cut-off text whole in a tooltip. initStyleOption
 * applies the direction change to every option the base delegate prepares, and helpEvent runs the
 * same preparation so that it measures the text exactly as it is painted.
 */
#include "editor/ui/ResultCellDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

#include "editor/ui/TextDirection.h"

namespace lingua::editor::ui {

void ResultCellDelegate::ReadTextsInTheirOwnDirection(QStyleOptionViewItem& option)
{
    const Qt::LayoutDirection own = OwnDirection(option.text, option.direction);
    if (own == option.direction)
        return;
    // Fix the side the window chose before the direction changes.
    option.displayAlignment = QStyle::visualAlignment(option.direction, option.displayAlignment) | Qt::AlignAbsolute;
    option.direction = own;
}

void ResultCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    ReadTextsInTheirOwnDirection(*option);
}

bool ResultCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    // A tooltip the model gives itself wins, and events other than tooltips go to the base
    // delegate.
    if (event->type() != QEvent::ToolTip || !index.isValid() || index.data(Qt::ToolTipRole).isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QStyle* style = view ? view->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
    // The text counts as cut when it holds a line break or is wider than the text rectangle less
    // this margin on each side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const bool cut = cell.text.contains(QLatin1Char('\n')) ||
                     cell.fontMetrics.horizontalAdvance(cell.text) > textRect.width() - 2 * margin;
    if (cut && !cell.text.isEmpty()) {
        QToolTip::showText(event->globalPos(), cell.text, view);
        return true;
    }
    // No cut text here: any tooltip left from another cell is hidden.
    QToolTip::hideText();
    return false;
}

} // namespace lingua::editor::ui

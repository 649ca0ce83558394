#pragma once
// Draws the cells of LinguaDesk's lists. Each text reads in its own direction
// (OwnDirection: "%d files" does not show as "d files%" in a mirrored window,
// and Arabic reads right to left in a left-to-right one); the cell alignment
// stays that of the window. A text cut off by its column shows whole in a
// tooltip.

#include <QStyledItemDelegate>

namespace lingua::editor::ui {

class ResultCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Turns an option prepared for the window's direction into one that lays
    // its text out in the text's own direction, on the same side of the cell.
    static void ReadTextsInTheirOwnDirection(QStyleOptionViewItem& option);

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace lingua::editor::ui

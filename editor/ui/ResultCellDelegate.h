#pragma once
// Draws the cells of the result list. In a mirrored window a text without
// right-to-left letters (English, most translations) reads left to right, so
// that "%d files" does not show as "d files%" and a cut-off text ends in its
// ellipsis; the cell alignment stays mirrored.

#include <QStyledItemDelegate>

namespace lingua::editor::ui {

class ResultCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Turns an option prepared for a mirrored window into one that lays a
    // left-to-right text out left to right, on the same side of the cell.
    // Options of a left-to-right window stay as they are.
    static void ReadLeftToRightTextsSo(QStyleOptionViewItem& option);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace lingua::editor::ui

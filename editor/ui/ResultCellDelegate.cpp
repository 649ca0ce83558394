#include "editor/ui/ResultCellDelegate.h"

#include <QStyle>

namespace lingua::editor::ui {

namespace {

bool HasRightToLeftLetters(const QString& text)
{
    for (const QChar c : text) {
        const QChar::Direction direction = c.direction();
        if (direction == QChar::DirR || direction == QChar::DirAL)
            return true;
    }
    return false;
}

} // namespace

void ResultCellDelegate::ReadLeftToRightTextsSo(QStyleOptionViewItem& option)
{
    if (option.direction != Qt::RightToLeft || HasRightToLeftLetters(option.text))
        return;
    // Fix the side the mirrored window chose before the direction changes.
    option.displayAlignment = QStyle::visualAlignment(option.direction, option.displayAlignment) | Qt::AlignAbsolute;
    option.direction = Qt::LeftToRight;
}

void ResultCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    ReadLeftToRightTextsSo(*option);
}

} // namespace lingua::editor::ui

#pragma once
// Keeps the columns of a list inside its view: short columns as wide as their
// contents, text columns sharing the rest (ColumnWidths.h), again whenever the
// view or its rows change. A cut text shows whole in its tooltip.

#include <vector>

class QAbstractItemView;
class QHeaderView;

namespace lingua::editor::ui {

struct ColumnShape {
    int weight = 0;    // 0: a short column (numbers, a status); more: a text column
    int minimum = 48;  // pixels
    int preferred = 0; // at least this wide when there is room, whatever the contents
};

// `header` is the view's horizontal header; one shape per column (missing
// ones are short columns). The view gets the cell delegate of texts in their
// own direction unless it has a delegate of its own already.
void ShareColumns(QAbstractItemView* view, QHeaderView* header, std::vector<ColumnShape> shapes);

// How wide `view` would be with every column as wide as its contents (the
// frame and a vertical scroll bar included), to size a window by.
int ContentsWidth(const QAbstractItemView* view, const QHeaderView* header, const std::vector<ColumnShape>& shapes);

// Shapes for `count` columns, those listed in `textColumns` text columns of
// weight 1, the others short.
std::vector<ColumnShape> TextColumnShapes(int count, std::vector<int> textColumns);

} // namespace lingua::editor::ui

#pragma once
// A box under a list that shows the current row's texts whole, each under its
// column's header: what a cut-off cell holds, to read and to copy.

#include <vector>

class QAbstractItemView;
class QString;
class QWidget;

namespace lingua::editor::ui {

// Follows the current row of `view` (whose model is set); `columns` are the
// columns shown, in that order. A read-only QPlainTextEdit named "rowDetails";
// `name` is what a screen reader calls it.
QWidget* MakeRowDetails(QAbstractItemView* view, std::vector<int> columns, const QString& name, QWidget* parent);

} // namespace lingua::editor::ui

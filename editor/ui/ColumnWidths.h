#pragma once
// How the columns of a list share the width its view has: short columns
// (status, numbers) keep what their contents need, text columns share the
// rest by weight, and no column ever reaches past the view.

#include <vector>

namespace lingua::editor::ui {

struct ColumnNeed {
    int content = 0; // what the header and the cells want
    int minimum = 0; // below this a column no longer says anything
    int weight = 0;  // 0: a short column; more: a text column's share of the rest
};

// One width per column; together exactly `available` (0 for each when it is
// not positive). Short columns get their content first, then text columns up
// to theirs in proportion to their weights; what is left widens the text
// columns. When even the minimums do not fit, every column shrinks alike.
std::vector<int> ShareWidth(const std::vector<ColumnNeed>& columns, int available);

} // namespace lingua::editor::ui

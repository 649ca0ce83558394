/*
 * Checks ShareWidth on a table of cases. Each case gives the columns as content, minimum and
 * weight, then the width available and the widths expected. For any non-empty set of columns, the
 * widths must also add up to exactly the available width.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "editor/ui/ColumnWidths.h"

using lingua::editor::ui::ColumnNeed;
using lingua::editor::ui::ShareWidth;

TEST(ShareWidth, ShortColumnsKeepTheirContentsTextColumnsShareTheRestAndNothingPassesTheView)
{
    struct Case {
        const char* what;
        std::vector<ColumnNeed> columns; // content, minimum, weight
        int available;
        std::vector<int> widths;
    };
    // The expected numbers fit minimums first, then the rest by weight: for 301 with minimums 80
    // and 80, the 141 left splits 1:2 into 47 and 94, giving 127 and 174.
    const Case cases[] = {
        {"room for all: what is left widens the text columns by weight",
         {{60, 40, 0}, {100, 80, 1}, {100, 80, 1}},
         460,
         {60, 200, 200}},
        {"long texts share fairly instead of the last one taking all",
         {{60, 40, 0}, {900, 80, 1}, {900, 80, 1}, {2000, 80, 1}},
         660,
         {60, 200, 200, 200}},
        {"a short text column gives what it does not need to the long one",
         {{60, 40, 0}, {100, 80, 1}, {900, 80, 1}},
         560,
         {60, 100, 400}},
        {"weights share the rest unevenly", {{400, 80, 1}, {400, 80, 2}}, 301, {127, 174}},
        {"short columns shrink alike when they do not fit",
         {{100, 50, 0}, {300, 50, 0}, {200, 100, 1}},
         300,
         {67, 133, 100}},
        {"below the minimums every column shrinks alike", {{100, 100, 0}, {200, 100, 1}}, 100, {50, 50}},
        {"only short columns: the last one fills the view", {{60, 40, 0}, {80, 40, 0}}, 200, {60, 140}},
        {"no width", {{60, 40, 0}, {100, 80, 1}}, 0, {0, 0}},
        {"no columns", {}, 300, {}},
    };
    for (const Case& c : cases) {
        const std::vector<int> widths = ShareWidth(c.columns, c.available);
        EXPECT_EQ(widths, c.widths) << c.what;
        if (!c.columns.empty()) {
            // Skipped when there are no columns, where the widths are empty and sum to 0 whatever
            // is available.
            EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), std::max(0, c.available)) << c.what;
        }
    }
}

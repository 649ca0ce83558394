#include "editor/ui/ColumnWidths.h"

#include <algorithm>
#include <numeric>

namespace lingua::editor::ui {

namespace {

// Widths in proportion to `shares` adding up to exactly `total`.
std::vector<int> Proportional(const std::vector<long long>& shares, int total)
{
    std::vector<int> widths(shares.size(), 0);
    const long long sum = std::accumulate(shares.begin(), shares.end(), 0LL);
    if (shares.empty() || total <= 0)
        return widths;
    int given = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        widths[i] = sum > 0 ? static_cast<int>(total * shares[i] / sum) : total / static_cast<int>(shares.size());
        given += widths[i];
    }
    // the pixels lost to rounding go one each to the columns with a share
    for (size_t i = 0; given < total; i = (i + 1) % shares.size()) {
        if (sum == 0 || shares[i] > 0) {
            ++widths[i];
            ++given;
        }
    }
    return widths;
}

} // namespace

std::vector<int> ShareWidth(const std::vector<ColumnNeed>& columns, int available)
{
    const size_t count = columns.size();
    std::vector<int> widths(count, 0);
    if (count == 0 || available <= 0)
        return widths;
    std::vector<ColumnNeed> needs = columns;
    for (ColumnNeed& need : needs) {
        need.minimum = std::max(0, need.minimum);
        need.content = std::max(need.content, need.minimum);
        need.weight = std::max(0, need.weight);
    }
    const long long minimums = std::accumulate(needs.begin(), needs.end(), 0LL,
                                               [](long long sum, const ColumnNeed& n) { return sum + n.minimum; });
    if (minimums >= available) {
        std::vector<long long> shares;
        for (const ColumnNeed& need : needs)
            shares.push_back(std::max(1, need.minimum));
        return Proportional(shares, available);
    }
    for (size_t i = 0; i < count; ++i)
        widths[i] = needs[i].minimum;
    long long rest = available - minimums;

    // Short columns first: what they need is little and exact.
    std::vector<long long> shortDeficits(count, 0);
    long long shortNeed = 0;
    for (size_t i = 0; i < count; ++i) {
        if (needs[i].weight == 0) {
            shortDeficits[i] = needs[i].content - needs[i].minimum;
            shortNeed += shortDeficits[i];
        }
    }
    if (shortNeed <= rest) {
        for (size_t i = 0; i < count; ++i)
            widths[i] += static_cast<int>(shortDeficits[i]);
        rest -= shortNeed;
    } else {
        const std::vector<int> given = Proportional(shortDeficits, static_cast<int>(rest));
        for (size_t i = 0; i < count; ++i)
            widths[i] += given[i];
        rest = 0;
    }

    // Text columns up to their content, fairly by weight: the columns that
    // need least are settled first, so what they leave goes to the others.
    std::vector<size_t> texts;
    for (size_t i = 0; i < count; ++i) {
        if (needs[i].weight > 0)
            texts.push_back(i);
    }
    std::sort(texts.begin(), texts.end(), [&](size_t a, size_t b) {
        return static_cast<long long>(needs[a].content - widths[a]) * needs[b].weight <
               static_cast<long long>(needs[b].content - widths[b]) * needs[a].weight;
    });
    long long weights = 0;
    for (size_t i : texts)
        weights += needs[i].weight;
    long long remainingWeights = weights;
    for (size_t i : texts) {
        const long long fair = rest * needs[i].weight / remainingWeights;
        const long long give = std::min<long long>(needs[i].content - widths[i], fair);
        widths[i] += static_cast<int>(give);
        rest -= give;
        remainingWeights -= needs[i].weight;
    }

    // What is left fills the view: the text columns widen, or the last column.
    if (rest > 0) {
        std::vector<long long> shares(count, 0);
        for (size_t i : texts)
            shares[i] = needs[i].weight;
        if (texts.empty())
            shares.back() = 1;
        const std::vector<int> given = Proportional(shares, static_cast<int>(rest));
        for (size_t i = 0; i < count; ++i)
            widths[i] += given[i];
    }
    return widths;
}

} // namespace lingua::editor::ui

/*
 * Scores how alike two texts are and finds which words of a candidate differ. MatchPercentAtLeast
 * decodes both texts, turns the requested minimum into a largest allowed distance, and rejects on
 * the length gap alone when it can. It then runs an edit distance in half-character costs that
 * stops as soon as a whole row exceeds that limit. DifferingWords splits both texts into tokens
 * and aligns them by their longest common subsequence.
 */
#include "editor/memory/FuzzyMatch.h"

#include <algorithm>
#include <string>

#include "editor/memory/FoldedText.h"

namespace lingua::editor::memory {

namespace {

// This caps the cells of the n×m table that DifferingWords fills.
constexpr std::size_t kMaxAlignmentCells = 1000000;

// Costs in half characters: a case change is half a substitution.
constexpr int kFullStep = 2;
// For example, "A" against "a" costs 1, "A" against "b" costs 2, and each insertion or deletion
// costs 2.
constexpr int kCaseStep = 1;

// The distance in half steps, or a value above `limit` once it must exceed it.
long long HalfStepDistance(const std::u32string& a, const std::u32string& b, long long limit)
{
    std::u32string foldedA = a;
    std::u32string foldedB = b;
    for (char32_t& c : foldedA)
        c = FoldedCase(c);
    for (char32_t& c : foldedB)
        c = FoldedCase(c);
    // Only two rows are kept, so memory grows with the length of `b` alone.
    std::vector<long long> previous(b.size() + 1);
    std::vector<long long> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = static_cast<long long>(j) * kFullStep;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = static_cast<long long>(i) * kFullStep;
        long long smallest = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Exact equality costs nothing; equality after folding costs a half step.
            const int substitution = a[i - 1] == b[j - 1]               ? 0
                                     : foldedA[i - 1] == foldedB[j - 1] ? kCaseStep
                                                                        : kFullStep;
            row[j] = std::min({previous[j] + kFullStep, row[j - 1] + kFullStep, previous[j - 1] + substitution});
            smallest = std::min(smallest, row[j]);
        }
        // Costs never fall from one row to the next, so once every cell of a row exceeds the
        // limit, the final distance must exceed it too.
        if (smallest > limit)
            return limit + 1; // every path costs more already
        std::swap(previous, row);
    }
    // After the last swap, `previous` holds the final row. When `a` is empty, this is the initial
    // row, giving 2·|b|.
    return previous[b.size()];
}

bool IsBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Letters, digits and every non-ASCII byte make words; other ASCII signs
// stand alone.
bool IsWordByte(unsigned char c)
{
    // Counting every non-ASCII byte as a word byte keeps a multi-byte letter inside its word.
    return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

std::vector<TextSpan> Tokens(std::string_view text)
{
    std::vector<TextSpan> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        if (IsWordByte(c))
            while (end < text.size() && IsWordByte(static_cast<unsigned char>(text[end])))
                ++end;
        // Any other sign becomes a token of one byte. For example, "Save as..." gives "Save",
        // "as", ".", "." and ".".
        tokens.push_back({i, end - i});
        i = end;
    }
    return tokens;
}

} // namespace

int MatchPercent(std::string_view current, std::string_view candidate)
{
    // A minimum of 0 makes the limit 2·longer, which the distance never exceeds, so this never
    // returns -1.
    return MatchPercentAtLeast(current, candidate, 0);
}

int MatchPercentAtLeast(std::string_view current, std::string_view candidate, int minimum)
{
    // Only byte-identical texts reach 100; every other result is clamped to at most 99.
    if (current == candidate)
        return 100;
    const std::u32string a = CodePoints(current);
    const std::u32string b = CodePoints(candidate);
    const auto longer = static_cast<long long>(std::max(a.size(), b.size()));
    // percent = 100 - ceil(100 * distance / (2 * longer)) >= minimum
    const long long limit = (100 - std::clamp(minimum, 0, 100)) * kFullStep * longer / 100;
    // Each surplus character of the longer text needs at least one insertion. For example, lengths
    // 10 and 5 give a gap of 10, which exceeds 8, so the result is -1 without the distance being
    // computed.
    const long long lengthGap = kFullStep * (longer - static_cast<long long>(std::min(a.size(), b.size())));
    if (lengthGap > limit)
        return -1;
    const long long distance = HalfStepDistance(a, b, limit);
    if (distance > limit)
        return -1;
    // Ceiling division rounds the loss up, so the percent rounds down. For example, one case
    // change in 10 code points gives 100 - 119/20 = 95.
    const long long percent = 100 - (distance * 100 + kFullStep * longer - 1) / (kFullStep * longer);
    // Texts that differ in bytes but decode to the same code points, such as two different
    // malformed bytes that both become U+FFFD, reach 100 here and are cut to 99.
    return static_cast<int>(std::clamp(percent, 0LL, 99LL));
}

std::vector<TextSpan> DifferingWords(std::string_view current, std::string_view candidate)
{
    const std::vector<TextSpan> ours = Tokens(current);
    const std::vector<TextSpan> theirs = Tokens(candidate);
    auto same = [&](std::size_t i, std::size_t j) {
        return current.substr(ours[i].offset, ours[i].length) == candidate.substr(theirs[j].offset, theirs[j].length);
    };
    // longest common subsequence of the two token lists
    const std::size_t n = ours.size();
    const std::size_t m = theirs.size();
    if (n * m > kMaxAlignmentCells)
        return theirs; // too long to align: every word counts as differing
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    // common[i][j] holds the length of the longest common subsequence of ours[i..] and
    // theirs[j..], filled from the ends backwards.
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = same(i, j) ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::vector<TextSpan> differing;
    std::size_t i = 0;
    std::size_t j = 0;
    // The walk stops once the candidate's tokens run out; any tokens left in `current` are never
    // reported.
    while (j < m) {
        if (i < n && same(i, j)) {
            ++i;
            ++j;
        } else if (i < n && common[i + 1][j] >= common[i][j + 1]) {
            ++i;
        } else {
            differing.push_back(theirs[j]);
            ++j;
        }
    }
    return differing;
}

} // namespace lingua::editor::memory

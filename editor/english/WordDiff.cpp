/*
 * Splits both texts into tokens, drops the tokens they share at the start and end, and compares
 * only the middle with a longest-common-subsequence table. When one middle is empty or the table
 * would be too large, it falls back to all removed, then all inserted. The raw parts then pass
 * through Ordered, which regroups each run of changes so removed text precedes inserted text.
 * MarkedDiff only renders a finished part list.
 */
#include "editor/english/WordDiff.h"

#include <algorithm>
#include <cstdint>

namespace lingua::editor::english {

namespace {

// Texts longer than this (in words, multiplied) are compared by their common
// ends only: the table of a full comparison would grow with the product.
constexpr std::size_t kMaxTableCells = 4'000'000;

// A run of Word or of Blank characters forms one token; each Other character is a token of its
// own.
enum class CharClass {
    Word,
    Blank,
    Other
};

CharClass ClassOf(unsigned char c)
{
    // Every byte from 0x80 up counts as Word, so the bytes of a multi-byte UTF-8 character never
    // split a word; "café" stays one token.
    if (c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
        return CharClass::Word;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        return CharClass::Blank;
    return CharClass::Other;
}

std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        const CharClass kind = ClassOf(static_cast<unsigned char>(text[i]));
        std::size_t end = i + 1;
        if (kind != CharClass::Other)
            while (end < text.size() && ClassOf(static_cast<unsigned char>(text[end])) == kind)
                ++end;
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

void Append(std::vector<DiffPart>& parts, DiffKind kind, std::string_view text)
{
    if (text.empty())
        return;
    // Merging with the last part of the same kind means two Same parts never sit side by side, so
    // a blank Same part is followed by a change or ends the list.
    if (!parts.empty() && parts.back().kind == kind)
        parts.back().text += text;
    else
        parts.push_back({kind, std::string(text)});
}

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return ClassOf(static_cast<unsigned char>(c)) == CharClass::Blank; });
}

// Removed before inserted wherever the two meet, so a replaced word reads
// as "[-old-][+new+]" however the comparison found it; a blank alone between
// two changes joins them, so "[-Open the-][+Close a+]" reads as one change.
std::vector<DiffPart> Ordered(const std::vector<DiffPart>& parts)
{
    std::vector<DiffPart> ordered;
    for (std::size_t i = 0; i < parts.size();) {
        if (parts[i].kind == DiffKind::Same) {
            Append(ordered, DiffKind::Same, parts[i++].text);
            continue;
        }
        // The run of changes, with the blanks alone between them.
        std::size_t end = i;
        bool removes = false, inserts = false;
        // A blank Same part joins the run only when another part follows it, which by the merging
        // is a change; a blank ending the whole text stays outside.
        while (end < parts.size() &&
               (parts[end].kind != DiffKind::Same || (IsBlank(parts[end].text) && end + 1 < parts.size()))) {
            removes |= parts[end].kind == DiffKind::Removed;
            inserts |= parts[end].kind == DiffKind::Inserted;
            ++end;
        }
        if (!removes || !inserts) {
            for (; i < end; ++i)
                Append(ordered, parts[i].kind, parts[i].text);
            continue;
        }
        std::string removed, inserted;
        // A joined blank goes into both texts; parts Removed "Open", Inserted "Close", Same " ",
        // Removed "the", Inserted "a" become Removed "Open the" and Inserted "Close a".
        for (; i < end; ++i) {
            if (parts[i].kind != DiffKind::Inserted)
                removed += parts[i].text;
            if (parts[i].kind != DiffKind::Removed)
                inserted += parts[i].text;
        }
        Append(ordered, DiffKind::Removed, removed);
        Append(ordered, DiffKind::Inserted, inserted);
    }
    return ordered;
}

} // namespace

std::vector<DiffPart> WordDiff(std::string_view before, std::string_view after)
{
    const std::vector<std::string_view> a = Words(before);
    const std::vector<std::string_view> b = Words(after);
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    // The tail is bounded by what the head left, so both never claim one token: "a a" against "a"
    // gives head 1, tail 0.
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const std::size_t n = a.size() - head - tail;
    const std::size_t m = b.size() - head - tail;

    std::vector<DiffPart> parts;
    for (std::size_t i = 0; i < head; ++i)
        Append(parts, DiffKind::Same, a[i]);
    // With n = m = 1999 the table has exactly 4,000,000 cells and is still built; one more middle
    // word on either side takes the plain output.
    if (n == 0 || m == 0 || (n + 1) * (m + 1) > kMaxTableCells) {
        for (std::size_t i = 0; i < n; ++i)
            Append(parts, DiffKind::Removed, a[head + i]);
        for (std::size_t j = 0; j < m; ++j)
            Append(parts, DiffKind::Inserted, b[head + j]);
    } else {
        // Longest common subsequence of the middle words, from the back, so
        // the walk forward can read off each step.
        std::vector<std::uint32_t> common((n + 1) * (m + 1), 0);
        // at(i, j) is the common-subsequence length of a's middle from i and b's middle from j;
        // row n and column m stay 0.
        const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return common[i * (m + 1) + j]; };
        for (std::size_t i = n; i-- > 0;)
            for (std::size_t j = m; j-- > 0;)
                at(i, j) = a[head + i] == b[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        std::size_t i = 0, j = 0;
        while (i < n && j < m) {
            if (a[head + i] == b[head + j]) {
                Append(parts, DiffKind::Same, a[head + i]);
                ++i, ++j;
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                Append(parts, DiffKind::Removed, a[head + i++]);
            } else {
                Append(parts, DiffKind::Inserted, b[head + j++]);
            }
        }
        for (; i < n; ++i)
            Append(parts, DiffKind::Removed, a[head + i]);
        for (; j < m; ++j)
            Append(parts, DiffKind::Inserted, b[head + j]);
    }
    for (std::size_t i = a.size() - tail; i < a.size(); ++i)
        Append(parts, DiffKind::Same, a[i]);
    return Ordered(parts);
}

std::string MarkedDiff(const std::vector<DiffPart>& parts)
{
    std::string marked;
    for (const DiffPart& part : parts) {
        switch (part.kind) {
        case DiffKind::Same:
            marked += part.text;
            break;
        case DiffKind::Removed:
            marked += "[-" + part.text + "-]";
            break;
        case DiffKind::Inserted:
            marked += "[+" + part.text + "+]";
            break;
        }
    }
    return marked;
}

} // namespace lingua::editor::english

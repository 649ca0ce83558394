/*
 * Maps the edit box's text back onto the original translation. ShownCharacters pairs each box
 * character with the span of original characters it stands for, so a CR LF becomes one paragraph
 * separator covering two positions. EditedText keeps the common start and end and aligns the
 * middle with a longest-common-subsequence table. Matched characters are copied from their
 * original spans. Typed characters come from the box, with line breaks written as the original's
 * first line break.
 */
#include "editor/catalogue/EditedText.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lingua::editor::catalogue {

namespace {

// One character of the box and the original characters it stands for.
struct Shown {
    char16_t box;
    std::size_t begin;
    std::size_t end;
};

std::vector<Shown> ShownCharacters(const std::u16string& text)
{
    std::vector<Shown> shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // CR LF is tested before a lone CR so the pair becomes one box character spanning two
        // positions; for example, u"a\r\nb" gives three shown characters, with the break covering
        // 1..3.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            shown.push_back({kBoxLineBreak, i, i + 2});
            ++i;
        } else if (c == u'\r' || c == u'\n' || c == kBoxLineBreak) {
            shown.push_back({kBoxLineBreak, i, i + 1});
        } else {
            shown.push_back({c, i, i + 1});
        }
    }
    return shown;
}

std::u16string FirstLineBreak(const std::u16string& text)
{
    const std::size_t at = text.find_first_of(u"\r\n");
    if (at == std::u16string::npos)
        return u"\n";
    // A CR followed by LF gives CR LF; otherwise the single CR or LF found is used, so for
    // u"x\ry\n" typed breaks are written as CR.
    return text.compare(at, 2, u"\r\n") == 0 ? u"\r\n" : text.substr(at, 1);
}

// Beyond this many cells the middle is taken as typed; no translation is
// that long where both sides differ.
constexpr std::uint64_t kMaxAlignmentCells = 4'000'000;

} // namespace

std::u16string BoxText(const std::u16string& text)
{
    std::u16string box;
    for (const Shown& s : ShownCharacters(text))
        box += s.box;
    return box;
}

std::u16string EditedText(const std::u16string& original, const std::u16string& edited)
{
    const std::vector<Shown> shown = ShownCharacters(original);
    const std::u16string lineBreak = FirstLineBreak(original);
    std::u16string result;
    // Copies the whole original span, so a kept line break returns in its own form, such as CR LF,
    // rather than as the box's separator.
    const auto keep = [&](std::size_t k) { result.append(original, shown[k].begin, shown[k].end - shown[k].begin); };
    const auto type = [&](char16_t c) {
        // Both the paragraph separator and U+2028 count as a typed line break.
        if (c == kBoxLineBreak || c == u'\u2028')
            result += lineBreak;
        else
            result += c;
    };

    // The untouched start and end, then a shortest edit for the part between.
    std::size_t head = 0;
    while (head < shown.size() && head < edited.size() && shown[head].box == edited[head])
        ++head;
    std::size_t tail = 0;
    // The bounds exclude what head already matched, so head and tail never overlap; for example,
    // "aa" against "aaa" gives head 2 and tail 0, with one typed character in the middle.
    while (tail < shown.size() - head && tail < edited.size() - head &&
           shown[shown.size() - 1 - tail].box == edited[edited.size() - 1 - tail])
        ++tail;
    const std::size_t n = shown.size() - head - tail;
    const std::size_t m = edited.size() - head - tail;

    for (std::size_t k = 0; k < head; ++k)
        keep(k);
    // Above the cell limit the original middle is dropped and the box's middle is typed, so
    // original forms are lost only between head and tail.
    if (static_cast<std::uint64_t>(n + 1) * (m + 1) > kMaxAlignmentCells) {
        for (std::size_t j = 0; j < m; ++j)
            type(edited[head + j]);
    } else {
        // common[i][j]: the longest common subsequence of shown[head+i..] and edited[head+j..].
        std::vector<std::uint32_t> common((n + 1) * (m + 1), 0);
        const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return common[i * (m + 1) + j]; };
        // Filled from the ends backwards, so each cell reads the already-computed cells below and
        // to its right.
        for (std::size_t i = n; i-- > 0;)
            for (std::size_t j = m; j-- > 0;)
                at(i, j) = shown[head + i].box == edited[head + j] ? at(i + 1, j + 1) + 1
                                                                   : std::max(at(i + 1, j), at(i, j + 1));
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && shown[head + i].box == edited[head + j]) {
                keep(head + i);
                ++i;
                ++j;
            } else if (j < m && (i == n || at(i, j + 1) >= at(i + 1, j))) {
                type(edited[head + j]);
                ++j;
            } else {
                ++i; // deleted by the translator
            }
        }
    }
    // The matched tail is copied last, from its original spans.
    for (std::size_t k = shown.size() - tail; k < shown.size(); ++k)
        keep(k);
    return result;
}

} // namespace lingua::editor::catalogue

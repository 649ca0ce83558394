/*
 * Splits UTF-8 text into words for a dictionary in one left-to-right scan. Blanks end a run, and
 * an address-like run is skipped whole from its start. Placeholders, tags, entities and bracketed
 * accelerators are stepped over. A word then gathers letters, marks and digits, drops single
 * accelerator ampersands, and keeps inner apostrophes and hyphens. Words with digits or
 * unspaced-script letters are discarded. Offsets and lengths are bytes.
 */
#include "editor/catalogue/SpellingWords.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "editor/catalogue/MarkupScan.h"
#include "editor/catalogue/PlaceholderScan.h"
#include "editor/catalogue/TextScan.h"

namespace lingua::editor::catalogue {

namespace {

// U8_NEXT moves `at` past the code point and yields a negative value for ill-formed bytes.
UChar32 CodePointAt(std::string_view s, size_t i, size_t& next)
{
    int32_t at = static_cast<int32_t>(i);
    UChar32 c = 0;
    U8_NEXT(s.data(), at, static_cast<int32_t>(s.size()), c);
    next = static_cast<size_t>(at);
    return c;
}

// A negative code point from ill-formed bytes is never a letter.
bool IsWordLetter(UChar32 c)
{
    // Marks belong to the letter before them (Arabic vowel signs, combining accents).
    return c >= 0 && (u_isalpha(c) || u_getIntPropertyValue(c, UCHAR_GENERAL_CATEGORY_MASK) & U_GC_M_MASK);
}

// Scripts written without spaces between words: a dictionary cannot split
// them, so they are left alone.
bool IsUnspacedScript(UChar32 c)
{
    const UBlockCode block = ublock_getCode(c);
    return block == UBLOCK_HIRAGANA || block == UBLOCK_KATAKANA || block == UBLOCK_CJK_UNIFIED_IDEOGRAPHS ||
           block == UBLOCK_HANGUL_SYLLABLES || block == UBLOCK_THAI ||
           block == UBLOCK_CJK_UNIFIED_IDEOGRAPHS_EXTENSION_A || block == UBLOCK_KATAKANA_PHONETIC_EXTENSIONS ||
           block == UBLOCK_HALFWIDTH_AND_FULLWIDTH_FORMS;
}

bool IsApostrophe(UChar32 c)
{
    return c == '\'' || c == 0x2019;
}

// Where a run of non-blank characters ends, for skipping a whole address.
size_t RunEnd(std::string_view s, size_t i)
{
    // Stops at '<' and '"' too, so a tag or closing quote right after an address is still scanned.
    while (i < s.size() && !IsBlank(s[i]) && s[i] != '<' && s[i] != '"')
        ++i;
    return i;
}

bool StartsAddress(std::string_view s, size_t i)
{
    const std::string_view rest = s.substr(i);
    const size_t run = RunEnd(s, i) - i;
    const std::string_view token = rest.substr(0, run);
    return token.find("://") != std::string_view::npos || token.rfind("www.", 0) == 0 ||
           token.find('@') != std::string_view::npos || token.find('/') != std::string_view::npos ||
           (token.find('\\') != std::string_view::npos && token.find("\\n") == std::string_view::npos);
}

} // namespace

std::vector<SpellingWord> SpellingWords(std::string_view s)
{
    std::vector<SpellingWord> words;
    size_t i = 0;
    // The address test runs only at the first non-blank byte of a run.
    bool atRunStart = true;
    while (i < s.size()) {
        if (IsBlank(s[i])) {
            atRunStart = true;
            ++i;
            continue;
        }
        if (atRunStart && StartsAddress(s, i)) {
            i = RunEnd(s, i);
            continue;
        }
        atRunStart = false;
        if (const size_t length = PlaceholderLength(s, i)) {
            i += length;
            continue;
        }
        std::string tag;
        if (s[i] == '<') {
            if (const size_t length = TagLength(s, i, tag)) {
                i += length;
                continue;
            }
        }
        if (s[i] == '&') {
            if (const size_t length = EntityLength(s, i)) {
                i += length;
                continue;
            }
            // "(&F)": an accelerator added after a translation
            if (i > 0 && s[i - 1] == '(' && i + 2 < s.size() && s[i + 2] == ')') {
                i += 3;
                continue;
            }
        }
        size_t next = i;
        const UChar32 first = CodePointAt(s, i, next);
        // A lone '&' before another character starts a word even though it is no letter; "&&" is a
        // literal ampersand.
        const bool accelerated = s[i] == '&' && next < s.size() && s[next] != '&';
        if (!accelerated && !IsWordLetter(first)) {
            i = next;
            continue;
        }
        // A word: letters with single accelerator marks, inner apostrophes and hyphens.
        SpellingWord word;
        word.offset = i;
        bool digits = false;
        bool unspaced = false;
        size_t j = i;
        while (j < s.size()) {
            size_t after = j;
            const UChar32 c = CodePointAt(s, j, after);
            // Inside a word an accelerator '&' is dropped from `word.word` but counted in
            // `length`: "Ö&ffnen" gives "Öffnen".
            if (c == '&' && after < s.size() && s[after] != '&' && !IsBlank(s[after]) && !EntityLength(s, j)) {
                j = after;
                continue;
            }
            if (IsWordLetter(c) || (c >= '0' && c <= '9')) {
                digits = digits || (c >= '0' && c <= '9');
                unspaced = unspaced || IsUnspacedScript(c);
                word.word.append(s.substr(j, after - j));
                j = after;
                continue;
            }
            // "don't" and "well-known" stay one word; a trailing hyphen or apostrophe ends the
            // word before it.
            if ((IsApostrophe(c) || c == '-') && !word.word.empty() && after < s.size()) {
                size_t afterNext = after;
                if (IsWordLetter(CodePointAt(s, after, afterNext))) {
                    word.word.append(s.substr(j, after - j));
                    j = after;
                    continue;
                }
            }
            break;
        }
        word.length = j - i;
        // For "& " nothing is consumed, so the scan moves on by one code point to avoid looping.
        if (j == i)
            j = next;
        i = j;
        // "MP3" is dropped for its digit; a word with any Hiragana, Thai or similar letter is
        // dropped whole.
        if (!word.word.empty() && !digits && !unspaced)
            words.push_back(std::move(word));
    }
    return words;
}

} // namespace lingua::editor::catalogue

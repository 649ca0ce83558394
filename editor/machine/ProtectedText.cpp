/*
 * Converts an English UI string into the engine's stream format and back. Protect moves leading
 * blanks and the closing run into prefix and suffix. In the core it replaces each symbol (entity,
 * tag, placeholder, line break, tab, "&&", a lone "&") with a numbered "[ldN]" block whose text it
 * stores in symbols, escapes stream-special bytes, and takes out the first accelerator "&",
 * keeping its letter and word. Restore reverses this on the engine's answer and refuses it when a
 * block is missing, repeated, unknown or unclosed; it then puts the "&" back and adds the prefix
 * and suffix again.
 */
#include "editor/machine/ProtectedText.h"

#include <cstring>

#include "common/TextCodec.h"
#include "editor/catalogue/FormatSymbolCheck.h"
#include "editor/catalogue/MarkupScan.h"
#include "editor/catalogue/TextScan.h"
#include "editor/catalogue/TranslationChecks.h"

namespace lingua::editor::machine {

namespace {

using catalogue::IsBlank;

constexpr const char* kBlockName = "ld";
// What the stream format reads specially; a backslash makes it plain text.
constexpr const char* kStreamSpecial = "[]^$/@<>{}\\~";

// The byte count of a UTF-8 sequence from its lead byte; a continuation byte counts as 1, so a
// scan always moves on.
size_t Utf8Length(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

bool EndsWith(std::string_view s, size_t end, std::string_view tail)
{
    return end >= tail.size() && s.substr(end - tail.size(), tail.size()) == tail;
}

// The closing run the engine would drop or move: blanks, . : ! ? and "…".
size_t CoreEnd(std::string_view s, size_t begin)
{
    size_t end = s.size();
    for (;;) {
        // For "Open file...  " with begin 0 the core ends after "file", so "...  " becomes the
        // suffix. The NUL test is needed because strchr also matches the string's terminator.
        if (end > begin && (IsBlank(s[end - 1]) || std::strchr(".:!?", s[end - 1]) != nullptr) && s[end - 1] != '\0')
            --end;
        else if (end >= begin + 3 && EndsWith(s, end, "\u2026"))
            end -= 3;
        else
            return end;
    }
}

void AddBlock(ProtectedText& text, std::string_view symbol)
{
    // Block numbers count from 0 in the order the symbols appear, so symbols[N] holds the text of
    // "[ldN]".
    text.stream += "[" + std::string(kBlockName) + std::to_string(text.symbols.size()) + "]";
    text.symbols.emplace_back(symbol);
}

// Length of the block that starts at s[i], or 0 for plain text.
size_t BlockLength(std::string_view s, size_t i)
{
    const char c = s[i];
    // "&&" stands for a literal ampersand and is kept whole as one block.
    if (c == '&' && i + 1 < s.size() && s[i + 1] == '&')
        return 2;
    if (c == '&')
        return catalogue::EntityLength(s, i);
    // Only the length matters here; the token TagLength fills is not used.
    if (c == '<') {
        std::string token;
        return catalogue::TagLength(s, i, token);
    }
    if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
        return 2;
    // A line break, tab or '%' is always at least a one-byte block, even when it starts no
    // placeholder; "\r\n" is kept as one block.
    if (c == '\n' || c == '\r' || c == '\t' || c == '%')
        return std::max<size_t>(catalogue::PlaceholderLength(s, i), 1);
    // Any other byte is a block only when it starts a placeholder; 0 means plain text.
    return catalogue::PlaceholderLength(s, i);
}

bool IsLetterStart(std::string_view s, size_t i)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    return catalogue::IsAsciiLetter(s[i]) || catalogue::IsDigit(s[i]) || c >= 0xC0;
}

bool SameLetter(std::string_view s, size_t i, std::string_view letter)
{
    // An ASCII letter matches in either case, because OR-ing 0x20 folds case; any other letter
    // must match byte for byte.
    if (letter.size() == 1 && catalogue::IsAsciiLetter(letter[0]))
        return (s[i] | 0x20) == (letter[0] | 0x20);
    return s.substr(i, letter.size()) == letter;
}

bool IsWordByte(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    // Every byte from 0x80 counts, so a word with non-ASCII letters is not split.
    return catalogue::IsAsciiLetter(c) || catalogue::IsDigit(c) || u >= 0x80;
}

// Where the "&" goes back: before the same letter at the start of a word;
// else where it stood when its word came back untranslated; else before the
// first letter. Never inside a block.
size_t AcceleratorPlace(std::string_view s, const ProtectedText& text, const std::vector<bool>& inBlock)
{
    // The first letter or digit outside the blocks, the last resort.
    size_t first = std::string_view::npos;
    // Steps by whole UTF-8 sequences, so a multi-byte letter is compared from its lead byte.
    for (size_t i = 0; i < s.size(); i += Utf8Length(static_cast<unsigned char>(s[i]))) {
        if (inBlock[i] || !IsLetterStart(s, i))
            continue;
        if (first == std::string_view::npos)
            first = i;
        const bool wordStart = i == 0 || inBlock[i - 1] || !IsWordByte(s[i - 1]);
        if (wordStart && SameLetter(s, i, text.acceleratorLetter))
            return i;
    }
    const std::string_view word = text.acceleratorWord;
    // Only a whole-word match counts, and the "&" goes back at its old offset: "S&ave" gives word
    // "Save" and offset 1.
    for (size_t at = s.find(word); !word.empty() && at != std::string_view::npos; at = s.find(word, at + 1)) {
        const bool whole =
            (at == 0 || !IsWordByte(s[at - 1])) && (at + word.size() == s.size() || !IsWordByte(s[at + word.size()]));
        if (whole && !inBlock[at])
            return at + text.acceleratorOffset;
    }
    // npos when the answer has no letter or digit outside the blocks; Restore then gives none.
    return first;
}

} // namespace

ProtectedText Protect(std::string_view english)
{
    ProtectedText text;
    size_t begin = 0;
    while (begin < english.size() && IsBlank(english[begin]))
        ++begin;
    const size_t end = CoreEnd(english, begin);
    // A mark that the English lacks is taken as the engine's own mark and dropped by Restore; a
    // mark the English holds is kept.
    for (const char mark : {'#', '@', '*'})
        if (english.find(mark) == std::string_view::npos)
            text.engineMarks += mark;
    text.prefix = english.substr(0, begin);
    text.suffix = english.substr(end);
    // The core is cut at `end` only, so an index into it is also an index into `english`.
    const std::string_view core = english.substr(0, end);
    for (size_t i = begin; i < end;) {
        const char c = core[i];
        // Blocks are tried first, so "&&" and entities such as "&amp;" are never read as an
        // accelerator.
        if (const size_t block = BlockLength(core, i)) {
            AddBlock(text, core.substr(i, block));
            i += block;
        } else if (c == '&' && i + 1 < end && !IsBlank(core[i + 1]) && !text.accelerator) {
            text.accelerator = true;
            text.acceleratorLetter = core.substr(i + 1, Utf8Length(static_cast<unsigned char>(core[i + 1])));
            // For "Save &As" with the '&' at 5: wordBegin stays 5, wordEnd becomes 8, the word is
            // "As", the offset 0 and the letter "A".
            size_t wordBegin = i;
            while (wordBegin > begin && IsWordByte(core[wordBegin - 1]))
                --wordBegin;
            size_t wordEnd = i + 1;
            while (wordEnd < end && IsWordByte(core[wordEnd]))
                ++wordEnd;
            text.acceleratorWord =
                std::string(core.substr(wordBegin, i - wordBegin)) + std::string(core.substr(i + 1, wordEnd - i - 1));
            text.acceleratorOffset = i - wordBegin;
            ++i;
        } else if (c == '&') {
            AddBlock(text, "&");
            ++i;
        } else {
            // The backslash makes the engine read the byte as text; the NUL test keeps strchr's
            // match on its terminator from escaping a NUL byte.
            if (std::strchr(kStreamSpecial, c) != nullptr && c != '\0')
                text.stream += '\\';
            text.stream += c;
            ++i;
        }
    }
    return text;
}

std::optional<std::string> Restore(std::string_view answer, const ProtectedText& text)
{
    std::string out;
    std::vector<bool> inBlock;
    std::vector<bool> seen(text.symbols.size(), false);
    // append keeps one inBlock flag for each byte of out, so AcceleratorPlace can tell symbol
    // bytes from translated text.
    const auto append = [&](std::string_view part, bool block) {
        out += part;
        inBlock.insert(inBlock.end(), part.size(), block);
    };
    for (size_t i = 0; i < answer.size();) {
        const char c = answer[i];
        if (c == '\\' && i + 1 < answer.size()) {
            append(answer.substr(i + 1, 1), false);
            i += 2;
        } else if (c == '[') {
            std::string content;
            size_t j = i + 1;
            // Reads to the closing ']', unescaping as it goes; with no ']' the answer is cut off
            // and refused.
            for (; j < answer.size() && answer[j] != ']'; ++j) {
                if (answer[j] == '\\' && j + 1 < answer.size())
                    ++j;
                content += answer[j];
            }
            if (j >= answer.size())
                return std::nullopt;
            i = j + 1;
            const std::string_view name(kBlockName);
            // A bracketed block not named "ld" is the engine's own blank, and its content is kept
            // as plain text.
            if (content.rfind(name, 0) != 0) {
                append(content, false); // the engine's own blank
                continue;
            }
            const std::string number = content.substr(name.size());
            // At most six digits, so stoul cannot overflow; an index beyond symbols, or one
            // already seen, refuses the whole answer.
            if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
            const size_t index = std::stoul(number);
            if (index >= seen.size() || seen[index])
                return std::nullopt;
            seen[index] = true;
            append(text.symbols[index], true);
        } else if (c == ']' || c == '^' || c == '$') {
            return std::nullopt; // stream syntax: the engine did not finish
        } else if (text.engineMarks.find(c) != std::string::npos) {
            ++i;
        } else {
            append(answer.substr(i, 1), false);
            ++i;
        }
    }
    // Every symbol must come back exactly once.
    for (const bool found : seen)
        if (!found)
            return std::nullopt;
    if (text.accelerator) {
        const size_t at = AcceleratorPlace(out, text, inBlock);
        if (at == std::string::npos)
            return std::nullopt;
        // The place is counted in out, which holds no prefix or suffix yet.
        out.insert(at, "&");
    }
    return text.prefix + out + text.suffix;
}

bool KeepsSymbols(std::string_view english, std::string_view suggestion)
{
    using catalogue::CheckKind;
    using catalogue::KindBit;
    // The texts are compared as UTF-16; any differing symbol reported here refuses the suggestion
    // before the warning checks run.
    if (catalogue::FirstDifferingSymbol(Utf8ToUtf16(english), Utf8ToUtf16(suggestion)))
        return false;
    // Only these six check kinds run, so a warning of any other kind never refuses a suggestion.
    const catalogue::CheckKinds symbolKinds =
        KindBit(CheckKind::QtPlaceholders) | KindBit(CheckKind::BracePlaceholders) | KindBit(CheckKind::Markup) |
        KindBit(CheckKind::Accelerators) | KindBit(CheckKind::Whitespace) | KindBit(CheckKind::LineBreaks);
    return catalogue::FindWarnings(english, suggestion, symbolKinds).empty();
}

} // namespace lingua::editor::machine

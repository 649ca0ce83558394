/*
 * Parses a UTF-16 text as a C printf format in one pass. Run walks to each '%', Directive reads
 * its flags, width, precision, length modifier and conversion, and Take records each argument
 * read, including those of '*' widths and precisions, as a Read. Once the text is done, the reads
 * become the argument list: in order for plain directives (Unnumbered), or by their n$ numbers
 * (Number), where each number must keep one type. Mixing plain and numbered reads, a bad directive
 * or a conflicting type leaves the format invalid with its argument lists cleared. PositionalForm
 * rewrites one parsed directive with a number.
 */
#include "editor/catalogue/PrintfFormat.h"

#include <algorithm>

namespace lingua::editor::catalogue {

namespace {

// Kinds in the low bits, then flags, then the length modifier.
constexpr PrintfArgType kInteger = 1;
constexpr PrintfArgType kDouble = 2;
constexpr PrintfArgType kChar = 3;
constexpr PrintfArgType kString = 4;
constexpr PrintfArgType kPointer = 5;
constexpr PrintfArgType kCountPointer = 6;
constexpr PrintfArgType kUnsigned = 0x10;
constexpr PrintfArgType kWide = 0x20;
constexpr PrintfArgType kSizeChar = 1 << 8;
constexpr PrintfArgType kSizeShort = 2 << 8;
constexpr PrintfArgType kSizeLong = 3 << 8;
constexpr PrintfArgType kSizeLongLong = 4 << 8;
constexpr PrintfArgType kSizeIntmax = 5 << 8;
constexpr PrintfArgType kSizeSize = 6 << 8;
constexpr PrintfArgType kSizePtrdiff = 7 << 8;

bool IsDigit16(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// One argument read: its n$ number, the type it is read as, and the index in directives of the
// directive it belongs to, so a '*' read points at the directive whose width or precision it is.
struct Read {
    unsigned number; // 0: plain
    PrintfArgType type;
    size_t directive;
};

class Parser {
public:
    Parser(std::u16string_view text, bool translated) : m_text(text), m_translated(translated) {}

    PrintfFormat Run()
    {
        PrintfFormat format;
        // m_at is advanced past the '%' before Directive runs, so each directive starts at m_at -
        // 1.
        for (m_at = 0; m_at < m_text.size();) {
            if (m_text[m_at++] != u'%')
                continue;
            if (!Directive(format))
                return Invalid(format);
        }
        // A text that mixes "%1$s" with "%s" has no single argument order, so it is reported as
        // positional but invalid.
        if (m_numbered && m_plain) {
            format.positional = true;
            return Invalid(format);
        }
        format.positional = m_numbered;
        // Number fails either on a type conflict or on a gap. Only a gap keeps the arguments, with
        // gaps set, so a caller can still see which number is unread.
        if (!m_numbered)
            Unnumbered(format);
        else if (!Number(format))
            return format.gaps ? format : Invalid(format);
        format.valid = true;
        return format;
    }

private:
    // Keeps directives and positional, drops the three argument lists, and returns a copy of the
    // format.
    static PrintfFormat Invalid(PrintfFormat& format)
    {
        format.valid = false;
        format.arguments.clear();
        format.uses.clear();
        format.readers.clear();
        return format;
    }

    char16_t Peek() const { return m_at < m_text.size() ? m_text[m_at] : u'\0'; }

    // "n$" at the current place, 0 when none; false for "0$".
    bool ArgumentNumber(unsigned& number)
    {
        // Digits not followed by '$' (a width, as in "%5d") leave m_at where it was and give 0.
        // The value is capped at 2^20 so a long digit run cannot overflow. Example: at "2$s"
        // number becomes 2 and m_at moves to the 's'.
        number = 0;
        size_t f = m_at;
        unsigned long long m = 0;
        while (f < m_text.size() && IsDigit16(m_text[f])) {
            m = std::min<unsigned long long>(10 * m + (m_text[f] - u'0'), 1u << 20);
            ++f;
        }
        if (f == m_at || f >= m_text.size() || m_text[f] != u'$')
            return true;
        if (m == 0)
            return false;
        number = static_cast<unsigned>(m);
        m_at = f + 1;
        return true;
    }

    // A numbered read sets m_numbered and a plain one sets m_plain; Run checks both after the
    // scan.
    void Take(unsigned number, PrintfArgType type, size_t directive)
    {
        (number ? m_numbered : m_plain) = true;
        m_reads.push_back({number, type, directive});
    }

    // A '*' width or precision and the argument it reads.
    bool Star(size_t directive)
    {
        ++m_at;
        unsigned number = 0;
        if (!ArgumentNumber(number))
            return false;
        Take(number, kInteger, directive);
        return true;
    }

    bool Directive(PrintfFormat& format)
    {
        PrintfDirective d;
        d.start = m_at - 1;
        // The index the directive will have once it is pushed; its star reads get it before the
        // directive is stored.
        const size_t index = format.directives.size();
        if (!ArgumentNumber(d.number))
            return false;
        // Flags come in any order and number, but only the space flag is recorded. 'I' counts as a
        // flag only in a translation.
        for (;; ++m_at) {
            const char16_t c = Peek();
            if (c == u' ')
                d.spaceFlag = true;
            else if (!(c == u'+' || c == u'-' || c == u'#' || c == u'0' || c == u'\'' || (m_translated && c == u'I')))
                break;
        }
        if (Peek() == u'*') {
            if (!Star(index))
                return false;
        } else {
            while (IsDigit16(Peek()))
                ++m_at;
        }
        if (Peek() == u'.') {
            ++m_at;
            if (Peek() == u'*') {
                if (!Star(index))
                    return false;
            } else {
                while (IsDigit16(Peek()))
                    ++m_at;
            }
        }
        // Length modifiers combine: "h" then "h" gives char and "l" then "l" gives long long,
        // while a third h or l keeps that size.
        PrintfArgType size = 0;
        for (;; ++m_at) {
            const char16_t c = Peek();
            if (c == u'h')
                size = (size == kSizeShort || size == kSizeChar) ? kSizeChar : kSizeShort;
            else if (c == u'l')
                size = (size == kSizeLong || size == kSizeLongLong) ? kSizeLongLong : kSizeLong;
            else if (c == u'L' || c == u'q')
                size = kSizeLongLong;
            else if (c == u'j')
                size = kSizeIntmax;
            else if (c == u'z' || c == u'Z')
                size = kSizeSize;
            else if (c == u't')
                size = kSizePtrdiff;
            else
                break;
        }
        if (m_at >= m_text.size())
            return false; // ends inside the directive
        // %lc and %ls read wide characters and strings, as %C and %S do.
        const bool wideSize = size == kSizeLong || size == kSizeLongLong;
        PrintfArgType type = 0;
        switch (m_text[m_at]) {
        case u'%':
        case u'm': // the error text: reads no argument
            break;
        case u'c':
            type = kChar | (wideSize ? kWide : 0u);
            break;
        case u'C':
            type = kChar | kWide;
            break;
        case u's':
            type = kString | (wideSize ? kWide : 0u);
            break;
        case u'S':
            type = kString | kWide;
            break;
        case u'd':
        case u'i':
            type = kInteger | size;
            break;
        case u'u':
        case u'o':
        case u'x':
        case u'X':
            type = kInteger | kUnsigned | size;
            break;
        case u'e':
        case u'E':
        case u'f':
        case u'F':
        case u'g':
        case u'G':
        case u'a':
        case u'A':
            // For floating conversions only L or ll changes the type, so %f and %lf read the same
            // double and compare equal.
            type = kDouble | (size == kSizeLongLong ? kSizeLongLong : 0u);
            break;
        case u'p':
            type = kPointer;
            break;
        case u'n':
            type = kCountPointer | size;
            break;
        default:
            return false;
        }
        ++m_at;
        d.length = m_at - d.start;
        // %% and %m get a directive but no read.
        d.takesArgument = type != 0;
        if (d.takesArgument)
            Take(d.number, type, index);
        format.directives.push_back(d);
        return true;
    }

    void Unnumbered(PrintfFormat& format)
    {
        for (const Read& read : m_reads) {
            format.arguments.push_back(read.type);
            format.uses.push_back(1);
            format.readers.push_back(read.directive);
        }
    }

    // Every number up to the last read, each always as the same type.
    bool Number(PrintfFormat& format)
    {
        // Reaching here means there is no plain read, so each read.number is at least 1 and
        // read.number - 1 is in range. Example: "%2$s %1$d %2$s" gives arguments {int, string},
        // uses {1, 2}, readers {1, 0}.
        unsigned last = 0;
        for (const Read& read : m_reads)
            last = std::max(last, read.number);
        format.arguments.assign(last, 0);
        format.uses.assign(last, 0);
        format.readers.assign(last, 0);
        for (const Read& read : m_reads) {
            PrintfArgType& type = format.arguments[read.number - 1];
            if (type != 0 && type != read.type)
                return false;
            type = read.type;
            if (format.uses[read.number - 1]++ == 0)
                format.readers[read.number - 1] = read.directive;
        }
        // A number no directive reads is a gap, as 1 is in "%2$s".
        format.gaps = std::find(format.uses.begin(), format.uses.end(), 0u) != format.uses.end();
        return !format.gaps;
    }

    std::u16string_view m_text;
    bool m_translated;
    size_t m_at = 0;
    bool m_numbered = false;
    bool m_plain = false;
    std::vector<Read> m_reads;
};

} // namespace

PrintfFormat ParsePrintfFormat(std::u16string_view text, bool translated)
{
    return Parser(text, translated).Run();
}

std::u16string PositionalForm(std::u16string_view text, const PrintfDirective& directive, unsigned number)
{
    std::u16string written(text.substr(directive.start, directive.length));
    // A directive that already has a number is returned unchanged. Otherwise the ASCII digits from
    // to_string are widened and put right after the '%'.
    if (directive.number == 0) {
        std::u16string prefix;
        for (const char c : std::to_string(number))
            prefix += static_cast<char16_t>(c);
        written.insert(1, prefix + u"$");
    }
    return written;
}

} // namespace lingua::editor::catalogue

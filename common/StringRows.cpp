#include "common/StringRows.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include <tinyxml.h>

namespace lingua {

namespace {

// TinyXML's character classes, with the same C library calls. Every locale
// counts blank, tab and line feed as space, and the visible ASCII characters
// not; letters and digits are letters and digits everywhere: those are
// answered without the call.
bool IsSpace(char c)
{
    if (c == ' ' || c == '\n' || c == '\t')
        return true;
    if (c > ' ' && c < 127)
        return false;
    return std::isspace(static_cast<unsigned char>(c)) || c == '\r';
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameStart(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return IsAsciiLetter(c) || c == '_' || u >= 127 || std::isalpha(u);
}

bool IsNameChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ':' || u >= 127 ||
           std::isalnum(u);
}

std::uint64_t Word(const unsigned char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

constexpr std::uint64_t kHighBits = 0x8080808080808080u;
constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;

// The scan steps over the text one byte at a time where TinyXML steps over
// whole characters; the two meet at every markup byte only when each
// multi-byte character is whole. TinyXML also skips three byte sequences
// starting 0xEF as white space in UTF-8 documents only; outside a leading
// byte-order mark they would make the scan depend on the document's encoding.
bool StepsMeetAtEveryAsciiByte(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        // Eight ASCII bytes at a time.
        while (i + 8 <= size && (Word(bytes + i) & kHighBits) == 0)
            i += 8;
        if (i >= size)
            break;
        const unsigned char c = bytes[i];
        if (c < 0xC0)
            continue;
        const auto step = static_cast<std::size_t>(TiXmlBase::utf8ByteTable[c]);
        if (step > size - i)
            return false;
        for (std::size_t k = 1; k < step; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
        }
        if (c == 0xEF && i > 0 &&
            ((bytes[i + 1] == 0xBB && bytes[i + 2] == 0xBF) || (bytes[i + 1] == 0xBF && bytes[i + 2] >= 0xBE)))
            return false;
        i += step - 1;
    }
    return true;
}

class Scan {
public:
    explicit Scan(std::string_view text) : m_begin(text.data()), m_p(text.data()), m_end(text.data() + text.size()) {}

    bool Document(std::vector<ElementStart>& starts)
    {
        if (Ahead("\xEF\xBB\xBF"))
            m_p += 3;
        // Whatever precedes the root element: declaration, comments, others.
        for (;;) {
            SkipSpace();
            if (m_p >= m_end || *m_p != '<')
                return false;
            if (m_end - m_p > 1 && IsNameStart(m_p[1]))
                break;
            if (!OtherNode())
                return false;
        }
        std::vector<std::string_view> open;
        bool empty = false;
        if (!StartTag(open, empty))
            return false;
        if (empty)
            return true;
        while (!open.empty()) {
            SkipSpace();
            if (m_p >= m_end)
                return false;
            if (*m_p != '<') {
                // Text runs to the next '<'.
                const void* next = std::memchr(m_p, '<', static_cast<std::size_t>(m_end - m_p));
                if (!next)
                    return false;
                m_p = static_cast<const char*>(next);
            } else if (Ahead("</")) {
                if (!EndTag(open.back()))
                    return false;
                open.pop_back();
            } else if (m_end - m_p > 1 && IsNameStart(m_p[1])) {
                const std::size_t offset = static_cast<std::size_t>(m_p - m_begin);
                const std::size_t depth = open.size();
                if (!StartTag(open, empty))
                    return false;
                if (depth == 1)
                    starts.push_back({offset, empty ? m_lastName : open.back()});
            } else if (!OtherNode()) {
                return false;
            }
        }
        return true;
    }

private:
    bool Ahead(std::string_view prefix) const
    {
        return static_cast<std::size_t>(m_end - m_p) >= prefix.size() &&
               std::memcmp(m_p, prefix.data(), prefix.size()) == 0;
    }

    // TinyXML compares these without case, through tolower.
    bool AheadAnyCase(std::string_view prefix) const
    {
        if (static_cast<std::size_t>(m_end - m_p) < prefix.size())
            return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(m_p[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
                return false;
        }
        return true;
    }

    void SkipSpace()
    {
        while (m_p < m_end && IsSpace(*m_p))
            ++m_p;
    }

    // Just past the first `terminator` from here on; false when there is none.
    bool SkipPast(std::string_view terminator)
    {
        const char* found = std::search(m_p, m_end, terminator.begin(), terminator.end());
        if (found == m_end)
            return false;
        m_p = found + terminator.size();
        return true;
    }

    std::string_view Name()
    {
        const char* start = m_p;
        if (m_p < m_end && IsNameStart(*m_p)) {
            while (m_p < m_end && IsNameChar(*m_p))
                ++m_p;
        }
        return {start, static_cast<std::size_t>(m_p - start)};
    }

    // name = 'value', name = "value" or name = value, as TinyXML's attributes.
    bool Attribute()
    {
        SkipSpace();
        if (Name().empty())
            return false;
        SkipSpace();
        if (m_p >= m_end || *m_p != '=')
            return false;
        ++m_p;
        SkipSpace();
        if (m_p >= m_end)
            return false;
        if (*m_p == '\'' || *m_p == '"') {
            const void* close = std::memchr(m_p + 1, *m_p, static_cast<std::size_t>(m_end - m_p - 1));
            if (!close)
                return false;
            m_p = static_cast<const char*>(close) + 1;
            return true;
        }
        while (m_p < m_end && !IsSpace(*m_p) && *m_p != '/' && *m_p != '>') {
            if (*m_p == '\'' || *m_p == '"')
                return false;
            ++m_p;
        }
        return true;
    }

    // At '<' and a name: the start tag, its name pushed unless it is empty.
    bool StartTag(std::vector<std::string_view>& open, bool& empty)
    {
        ++m_p;
        SkipSpace();
        m_lastName = Name();
        if (m_lastName.empty())
            return false;
        for (;;) {
            SkipSpace();
            if (m_p >= m_end)
                return false;
            if (*m_p == '/') {
                if (m_end - m_p < 2 || m_p[1] != '>')
                    return false;
                m_p += 2;
                empty = true;
                return true;
            }
            if (*m_p == '>') {
                ++m_p;
                empty = false;
                open.push_back(m_lastName);
                return true;
            }
            if (!Attribute())
                return false;
        }
    }

    // "</name", blanks, '>'.
    bool EndTag(std::string_view name)
    {
        m_p += 2;
        if (static_cast<std::size_t>(m_end - m_p) < name.size() || std::memcmp(m_p, name.data(), name.size()) != 0)
            return false;
        m_p += name.size();
        SkipSpace();
        if (m_p >= m_end || *m_p != '>')
            return false;
        ++m_p;
        return true;
    }

    // TinyXML's declaration: it ends at the first '>' that is not inside
    // the value of a version, encoding or standalone attribute.
    bool Declaration()
    {
        m_p += 5;
        while (m_p < m_end) {
            if (*m_p == '>') {
                ++m_p;
                return true;
            }
            SkipSpace();
            if (m_p >= m_end)
                return false;
            if (AheadAnyCase("version") || AheadAnyCase("encoding") || AheadAnyCase("standalone")) {
                if (!Attribute())
                    return false;
            } else {
                while (m_p < m_end && *m_p != '>' && !IsSpace(*m_p))
                    ++m_p;
            }
        }
        return false;
    }

    // At '<': a node that is neither an element nor an end tag, told apart
    // in TinyXML's order.
    bool OtherNode()
    {
        if (AheadAnyCase("<?xml"))
            return Declaration();
        if (Ahead("<!--")) {
            m_p += 4;
            return SkipPast("-->");
        }
        if (Ahead("<![CDATA[")) {
            m_p += 9;
            return SkipPast("]]>");
        }
        // Anything else up to the first '>'.
        return SkipPast(">");
    }

    const char* m_begin;
    const char* m_p;
    const char* m_end;
    std::string_view m_lastName;
};

} // namespace

bool FindStringStarts(std::string_view text, std::vector<ElementStart>& starts)
{
    starts.clear();
    const std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos)
        text = text.substr(0, zero);
    if (!StepsMeetAtEveryAsciiByte(text) || !Scan(text).Document(starts)) {
        starts.clear();
        return false;
    }
    return true;
}

std::vector<int> RowsOf(std::string_view text, const std::vector<ElementStart>& starts)
{
    std::vector<int> rows;
    rows.reserve(starts.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t counted = 0;
    int row = 1;
    for (const ElementStart& start : starts) {
        // Line feeds eight bytes at a time: a byte of the word is zero where
        // the text has one, and only there does its high bit stay set.
        for (; counted + 8 <= start.offset; counted += 8) {
            const std::uint64_t word = Word(bytes + counted) ^ 0x0A0A0A0A0A0A0A0Au;
            const std::uint64_t found = ~(((word & kLowBits) + kLowBits) | word | kLowBits) >> 7;
            row += static_cast<int>((found * 0x0101010101010101u) >> 56);
        }
        for (; counted < start.offset; ++counted)
            row += bytes[counted] == '\n';
        rows.push_back(row);
    }
    return rows;
}

} // namespace lingua

#include "common/LanguageFileReader.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "common/XmlShape.h"

// Each rule below mirrors what TinyXML 2.6 does while it builds the tree
// (its encodings, white space, references, CDATA, comments, line numbers and
// refusals) and what the records then take from the tree: the first element
// of the document is the root, its element children are the strings, and
// their element children the language texts (the first child node, when it
// is text). Texts are written straight into the records' buffer.

namespace lingua {

namespace {

// The tree's parser starts without an encoding, takes UTF-8 from a byte-order
// mark or from the first declaration, and reads bytes one by one otherwise.
enum class Encoding {
    Unknown,
    Utf8,
    Legacy
};

// The bytes the parser takes as one character in UTF-8, by its first byte.
int Utf8Width(unsigned char c)
{
    if (c >= 0xC2 && c <= 0xDF)
        return 2;
    if (c >= 0xE0 && c <= 0xEF)
        return 3;
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    return 1;
}

// isspace in the C locale (and in every UTF-8 locale): blank, \t \n \v \f \r.
bool IsBlank(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsAsciiLetter(unsigned char c)
{
    const unsigned char lower = c | 0x20;
    return lower >= 'a' && lower <= 'z';
}

// Every byte from 127 up counts as a letter.
bool IsNameStart(unsigned char c)
{
    return c >= 127 || IsAsciiLetter(c) || c == '_';
}

bool IsNameChar(unsigned char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

// Byte classes by table: the loops below look at every byte of the file.
struct ByteTables {
    bool blank[256];
    bool nameChar[256];
    ByteTables()
    {
        for (int c = 0; c < 256; ++c) {
            blank[c] = IsBlank(static_cast<unsigned char>(c));
            nameChar[c] = IsNameChar(static_cast<unsigned char>(c));
        }
    }
};

const ByteTables kTables;

const ByteTables& Tables()
{
    return kTables;
}

// Whether the character starting at `p` (a first byte of `width` bytes) has
// all its bytes and they are continuation bytes: then no byte of it is one
// the loops stop at, and copying it byte by byte copies it whole.
bool WholeCharacter(const char* p, const char* end, int width)
{
    if (end - p < width)
        return false;
    for (int i = 1; i < width; ++i)
        if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80)
            return false;
    return true;
}

// What a text byte asks of the condensing text loop.
enum ByteKind : unsigned char {
    kPlain,
    kBlank,
    kOpen,
    kAmpersand,
    kLead
};

struct ByteKinds {
    ByteKind legacy[256];
    ByteKind utf8[256];
    ByteKinds()
    {
        for (int c = 0; c < 256; ++c) {
            const auto byte = static_cast<unsigned char>(c);
            ByteKind kind = kPlain;
            if (IsBlank(byte))
                kind = kBlank;
            else if (byte == '<')
                kind = kOpen;
            else if (byte == '&')
                kind = kAmpersand;
            legacy[c] = kind;
            utf8[c] = kind == kPlain && Utf8Width(byte) > 1 ? kLead : kind;
        }
    }
};

const ByteKinds kKinds;

const ByteKinds& Kinds()
{
    return kKinds;
}

struct NamedEntity {
    const char* text;
    std::size_t length;
    char value;
};
const NamedEntity kNamedEntities[] = {
    {"&amp;", 5, '&'}, {"&lt;", 4, '<'}, {"&gt;", 4, '>'}, {"&quot;", 6, '"'}, {"&apos;", 6, '\''},
};

} // namespace

class LanguageFileReader {
public:
    LanguageFileReader(const char* begin, const char* end, LanguageFileRecords& records)
        : m_begin(begin), m_end(end), m_records(records)
    {}

    // False with the reason in m_error (or in the records).
    bool Read(bool byteOrderMark);
    const char* Error() const { return m_error; }

private:
    // Root: the document's first element; String: its element children;
    // Language: theirs; Other: anything else, read only to be checked.
    enum class Role {
        Root,
        String,
        Language,
        Other
    };

    bool Utf8() const { return m_encoding == Encoding::Utf8; }
    std::nullptr_t Fail(const char* reason)
    {
        if (!m_error)
            m_error = reason;
        return nullptr;
    }
    bool StartsWith(const char* p, const char* prefix, std::size_t length) const
    {
        return static_cast<std::size_t>(m_end - p) >= length && std::memcmp(p, prefix, length) == 0;
    }
    // ASCII letters of `p` in either case; `lower` is lower case.
    static bool StartsWithIgnoringCase(const char* p, const char* end, const char* lower)
    {
        for (; *lower; ++p, ++lower) {
            if (p >= end)
                return false;
            const auto c = static_cast<unsigned char>(*p);
            if ((c >= 'A' && c <= 'Z' ? c | 0x20 : c) != static_cast<unsigned char>(*lower))
                return false;
        }
        return true;
    }

    const char* SkipBlanks(const char* p) const;
    void CopyCharacter(const char*& p, char*& out) const;
    const char* Reference(const char* p, char*& out) const;
    void AppendCodePoint(std::uint64_t ucs, char*& out) const;
    const char* CondensedText(const char* p, char*& out) const;
    const char* QuotedValue(const char* p, char quote, char*& out) const;
    const char* Attribute(const char* p, std::string_view& name, char*& value) const;
    const char* Declaration(const char* p, std::string* encodingName);
    const char* Comment(const char* p) const;
    const char* Unknown(const char* p) const;
    const char* CData(const char* p, char*& out) const;
    const char* Element(const char* p, Role role);
    const char* Content(const char* p, Role role);
    void TakeDeclaredEncoding(const std::string& name);
    int LineAt(const char* p);
    void AdvanceWalk(const char* to);

    const char* const m_begin;
    const char* const m_end;
    LanguageFileRecords& m_records;
    Encoding m_encoding = Encoding::Unknown;
    const char* m_error = nullptr;
    char* m_out = nullptr; // the end of the texts taken so far
    char* m_texts = nullptr;
    // The parser's line count: a walk over the bytes that steps one
    // character at a time (a UTF-8 character whole, newlines in it unseen).
    const char* m_walk = nullptr;
    bool m_walkUtf8 = false;
    int m_line = 0;
    const char* m_lastStamp = nullptr; // where the parser last took its position
    // The language names of the string being read and of the one before.
    std::vector<std::uint32_t> m_names;
    std::vector<std::uint32_t> m_lastNames;
    std::vector<std::string_view> m_attributes;
    std::size_t m_longest = 0;
};

const char* LanguageFileReader::SkipBlanks(const char* p) const
{
    const bool* blank = Tables().blank;
    if (!Utf8()) {
        while (p < m_end && blank[static_cast<unsigned char>(*p)])
            ++p;
        return p;
    }
    // In UTF-8 the byte-order mark and two non-characters count as blanks.
    while (p < m_end) {
        if (static_cast<unsigned char>(*p) == 0xEF && m_end - p >= 3) {
            const auto b1 = static_cast<unsigned char>(p[1]);
            const auto b2 = static_cast<unsigned char>(p[2]);
            if ((b1 == 0xBB && b2 == 0xBF) || (b1 == 0xBF && (b2 == 0xBE || b2 == 0xBF))) {
                p += 3;
                continue;
            }
        }
        if (!blank[static_cast<unsigned char>(*p)])
            break;
        ++p;
    }
    return p;
}

// A UTF-8 character is taken whole by its first byte, whatever follows it.
void LanguageFileReader::CopyCharacter(const char*& p, char*& out) const
{
    const int width = Utf8Width(static_cast<unsigned char>(*p));
    for (int i = 0; i < width; ++i)
        *out++ = p + i < m_end ? p[i] : '\0';
    p = m_end - p > width ? p + width : m_end;
}

void LanguageFileReader::AppendCodePoint(std::uint64_t ucs, char*& out) const
{
    if (!Utf8()) {
        *out++ = static_cast<char>(ucs);
        return;
    }
    int length = 0;
    if (ucs < 0x80)
        length = 1;
    else if (ucs < 0x800)
        length = 2;
    else if (ucs < 0x10000)
        length = 3;
    else if (ucs < 0x200000)
        length = 4;
    else
        return; // beyond UTF-8: the reference stands for nothing
    static const unsigned char kFirstByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
    for (int i = length - 1; i > 0; --i) {
        out[i] = static_cast<char>((ucs | 0x80) & 0xBF);
        ucs >>= 6;
    }
    out[0] = static_cast<char>(ucs | kFirstByteMark[length]);
    out += length;
}

// The reference at `p` ('&'). A numeric one runs to the next ';' anywhere
// after it and is read backwards to the last '#' or 'x'; an unknown one
// loses its '&'. Null when a numeric one is not a number.
const char* LanguageFileReader::Reference(const char* p, char*& out) const
{
    const std::size_t left = static_cast<std::size_t>(m_end - p);
    if (left > 2 && p[1] == '#') {
        const bool hex = p[2] == 'x';
        if (hex && left <= 3)
            return nullptr;
        const char* from = p + (hex ? 3 : 2);
        const auto* semicolon =
            static_cast<const char*>(std::memchr(from, ';', static_cast<std::size_t>(m_end - from)));
        if (!semicolon)
            return nullptr;
        std::uint64_t ucs = 0;
        std::uint32_t mult = 1; // 32 bits, as the parser's
        for (const char* q = semicolon - 1; *q != (hex ? 'x' : '#'); --q) {
            const char c = *q;
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<std::uint32_t>(c - '0');
            else if (hex && c >= 'a' && c <= 'f')
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (hex && c >= 'A' && c <= 'F')
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return nullptr;
            ucs += static_cast<std::uint32_t>(mult * digit);
            mult *= hex ? 16 : 10;
        }
        AppendCodePoint(ucs, out);
        return semicolon + 1;
    }
    for (const NamedEntity& entity : kNamedEntities) {
        if (left >= entity.length && std::memcmp(p, entity.text, entity.length) == 0) {
            *out++ = entity.value;
            return p + entity.length;
        }
    }
    return p + 1;
}

// Text up to the next '<' with its blanks condensed: none at either end, one
// space for each run between. Returns the '<', or null when the text does
// not end in one that has something after it.
const char* LanguageFileReader::CondensedText(const char* p, char*& out) const
{
    p = SkipBlanks(p);
    const ByteKind* kinds = Utf8() ? Kinds().utf8 : Kinds().legacy;
    bool space = false;
    while (p < m_end) {
        switch (kinds[static_cast<unsigned char>(*p)]) {
        case kLead:
            // A first byte without its continuation bytes takes whatever
            // follows it, '<' included.
            if (!WholeCharacter(p, m_end, Utf8Width(static_cast<unsigned char>(*p)))) {
                if (space) {
                    *out++ = ' ';
                    space = false;
                }
                CopyCharacter(p, out);
                break;
            }
            [[fallthrough]];
        case kPlain: {
            if (space) {
                *out++ = ' ';
                space = false;
            }
            // A run of plain bytes and whole UTF-8 characters is copied at once.
            const char* run = p;
            do {
                const ByteKind kind = kinds[static_cast<unsigned char>(*p)];
                if (kind == kPlain) {
                    ++p;
                } else if (*p == ' ' && m_end - p > 1 && kinds[static_cast<unsigned char>(p[1])] == kPlain) {
                    p += 2; // one space between words stays as it is
                } else if (kind == kLead) {
                    const int width = Utf8Width(static_cast<unsigned char>(*p));
                    if (!WholeCharacter(p, m_end, width))
                        break;
                    p += width;
                } else {
                    break;
                }
            } while (p < m_end);
            std::memcpy(out, run, static_cast<std::size_t>(p - run));
            out += p - run;
            break;
        }
        case kBlank:
            space = true;
            ++p;
            break;
        case kOpen:
            return p + 1 < m_end ? p : nullptr;
        case kAmpersand:
            if (space) {
                *out++ = ' ';
                space = false;
            }
            p = Reference(p, out);
            if (!p)
                return nullptr;
            break;
        }
    }
    return nullptr;
}

// A quoted attribute value after its opening quote, blanks kept. Returns the
// position after the closing quote, or null when there is none or nothing
// follows it.
const char* LanguageFileReader::QuotedValue(const char* p, char quote, char*& out) const
{
    while (p < m_end && *p != quote) {
        if (Utf8() && Utf8Width(static_cast<unsigned char>(*p)) > 1) {
            CopyCharacter(p, out);
        } else if (*p == '&') {
            p = Reference(p, out);
            if (!p)
                return nullptr;
        } else {
            *out++ = *p++;
        }
    }
    if (p < m_end)
        ++p;
    return p < m_end ? p : nullptr;
}

// name = value, the value quoted or not; the value is written at `value`.
const char* LanguageFileReader::Attribute(const char* p, std::string_view& name, char*& value) const
{
    p = SkipBlanks(p);
    if (p >= m_end || !IsNameStart(static_cast<unsigned char>(*p)))
        return nullptr;
    const char* start = p;
    while (p < m_end && IsNameChar(static_cast<unsigned char>(*p)))
        ++p;
    name = std::string_view(start, static_cast<std::size_t>(p - start));
    if (p >= m_end)
        return nullptr;
    p = SkipBlanks(p);
    if (p >= m_end || *p != '=')
        return nullptr;
    p = SkipBlanks(p + 1);
    if (p >= m_end)
        return nullptr;
    if (*p == '\'' || *p == '"')
        return QuotedValue(p + 1, *p, value);
    while (p < m_end && !IsBlank(static_cast<unsigned char>(*p)) && *p != '/' && *p != '>') {
        if (*p == '\'' || *p == '"')
            return nullptr;
        *value++ = *p++;
    }
    return p;
}

// "<?xml" in any case, up to the first '>' outside its version, encoding and
// standalone values. Null when it has no end or one of those does not read.
const char* LanguageFileReader::Declaration(const char* p, std::string* encodingName)
{
    m_lastStamp = p;
    p += 5;
    while (p < m_end) {
        if (*p == '>')
            return p + 1;
        p = SkipBlanks(p);
        if (p >= m_end)
            break;
        const bool encoding = StartsWithIgnoringCase(p, m_end, "encoding");
        if (encoding || StartsWithIgnoringCase(p, m_end, "version") || StartsWithIgnoringCase(p, m_end, "standalone")) {
            m_lastStamp = p;
            std::string_view name;
            char* const valueStart = m_out; // scratch room: a value is never longer than its bytes
            char* value = valueStart;
            p = Attribute(p, name, value);
            if (!p)
                return nullptr;
            if (encoding)
                encodingName->assign(valueStart, value);
        } else {
            while (p < m_end && *p != '>' && !IsBlank(static_cast<unsigned char>(*p)))
                ++p;
        }
    }
    return nullptr;
}

// Comments and unknown markup end at their end mark or at the end of the text.
const char* LanguageFileReader::Comment(const char* p) const
{
    for (p += 4; p < m_end; ++p) {
        p = static_cast<const char*>(std::memchr(p, '-', static_cast<std::size_t>(m_end - p)));
        if (!p)
            return m_end;
        if (StartsWith(p, "-->", 3))
            return p + 3;
    }
    return m_end;
}

const char* LanguageFileReader::Unknown(const char* p) const
{
    const auto* close = static_cast<const char*>(std::memchr(p + 1, '>', static_cast<std::size_t>(m_end - p - 1)));
    return close ? close + 1 : m_end;
}

// The bytes of a CDATA section as they are. Null when it has no end or
// nothing follows it.
const char* LanguageFileReader::CData(const char* p, char*& out) const
{
    const char* q = p + 9;
    for (;; ++q) {
        q = static_cast<const char*>(std::memchr(q, ']', static_cast<std::size_t>(m_end - q)));
        if (!q)
            return nullptr;
        if (StartsWith(q, "]]>", 3))
            break;
    }
    std::memcpy(out, p + 9, static_cast<std::size_t>(q - (p + 9)));
    out += q - (p + 9);
    return q + 3 < m_end ? q + 3 : nullptr;
}

const char* LanguageFileReader::Element(const char* p, Role role)
{
    const int line = role == Role::String ? LineAt(p) : 0;
    const char* q = SkipBlanks(p + 1);
    if (q >= m_end || !IsNameStart(static_cast<unsigned char>(*q)))
        return Fail("an element name cannot be read");
    const char* const nameStart = q;
    const bool* nameChar = Tables().nameChar;
    while (q < m_end && nameChar[static_cast<unsigned char>(*q)])
        ++q;
    const std::string_view name(nameStart, static_cast<std::size_t>(q - nameStart));
    if (q >= m_end)
        return Fail("the text ends in a start tag");

    if (role == Role::String) {
        LanguageFileRecords::String record{};
        record.idOffset = static_cast<std::uint64_t>(m_out - m_texts);
        record.idLength = static_cast<std::uint32_t>(name.size());
        record.line = static_cast<std::uint32_t>(line);
        record.firstElement = m_records.m_elements.size();
        m_longest = std::max(m_longest, name.size());
        std::memcpy(m_out, name.data(), name.size());
        m_out += name.size();
        m_records.m_strings.push_back(record);
        m_names.clear();
    } else if (role == Role::Language) {
        const std::size_t k = m_names.size();
        m_names.push_back(k < m_lastNames.size() && m_records.m_names[m_lastNames[k]] == name
                              ? m_lastNames[k]
                              : m_records.AddName(name));
        m_records.m_elements.push_back({m_names.back(), 0, static_cast<std::uint64_t>(m_out - m_texts)});
    }

    const std::size_t firstAttribute = m_attributes.size();
    const char* end = nullptr;
    for (;;) {
        q = SkipBlanks(q);
        if (q >= m_end)
            return Fail("the text ends in a start tag");
        if (*q == '/') {
            if (q + 1 >= m_end || q[1] != '>')
                return Fail("'/' in a start tag not followed by '>'");
            end = q + 2;
            break;
        }
        if (*q == '>') {
            q = Content(q + 1, role);
            if (!q)
                return nullptr;
            if (!StartsWith(q + 2, name.data(), name.size()))
                return Fail("an end tag that does not match its start tag");
            q = SkipBlanks(q + 2 + name.size());
            if (q >= m_end || *q != '>')
                return Fail("an end tag that does not match its start tag");
            end = q + 1;
            break;
        }
        std::string_view attribute;
        char* value = m_out; // scratch room
        q = Attribute(q, attribute, value);
        if (!q || q >= m_end)
            return Fail("an attribute cannot be read");
        for (std::size_t a = firstAttribute; a < m_attributes.size(); ++a)
            if (m_attributes[a] == attribute)
                return Fail("an attribute given twice");
        m_attributes.push_back(attribute);
    }
    m_attributes.resize(firstAttribute);
    if (role == Role::String) {
        LanguageFileRecords::String& record = m_records.m_strings.back();
        record.elementCount = m_records.m_elements.size() - record.firstElement;
        std::swap(m_lastNames, m_names);
    }
    return end;
}

// What lies between a start tag and its end tag. Returns the "</" that ends
// it, or null (with m_error) when it does not end well.
const char* LanguageFileReader::Content(const char* p, Role role)
{
    const Role childRole = role == Role::Root ? Role::String : role == Role::String ? Role::Language : Role::Other;
    // A language element's text is its first child node, when that is text;
    // blank text is no node at all.
    bool first = role == Role::Language;
    p = SkipBlanks(p);
    while (p < m_end) {
        if (*p != '<') {
            char* out = m_out;
            p = CondensedText(p, out);
            if (!p)
                return Fail("text that does not end before the end of the file");
            bool blank = true;
            for (const char* c = m_out; c < out && blank; ++c)
                blank = IsBlank(static_cast<unsigned char>(*c));
            if (!blank && first) {
                const auto length = static_cast<std::size_t>(out - m_out);
                m_records.m_elements.back().length = static_cast<std::uint32_t>(length);
                m_longest = std::max(m_longest, length);
                m_out = out;
            }
            if (!blank)
                first = false;
        } else if (p + 1 < m_end && p[1] == '/') {
            return p;
        } else {
            if (StartsWithIgnoringCase(p, m_end, "<?xml")) {
                std::string ignored;
                p = Declaration(p, &ignored);
            } else if (StartsWith(p, "<!--", 4)) {
                p = Comment(p);
            } else if (StartsWith(p, "<![CDATA[", 9)) {
                char* out = m_out;
                p = CData(p, out);
                if (p && first) {
                    const auto length = static_cast<std::size_t>(out - m_out);
                    m_records.m_elements.back().length = static_cast<std::uint32_t>(length);
                    m_longest = std::max(m_longest, length);
                    m_out = out;
                }
            } else if (StartsWith(p, "<!", 2)) {
                p = Unknown(p);
            } else if (p + 1 < m_end && IsNameStart(static_cast<unsigned char>(p[1]))) {
                p = Element(p, childRole);
            } else {
                p = Unknown(p);
            }
            if (!p)
                return Fail("markup that cannot be read inside an element");
            first = false;
        }
        p = SkipBlanks(p);
    }
    return Fail("an element without its end tag");
}

void LanguageFileReader::TakeDeclaredEncoding(const std::string& name)
{
    const char* end = name.data() + name.size();
    if (name.empty() || StartsWithIgnoringCase(name.data(), end, "utf-8") ||
        StartsWithIgnoringCase(name.data(), end, "utf8")) {
        // The line walk steps by characters from the last place the parser
        // stood while it still read bytes.
        AdvanceWalk(m_lastStamp);
        m_encoding = Encoding::Utf8;
        m_walkUtf8 = true;
    } else {
        m_encoding = Encoding::Legacy;
    }
}

void LanguageFileReader::AdvanceWalk(const char* to)
{
    if (!m_walkUtf8) {
        if (m_walk < to) {
            for (const char* p = m_walk; (p = static_cast<const char*>(std::memchr(p, '\n', to - p))); ++p)
                ++m_line;
            m_walk = to;
        }
        return;
    }
    const char* p = m_walk;
    while (p < to) {
        if (to - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            const std::uint64_t x = word ^ 0x0A0A0A0A0A0A0A0Aull;
            // The top bit of each byte that is a newline.
            const std::uint64_t newlines =
                ~(((x & 0x7F7F7F7F7F7F7F7Full) + 0x7F7F7F7F7F7F7F7Full) | x | 0x7F7F7F7F7F7F7F7Full);
            if ((word & 0x8080808080808080ull) == 0) {
                // ASCII: every newline is seen; sum the bits.
                m_line += static_cast<int>(((newlines >> 7) * 0x0101010101010101ull) >> 56);
                p += 8;
                continue;
            }
            // No newline, and no character starting in the last three bytes
            // reaches past them: the walk lands on the ninth byte.
            if (newlines == 0 && Utf8Width(static_cast<unsigned char>(p[5])) <= 3 &&
                Utf8Width(static_cast<unsigned char>(p[6])) <= 2 && Utf8Width(static_cast<unsigned char>(p[7])) == 1) {
                p += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            ++m_line;
            ++p;
        } else {
            const int width = Utf8Width(c);
            p = m_end - p > width ? p + width : m_end;
        }
    }
    m_walk = p;
}

int LanguageFileReader::LineAt(const char* p)
{
    AdvanceWalk(p);
    return m_line + 1;
}

bool LanguageFileReader::Read(bool byteOrderMark)
{
    if (m_begin == m_end) {
        m_error = "the file is empty";
        return false;
    }
    if (byteOrderMark) {
        m_encoding = Encoding::Utf8;
        m_walkUtf8 = true;
    }
    m_walk = m_begin;
    // Texts, ids and values are never longer than the bytes they come from.
    // Room that is never written is never touched, and goes back unmoved.
    m_texts = m_records.m_texts.Room(static_cast<std::size_t>(m_end - m_begin) + 8);
    m_out = m_texts;

    bool rootRead = false;
    const char* p = SkipBlanks(m_begin);
    while (p < m_end && *p == '<') {
        if (StartsWithIgnoringCase(p, m_end, "<?xml")) {
            std::string encoding;
            p = Declaration(p, &encoding);
            if (m_encoding == Encoding::Unknown)
                TakeDeclaredEncoding(encoding);
        } else if (StartsWith(p, "<!--", 4)) {
            p = Comment(p);
        } else if (StartsWith(p, "<![CDATA[", 9)) {
            char* out = m_out; // outside the root: read, not kept
            p = CData(p, out);
        } else if (StartsWith(p, "<!", 2)) {
            p = Unknown(p);
        } else if (p + 1 < m_end && IsNameStart(static_cast<unsigned char>(p[1]))) {
            p = Element(p, rootRead ? Role::Other : Role::Root);
            if (!p)
                return false;
            rootRead = true;
        } else {
            p = Unknown(p);
        }
        // A declaration or CDATA section that does not read ends the
        // document where it stands, without an error.
        if (!p)
            break;
        p = SkipBlanks(p);
    }
    if (!rootRead) {
        m_error = "no root element";
        return false;
    }
    if (m_longest > std::numeric_limits<std::uint32_t>::max()) {
        m_error = "a text longer than 4 GB";
        return false;
    }
    m_records.m_texts.Resize(static_cast<std::size_t>(m_out - m_texts));
    return true;
}

bool ReadLanguageFile(std::string_view bytes, LanguageFileRecords& records)
{
    records.Clear();
    const bool byteOrderMark = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    // The parser sees the text up to its first zero byte, with CR LF and a
    // lone CR as LF; most files have neither and are read where they lie.
    const void* zero = std::memchr(bytes.data(), '\0', bytes.size());
    std::string_view text =
        zero ? bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - bytes.data())) : bytes;
    std::string normalised;
    if (const void* cr = std::memchr(text.data(), '\r', text.size())) {
        normalised.reserve(text.size());
        const std::size_t clean = static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
        normalised.assign(text.data(), clean);
        for (std::size_t read = clean; read < text.size(); ++read) {
            if (text[read] != '\r') {
                normalised += text[read];
                continue;
            }
            normalised += '\n';
            if (read + 1 < text.size() && text[read + 1] == '\n')
                ++read;
        }
        text = normalised;
    }
    if (const char* problem = XmlShapeProblem(text.data(), text.size())) {
        records.m_parseError = problem;
        return false;
    }
    LanguageFileReader reader(text.data(), text.data() + text.size(), records);
    if (!reader.Read(byteOrderMark)) {
        const char* reason = reader.Error();
        records.Clear();
        records.m_parseError = reason ? reason : "cannot be read";
        return false;
    }
    records.m_hasByteOrderMark = byteOrderMark;
    records.m_texts.shrink_to_fit();
    records.m_strings.shrink_to_fit();
    records.m_elements.shrink_to_fit();
    return true;
}

} // namespace lingua

#include "common/XmlShape.h"

#include <cctype>
#include <cstddef>
#include <cstring>

namespace lingua {

namespace {

// The position just after the first `terminator` at or after `p`, or `end`.
const char* After(const char* p, const char* end, const char* terminator)
{
    const std::size_t length = std::strlen(terminator);
    while (p < end) {
        const void* found = std::memchr(p, terminator[0], static_cast<std::size_t>(end - p));
        if (!found)
            return end;
        p = static_cast<const char*>(found);
        if (static_cast<std::size_t>(end - p) >= length && std::memcmp(p, terminator, length) == 0)
            return p + length;
        ++p;
    }
    return end;
}

bool StartsWith(const char* p, const char* end, const char* prefix)
{
    const std::size_t length = std::strlen(prefix);
    return static_cast<std::size_t>(end - p) >= length && std::memcmp(p, prefix, length) == 0;
}

// The parser takes '<' followed by a letter, '_' or any non-ASCII byte for
// the start of an element.
bool StartsElementName(unsigned char c)
{
    return c >= 127 || c == '_' || std::isalpha(c);
}

// The parser takes a multi-byte character whole, by its first byte; one cut
// off by the end of the text makes it step past the end and read on.
bool EndsInsideACharacter(const char* text, const char* end)
{
    for (std::ptrdiff_t back = 1; back <= 3 && back <= end - text; ++back) {
        const auto c = static_cast<unsigned char>(end[-back]);
        const std::ptrdiff_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length > back)
            return true;
    }
    return false;
}

} // namespace

const char* XmlShapeProblem(const char* text, std::size_t size)
{
    const char* p = text;
    const void* zero = std::memchr(text, '\0', size);
    const char* const end = zero ? static_cast<const char*>(zero) : text + size;
    if (EndsInsideACharacter(text, end))
        return "the text ends inside a character";
    int depth = 0;
    while (p < end) {
        const void* open = std::memchr(p, '<', static_cast<std::size_t>(end - p));
        if (!open)
            break;
        p = static_cast<const char*>(open);
        if (StartsWith(p, end, "<!--")) {
            p = After(p + 4, end, "-->");
        } else if (StartsWith(p, end, "<![CDATA[")) {
            p = After(p + 9, end, "]]>");
        } else if (p + 1 < end && p[1] == '/') {
            if (depth > 0)
                --depth;
            p = After(p + 2, end, ">");
        } else if (p + 1 < end && StartsElementName(static_cast<unsigned char>(p[1]))) {
            // A start tag: attribute values may hold '>' and '/'.
            int attributes = 0;
            char quote = 0;
            char last = 0;
            for (++p; p < end; ++p) {
                const char c = *p;
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++attributes > kMaxXmlAttributesPerElement)
                        return "too many attributes on one element";
                } else if (c == '>') {
                    break;
                }
                last = c;
            }
            if (p < end)
                ++p;
            if (last != '/' && ++depth > kMaxXmlElementDepth)
                return "elements nested too deeply";
        } else {
            // A declaration, a document type or anything else unknown.
            p = After(p + 1, end, ">");
        }
    }
    return nullptr;
}

const char* XmlRewriteLoss(const char* bytes, std::size_t size)
{
    const void* zero = std::memchr(bytes, '\0', size);
    if (zero && static_cast<const char*>(zero) + 1 < bytes + size)
        return "the bytes after a zero byte would be lost";
    const char* const end = bytes + size;
    // A question mark is far rarer than an angle bracket.
    for (const char* p = bytes; p < end;) {
        const void* found = std::memchr(p, '?', static_cast<std::size_t>(end - p));
        if (!found)
            break;
        const char* const mark = static_cast<const char*>(found);
        p = mark + 1;
        if (mark == bytes || mark[-1] != '<')
            continue; // no processing instruction opens here
        if (end - mark < 5 || std::tolower(static_cast<unsigned char>(mark[1])) != 'x' ||
            std::tolower(static_cast<unsigned char>(mark[2])) != 'm' ||
            std::tolower(static_cast<unsigned char>(mark[3])) != 'l')
            continue;
        const unsigned char next = static_cast<unsigned char>(mark[4]);
        if (!std::isspace(next) && next != '?')
            return "a processing instruction would be rewritten as the declaration";
    }
    return nullptr;
}

} // namespace lingua

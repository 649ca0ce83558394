/*
 * Works out which character set TinyXML left a parsed file's texts in, finds character references
 * a rewrite would change, and converts texts between UTF-8 and a named set through ICU converters.
 * ParsedFileEncoding reads the first declaration before the root element. CharacterReferenceLoss
 * then scans the raw bytes, skipping comments and CDATA, and tests each numeric reference against
 * a converter for that set. EncodeForFile and DecodeFromSet each open their own converter per
 * call, and every converter is closed by the Converter holder when it goes out of scope.
 */
#include "common/FileEncoding.h"

#include <memory>

#include <tinyxml.h>
#include <unicode/ucnv.h>

#include "common/TextCodec.h"

namespace lingua {

namespace {

// Lets unique_ptr close an ICU converter with ucnv_close when the holder is destroyed.
struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A converter for a set whose ASCII bytes are ASCII and that needs no shift
// state, which is what TinyXML's byte-wise parsing and escaping assume.
Converter OpenConverter(const std::string& name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status))
        return nullptr;
    // Any other converter type, such as UTF-16 or a stateful set, yields null, which callers treat
    // as a set that cannot be written here.
    switch (ucnv_getType(converter.get())) {
    case UCNV_SBCS:
    case UCNV_MBCS:
    case UCNV_LATIN_1:
    case UCNV_US_ASCII:
    case UCNV_UTF8:
        return converter;
    default:
        return nullptr;
    }
}

// Lower-cases only the text's bytes, so `prefix` must be lower-case; "UTF-8" matches "utf-8", and
// a text shorter than the prefix fails.
bool StartsWithIgnoringCase(const std::string& text, const char* prefix)
{
    std::size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

// True for an empty text.
bool IsPlainAscii(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Never reads at or past `end`; an empty prefix always matches.
bool StartsWith(const char* p, const char* end, const char* prefix)
{
    for (; *prefix; ++p, ++prefix)
        if (p >= end || *p != *prefix)
            return false;
    return true;
}

// Returns `end` when nothing is found, so a caller's "- 1" plus its loop's ++p stops the scan at
// `end`.
const char* Find(const char* p, const char* end, const char* what)
{
    for (; p < end; ++p)
        if (StartsWith(p, end, what))
            return p;
    return end;
}

// The code point of the numeric reference at `p` ("&#"), as TinyXML reads
// it: lower-case x for hexadecimal, digits up to the next ';'. False when
// TinyXML would not read it as a reference.
bool ReferenceAt(const char* p, const char* end, unsigned long& value)
{
    // Only a lower-case x means hexadecimal, so in "&#X41;" the 'X' is not a digit and the result
    // is false; "&#65;" gives 65.
    const bool hex = p + 2 < end && p[2] == 'x';
    const char* q = p + (hex ? 3 : 2);
    value = 0;
    bool any = false;
    for (; q < end && *q != ';'; ++q) {
        const char c = *q;
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return false;
        // Anything this large is far beyond one byte; the exact value
        // does not matter.
        value = value > 0xFFFFFF ? value : value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        any = true;
    }
    // Needs at least one digit and a ';' before `end`: "&#;" or an unterminated reference is
    // false.
    return any && q < end;
}

// Whether the byte the parser cut `value` to stands for `value` in the set.
bool ByteStandsFor(UConverter* converter, unsigned long value)
{
    // Bytes below 0x80 are ASCII in every set OpenConverter accepts.
    if (value < 0x80)
        return true;
    // Without a converter (no declaration, or an unusable set), or above one byte, the cut byte
    // cannot stand for the value.
    if (!converter || value > 0xFF)
        return false;
    const char byte = static_cast<char>(value);
    UChar decoded[4];
    UErrorCode status = U_ZERO_ERROR;
    // The converter is reused for every reference in the scan, so its state is reset first; the
    // stop callback turns an unmapped byte into an error instead of a substitute.
    ucnv_reset(converter);
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    const int32_t length = ucnv_toUChars(converter, decoded, 4, &byte, 1, &status);
    // For example, 0xE9 in ISO-8859-1 decodes to U+00E9, so it stands for itself.
    return U_SUCCESS(status) && length == 1 && decoded[0] == value;
}

} // namespace

FileEncoding ParsedFileEncoding(const TiXmlDocument& document, bool byteOrderMark)
{
    FileEncoding encoding;
    // A byte-order mark means UTF-8: declared stays true and the name stays empty.
    if (byteOrderMark)
        return encoding;
    // The parser takes the set from the first declaration; the texts of the
    // root element are read before any declaration after it.
    for (const TiXmlNode* node = document.FirstChild(); node && !node->ToElement(); node = node->NextSibling()) {
        const TiXmlDeclaration* declaration = node->ToDeclaration();
        if (!declaration)
            continue;
        const std::string name = declaration->Encoding();
        // An empty name or one starting with utf-8 or utf8, in any case, leaves the name empty,
        // meaning UTF-8.
        if (!name.empty() && !StartsWithIgnoringCase(name, "utf-8") && !StartsWithIgnoringCase(name, "utf8"))
            encoding.name = name;
        return encoding;
    }
    // No declaration before the root: the texts are bytes of no known set.
    encoding.declared = false;
    return encoding;
}

const char* CharacterReferenceLoss(const char* bytes, std::size_t size, const FileEncoding& encoding)
{
    // A UTF-8 file keeps every reference as it was.
    if (encoding.declared && encoding.name.empty())
        return nullptr;
    // Without a declaration the converter is null, so every reference at 0x80 or above counts as a
    // loss.
    const Converter converter = encoding.declared ? OpenConverter(encoding.name) : nullptr;
    const char* const end = bytes + size;
    for (const char* p = bytes; p < end; ++p) {
        if (*p == '<' && StartsWith(p, end, "<!--")) {
            // The "- 1" lets the loop's ++p land on "-->"; an unterminated comment runs the scan
            // to the end.
            p = Find(p + 4, end, "-->") - 1;
        } else if (*p == '<' && StartsWith(p, end, "<![CDATA[")) {
            p = Find(p + 9, end, "]]>") - 1;
        } else if (*p == '&' && StartsWith(p, end, "&#")) {
            unsigned long value = 0;
            if (ReferenceAt(p, end, value) && !ByteStandsFor(converter.get(), value))
                return encoding.declared ? "a character reference that its declared encoding cannot hold would be "
                                           "written as another character"
                                         : "a character reference above 127 in a file that declares no encoding "
                                           "would be written as another character";
        }
    }
    return nullptr;
}

bool EncodeForFile(const std::string& name, const std::string& utf8, std::string& out, std::string& reason)
{
    const Converter converter = OpenConverter(name);
    // An unknown or unsuitable set gets the text copied unchanged, which is accepted only when it
    // is plain ASCII.
    if (!converter) {
        out = utf8;
        if (IsPlainAscii(utf8))
            return true;
        reason = "a new text is not plain ASCII, and the file's encoding " + name + " cannot be written here";
        return false;
    }
    const std::u16string text = Utf8ToUtf16(utf8);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // Each UTF-16 unit takes at most the set's maximum character size, plus one byte for the
    // terminator.
    out.assign(text.size() * static_cast<std::size_t>(ucnv_getMaxCharSize(converter.get())) + 1, '\0');
    const int32_t length =
        ucnv_fromUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()),
                        reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), &status);
    // A text whose UTF-16 form does not convert back to the same UTF-8 is refused too.
    if (U_FAILURE(status) || Utf16ToUtf8(text) != utf8) {
        out.clear();
        reason = "a new text has characters that the file's encoding " + name + " cannot hold";
        return false;
    }
    out.resize(static_cast<std::size_t>(length));
    return true;
}

bool DecodeFromSet(const std::string& name, const std::string& bytes, std::string& utf8, std::string& reason)
{
    UErrorCode status = U_ZERO_ERROR;
    const Converter converter(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status)) {
        reason = "the character set " + name + " is not known here";
        return false;
    }
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // One unit per byte plus a terminator fits most sets; the overflow case below retries.
    std::u16string text(bytes.size() + 1, u'\0');
    int32_t length =
        ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()), static_cast<int32_t>(text.size()),
                      bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) { // a byte that stands for more than one unit
        status = U_ZERO_ERROR;
        // After an overflow, ICU leaves the needed length in `length`, so the second call's buffer
        // fits exactly.
        text.assign(static_cast<std::size_t>(length) + 1, u'\0');
        length =
            ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()), static_cast<int32_t>(text.size()),
                          bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    }
    if (U_FAILURE(status)) {
        reason = "a text is not valid in the character set " + name;
        return false;
    }
    text.resize(static_cast<std::size_t>(length));
    utf8 = Utf16ToUtf8(text);
    return true;
}

} // namespace lingua

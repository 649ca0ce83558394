/*
 * Reads TMX documents with expat into memory units, and writes a memory back out as TMX 1.4.
 * Helper functions convert between Unix seconds and TMX's compact UTC dates. Reader is a handler
 * object driven by expat's callbacks: it keeps a stack of open element names and collects the
 * variants of each tu. When a unit closes, Reader emits one unit per non-English variant, paired
 * with the unit's English text. The first refusal stops the parser and becomes the reported
 * problem. Writing escapes each field and skips units that XML 1.0 cannot hold.
 */
#include "editor/memory/Tmx.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "common/AsciiText.h"
#include "editor/memory/FoldedText.h"
#include "editor/memory/MemoryQueries.h"

namespace lingua::editor::memory {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // Counts years from March, so the leap day falls at the end of a year; a 400-year era has
    // 146097 days, and the last offset makes 1970-01-01 day zero. Trace for 1970-01-01: year
    // becomes 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4*146097 + 135080 -
    // 719468 = 0.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

void CivilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day)
{
    // Inverts DaysFromCivil. It moves day zero to a March-based era start, finds the era and the
    // year within it, then the month counted from March, and finally moves January and February
    // into the following civil year.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    month = shifted < 10 ? shifted + 3 : shifted - 9;
    year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2);
}

bool IsEnglish(const std::string& code)
{
    // Accepts "en", "EN", "en-GB" and "en_US", but not "eng", whose third character is neither
    // separator.
    return code.size() >= 2 && AsciiLower(code[0]) == 'e' && AsciiLower(code[1]) == 'n' &&
           (code.size() == 2 || code[2] == '-' || code[2] == '_');
}

// Holds one tuv: its language, segment text, optional own date and optional installation property.
struct Variant {
    std::string language;
    std::string text;
    std::optional<std::int64_t> time;
    std::string installation;
};

class Reader {
public:
    Reader(std::int64_t now, TmxReading& reading) : m_now(now), m_reading(reading) {}

    bool Parse(std::string_view document, TmxProblem& problem)
    {
        std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr), &XML_ParserFree);
        // XML_Parse takes an int length, so larger documents are turned away before parsing.
        if (!parser || document.size() > INT_MAX) {
            problem = {0, "the file is too large"};
            return false;
        }
        m_parser = parser.get();
        XML_SetUserData(m_parser, this);
        // Captureless lambdas serve as expat's C callbacks; the user data set above leads each one
        // back to this Reader.
        XML_SetElementHandler(
            m_parser,
            [](void* self, const XML_Char* name, const XML_Char** attributes) {
                static_cast<Reader*>(self)->Start(name, attributes);
            },
            [](void* self, const XML_Char* name) { static_cast<Reader*>(self)->End(name); });
        XML_SetCharacterDataHandler(m_parser, [](void* self, const XML_Char* text, int length) {
            static_cast<Reader*>(self)->Characters(text, length);
        });
        // a memory file has no business declaring entities
        XML_SetEntityDeclHandler(m_parser, [](void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                              const XML_Char*, const XML_Char*, const XML_Char*) {
            static_cast<Reader*>(self)->Refuse("entity declarations are not accepted");
        });
        const XML_Status status = XML_Parse(m_parser, document.data(), static_cast<int>(document.size()), XML_TRUE);
        // A refusal is checked first because stopping the parser makes XML_Parse report an error
        // of its own, and the refusal's reason is the one to show.
        if (!m_problem.reason.empty()) {
            problem = m_problem;
            return false;
        }
        if (status != XML_STATUS_OK) {
            problem = {static_cast<std::size_t>(XML_GetCurrentLineNumber(m_parser)),
                       std::string("bad XML: ") + XML_ErrorString(XML_GetErrorCode(m_parser))};
            return false;
        }
        // A well-formed document with a tmx root but no body is still refused.
        if (!m_sawBody) {
            problem = {0, "no TMX body"};
            return false;
        }
        return true;
    }

private:
    void Refuse(const std::string& reason)
    {
        // Only the first reason is kept; any later refusal from a handler that still runs is
        // ignored.
        if (!m_problem.reason.empty())
            return;
        m_problem = {static_cast<std::size_t>(XML_GetCurrentLineNumber(m_parser)), reason};
        XML_StopParser(m_parser, XML_FALSE);
    }

    const char* Attribute(const XML_Char** attributes, const char* name)
    {
        // expat passes attributes as a null-terminated array of name, value pairs.
        for (std::size_t i = 0; attributes[i]; i += 2)
            if (std::strcmp(attributes[i], name) == 0)
                return attributes[i + 1];
        return nullptr;
    }

    std::optional<std::int64_t> Date(const XML_Char** attributes)
    {
        // changedate is preferred over creationdate. A malformed date refuses the document and
        // yields no time.
        const char* date = Attribute(attributes, "changedate");
        if (!date)
            date = Attribute(attributes, "creationdate");
        if (!date)
            return std::nullopt;
        std::int64_t time = 0;
        if (!ParseTmxDate(date, time)) {
            Refuse(std::string("\"") + date + "\" is no TMX date (YYYYMMDDThhmmssZ)");
            return std::nullopt;
        }
        return time;
    }

    std::string Language(const XML_Char** attributes)
    {
        const char* code = Attribute(attributes, "xml:lang");
        if (!code)
            code = Attribute(attributes, "lang"); // TMX 1.1
        // On refusal the returned code is empty, and the parse stops anyway.
        if (!code) {
            Refuse("a tuv without a language");
            return {};
        }
        if (!IsLanguageCode(code)) {
            Refuse(std::string("\"") + code + "\" is no language code");
            return {};
        }
        return code;
    }

    void Start(const std::string& name, const XML_Char** attributes)
    {
        // The parent is read before the push. The stack is pushed even after a refusal, so the pop
        // in End stays paired with it.
        const std::string parent = m_open.empty() ? std::string() : m_open.back();
        m_open.push_back(name);
        if (!m_problem.reason.empty())
            return;
        // Elements are recognised only under their TMX parent. Anything else, such as inline codes
        // inside seg, is left to Characters.
        if (parent.empty()) {
            if (name != "tmx")
                Refuse("the document is no TMX: its root is <" + name + ">");
        } else if (name == "header" && parent == "tmx") {
            const char* source = Attribute(attributes, "srclang");
            if (!source)
                return Refuse("the header names no source language");
            m_sourceLanguage = source;
            // "*all*" is allowed as srclang; any other value must be a language code that
            // IsEnglish accepts, so "fr" or "de" stops the import.
            if (m_sourceLanguage != "*all*" && !IsLanguageCode(m_sourceLanguage))
                return Refuse("\"" + m_sourceLanguage + "\" is no language code");
            if (m_sourceLanguage != "*all*" && !IsEnglish(m_sourceLanguage))
                return Refuse("the source language is " + m_sourceLanguage + ", not English");
            m_headerTime = Date(attributes);
        } else if (name == "body" && parent == "tmx") {
            m_sawBody = true;
        } else if (name == "tu" && parent == "body") {
            // Unit-level state is reset at each tu, so no property or date from an earlier unit
            // carries over.
            m_variants.clear();
            m_unitInstallation.clear();
            m_unitTime = Date(attributes);
        } else if (name == "tuv" && parent == "tu") {
            m_variant = Variant{Language(attributes), {}, Date(attributes), {}};
        } else if (name == "seg" && parent == "tuv") {
            m_inSegment = true;
        } else if (name == "prop" && (parent == "tu" || parent == "tuv")) {
            const char* type = Attribute(attributes, "type");
            // Only an x-installation property collects text; properties of other types are entered
            // and ignored.
            m_inInstallation = type && std::strcmp(type, "x-installation") == 0;
            m_property.clear();
        }
    }

    void End(const std::string& name)
    {
        // Popping first makes `parent` the element that encloses the one now closing.
        m_open.pop_back();
        if (!m_problem.reason.empty())
            return;
        const std::string parent = m_open.empty() ? std::string() : m_open.back();
        if (name == "seg" && parent == "tuv") {
            m_inSegment = false;
        } else if (name == "prop" && m_inInstallation) {
            m_inInstallation = false;
            (parent == "tu" ? m_unitInstallation : m_variant.installation) = m_property;
        } else if (name == "tuv" && parent == "tu") {
            m_variants.push_back(std::move(m_variant));
        } else if (name == "tu" && parent == "body") {
            EndUnit();
        }
    }

    void Characters(const XML_Char* text, int length)
    {
        // An inline code's content is the markup a language file holds as text.
        if (m_inSegment)
            m_variant.text.append(text, static_cast<std::size_t>(length));
        else if (m_inInstallation)
            m_property.append(text, static_cast<std::size_t>(length));
    }

    void EndUnit()
    {
        // The English side is the first variant whose language equals srclang ignoring case, or
        // that is any English code. With the default "*all*", only English codes qualify.
        const Variant* english = nullptr;
        for (const Variant& variant : m_variants)
            if (!english && (SameIgnoringAsciiCase(variant.language, m_sourceLanguage) || IsEnglish(variant.language)))
                english = &variant;
        // A unit with no English variant, or with an empty English segment, is only counted.
        if (!english || english->text.empty()) {
            ++m_reading.withoutEnglish;
            return;
        }
        for (const Variant& variant : m_variants) {
            // Further English variants and empty translations produce no unit.
            if (&variant == english || IsEnglish(variant.language) || variant.text.empty())
                continue;
            // The time falls back from the variant's date to the unit's, then the header's, then
            // `now`.
            const std::int64_t time = variant.time   ? *variant.time
                                      : m_unitTime   ? *m_unitTime
                                      : m_headerTime ? *m_headerTime
                                                     : m_now;
            // The installation likewise prefers the variant's own property over the unit's.
            m_reading.units.push_back({english->text, NormalLanguageCode(variant.language), variant.text, time,
                                       variant.installation.empty() ? m_unitInstallation : variant.installation});
        }
    }

    std::int64_t m_now;
    TmxReading& m_reading;
    XML_Parser m_parser = nullptr;
    TmxProblem m_problem;
    std::vector<std::string> m_open;
    std::string m_sourceLanguage = "*all*";
    std::optional<std::int64_t> m_headerTime;
    std::optional<std::int64_t> m_unitTime;
    std::string m_unitInstallation;
    std::vector<Variant> m_variants;
    Variant m_variant;
    std::string m_property;
    bool m_sawBody = false;
    bool m_inSegment = false;
    // Set between a prop of type x-installation and its end; while it is set, Characters fills
    // m_property.
    bool m_inInstallation = false;
};

// Text XML 1.0 can carry: valid UTF-8 without control characters other
// than tab, line feed and carriage return, and without U+FFFE and U+FFFF.
bool Writable(const std::string& text)
{
    // Rejects C0 controls other than tab, line feed and carriage return, and also the two
    // noncharacters. The round-trip comparison then rejects any text whose bytes do not come back
    // unchanged from its code points.
    const std::u32string codePoints = CodePoints(text);
    for (char32_t c : codePoints)
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF)
            return false;
    return Utf8FromCodePoints(codePoints) == text;
}

void AppendEscaped(std::string& out, const std::string& text)
{
    // Works byte by byte and replaces only ASCII bytes, so multibyte UTF-8 sequences pass through
    // untouched.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\r':
            out += "&#13;";
            break; // a parser would make a bare CR a line feed
        case '\n':
            out += "&#10;";
            break;
        case '\t':
            out += "&#9;";
            break;
        default:
            out.push_back(c);
        }
    }
}

} // namespace

std::string TmxDate(std::int64_t time)
{
    // four digits of year: 1970 to 9999
    time = std::clamp<std::int64_t>(time, 0, 253402300799);
    // Example: 86399 gives day 0 and 86399 seconds, printed as 19700101T235959Z; negative times
    // print as 19700101T000000Z, and the upper bound prints as 99991231T235959Z.
    const std::int64_t days = time / 86400;
    const std::int64_t seconds = time - days * 86400;
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(days, year, month, day);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld%02u%02uT%02lld%02lld%02lldZ", static_cast<long long>(year), month, day,
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

bool ParseTmxDate(std::string_view text, std::int64_t& time)
{
    // Only the basic form YYYYMMDDThhmmssZ is accepted: exactly 16 characters with T and Z in
    // place.
    if (text.size() != 16 || text[8] != 'T' || text[15] != 'Z')
        return false;
    auto number = [&](std::size_t at, std::size_t length, unsigned& value) {
        value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
        }
        return true;
    };
    unsigned year, month, day, hour, minute, second;
    if (!number(0, 4, year) || !number(4, 2, month) || !number(6, 2, day) || !number(9, 2, hour) ||
        !number(11, 2, minute) || !number(13, 2, second))
        return false;
    // The table allows 29 days for February, and the leap test below removes the 29th in common
    // years: 20240229T120000Z is accepted, 20230229T120000Z is not.
    static const unsigned kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1] || (month == 2 && day == 29 && !leap) ||
        hour > 23 || minute > 59 || second > 59)
        return false;
    // The result is seconds since 1970 UTC; dates before 1970 give negative values.
    time = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return true;
}

bool ReadTmx(std::string_view document, std::int64_t now, TmxReading& reading, TmxProblem& problem)
{
    // The reading is emptied before parsing and again on failure, so a failed read leaves no
    // partial units or counts.
    reading = {};
    Reader reader(now, reading);
    if (reader.Parse(document, problem))
        return true;
    reading = {};
    return false;
}

bool ImportTmx(ITranslationMemory& memory, std::string_view document, std::int64_t now, TmxReading& reading,
               TmxProblem& problem)
{
    if (!ReadTmx(document, now, reading, problem))
        return false;
    if (!memory.Store(reading.units)) {
        problem = {0, memory.LastError()};
        return false;
    }
    return true;
}

bool ExportTmx(ITranslationMemory& memory, TmxWriting& writing)
{
    writing = {};
    std::string& out = writing.document;
    out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<tmx version=\"1.4\">\n"
        "<header creationtool=\"LinguaDesk\" creationtoolversion=\"1\" datatype=\"plaintext\" segtype=\"sentence\""
        " adminlang=\"en\" srclang=\"en\" o-tmf=\"LinguaDesk\"/>\n"
        "<body>\n";
    // Units with text XML cannot carry, or with a language that is not a language code, are
    // counted and skipped. The language is placed into an attribute without escaping, after that
    // check.
    const bool read = memory.ForEach([&](const MemoryUnit& unit) {
        if (!Writable(unit.english) || !Writable(unit.text) || !Writable(unit.installation) ||
            !IsLanguageCode(unit.language)) {
            ++writing.unwritable;
            return;
        }
        out += "<tu>\n<tuv xml:lang=\"en\"><seg>";
        AppendEscaped(out, unit.english);
        // The unit's time becomes the target variant's changedate, which Reader prefers when
        // reading the file back.
        out += "</seg></tuv>\n<tuv xml:lang=\"" + unit.language + "\" changedate=\"" + TmxDate(unit.time) + "\">";
        if (!unit.installation.empty()) {
            out += "<prop type=\"x-installation\">";
            AppendEscaped(out, unit.installation);
            out += "</prop>";
        }
        out += "<seg>";
        AppendEscaped(out, unit.text);
        out += "</seg></tuv>\n</tu>\n";
        ++writing.written;
    });
    // The document is closed even when ForEach fails; the return value reports whether the memory
    // was read.
    out += "</body>\n</tmx>\n";
    return read;
}

} // namespace lingua::editor::memory

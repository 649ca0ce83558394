/*
 * Reads agreed-term glossaries from CSV or TBX bytes into GlossaryReading records, indexes them in
 * a Glossary, and reports which terms of an English text a translation leaves without an agreed
 * rendering. ReadGlossaryFile checks what kind of path it was given, reads at most 64 MB and picks
 * the reader by extension. Both readers keep the good terms and list each row or entry they skip
 * with the line it starts on. Glossary::Add files each term under its case-folded English and
 * under its folded first word. TermsIn then scans the English word by word and looks up only the
 * terms filed under that word, and Missing and GlossaryTermMissing build the glossary warning on
 * top of it.
 */
#include "editor/catalogue/Glossary.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include <expat.h>
#include <unicode/unistr.h>

#include "common/AsciiText.h"
#include "common/FileReading.h"
#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/ConsistencyCheck.h"
#include "platform/WholeFile.h"

namespace lingua::editor::catalogue {

namespace {

// 64 MB, the read limit passed to ReadWholeFile; the error text shifts it back down by 20 bits to
// print 64.
constexpr std::uint64_t kMaxGlossaryBytes = 64u << 20;

// Unicode case folding through ICU, so "File" and "FILE" give the same key; the text goes through
// UTF-16 and back, so the result's byte length can differ from the input's.
std::string Folded(std::string_view s)
{
    std::string folded;
    icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())))
        .foldCase()
        .toUTF8String(folded);
    return folded;
}

// Strips only spaces and tabs; any other blank character stays part of the text.
std::string Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

std::string Upper(std::string s)
{
    for (char& c : s)
        c = AsciiUpper(c);
    return s;
}

// One CSV record from `at` on (quotes as RFC 4180 has them); false at an
// unterminated quote, which takes the rest of the file.
bool NextCsvRecord(std::string_view s, size_t& at, std::vector<std::string>& fields, size_t& lines)
{
    // A record always has at least one field, so callers may read fields[0] even for an empty
    // line; `lines` counts the physical lines the record spans, 1 plus each newline inside quotes.
    fields.assign(1, std::string());
    bool quoted = false;
    // wasQuoted marks a field whose quoted part has closed: text after the closing quote is
    // appended as plain text, and a further quote there is kept literally instead of reopening.
    bool wasQuoted = false;
    lines = 1;
    while (at < s.size()) {
        const char c = s[at++];
        if (quoted) {
            if (c == '"') {
                // Inside quotes a doubled quote stands for one literal quote: "a""b" gives a"b.
                if (at < s.size() && s[at] == '"') {
                    fields.back() += '"';
                    ++at;
                } else {
                    quoted = false;
                }
            } else {
                // Newlines and '\r' inside quotes stay in the field; only the newlines advance
                // `lines`.
                lines += c == '\n' ? 1 : 0;
                fields.back() += c;
            }
            continue;
        }
        // A quote opens a field only at its start, and leading blanks before it are dropped: `
        // "x"` gives x, while ab"c keeps the quote as text.
        if (c == '"' && !wasQuoted && Trimmed(fields.back()).empty()) {
            fields.back().clear();
            quoted = wasQuoted = true;
        } else if (c == ',') {
            fields.emplace_back();
            wasQuoted = false;
        } else if (c == '\n') {
            // The newline is consumed, so `at` points at the next record; a '\r' outside quotes is
            // dropped below, so CRLF lines read like LF lines.
            break;
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    // Running out of text while still quoted means this record swallowed the rest of the file.
    return !quoted;
}

bool IsCodeChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Whole words: no letter or digit right before or after. Bytes of other
// scripts count as letters.
bool IsWordByte(char c)
{
    // Letters, digits, '_' and every byte from 0x80 up count; '-' does not, so "pre-set" holds two
    // words while "file_name" is one.
    return IsCodeChar(c) && c != '-' ? true : static_cast<unsigned char>(c) >= 0x80;
}

// The leading run of word bytes of an already folded key: "file name" gives "file", the bucket
// TermsIn looks up with each folded word of the text.
std::string FirstWord(const std::string& folded)
{
    size_t end = 0;
    while (end < folded.size() && IsWordByte(folded[end]))
        ++end;
    return folded.substr(0, end);
}

} // namespace

GlossaryReading ReadGlossaryCsv(std::string_view s)
{
    GlossaryReading reading;
    // A UTF-8 byte order mark before the header is skipped.
    if (s.substr(0, 3) == "\xEF\xBB\xBF")
        s.remove_prefix(3);
    size_t at = 0;
    size_t line = 1;
    size_t lines = 0;
    std::vector<std::string> header;
    // The header must start with "en" in any case, blanks around it allowed, and have at least one
    // language column; header[0] always exists because NextCsvRecord leaves one field.
    if (!NextCsvRecord(s, at, header, lines) || Upper(Trimmed(header[0])) != "EN" || header.size() < 2) {
        reading.error = "the first line must be a header \"en,<language code>,...\"";
        return reading;
    }
    std::vector<std::string> codes;
    for (const std::string& field : header) {
        const std::string code = Upper(Trimmed(field));
        // Every header field, "en" included, must be a non-empty run of ASCII letters, digits, '_'
        // or '-'; codes are stored upper-cased, so "de" and "DE" name the same column.
        if (code.empty() || !std::all_of(code.begin(), code.end(), IsCodeChar)) {
            reading.error = "\"" + Trimmed(field) + "\" in the header is no language code";
            return reading;
        }
        codes.push_back(code);
    }
    // `line` is the physical line the next record starts on; a header that spans quoted newlines
    // pushes it further.
    line += lines;
    std::vector<std::string> fields;
    while (at < s.size()) {
        // Reports name the line a record starts on, taken before the newlines inside its quotes
        // are added.
        const size_t row = line;
        const bool complete = NextCsvRecord(s, at, fields, lines);
        line += lines;
        // A line that is empty or holds only blanks gives one blank field and is passed over
        // without a report.
        if (fields.size() == 1 && Trimmed(fields[0]).empty())
            continue; // blank line
        const std::string where = "line " + std::to_string(row) + ": ";
        // An unclosed quote has consumed the rest of the file, so reading stops here; the terms
        // before it stay.
        if (!complete) {
            reading.skipped.push_back(where + "a quote is not closed");
            break;
        }
        if (fields.size() != codes.size()) {
            reading.skipped.push_back(where + std::to_string(fields.size()) + " fields, the header has " +
                                      std::to_string(codes.size()));
            continue;
        }
        GlossaryTerm term;
        term.english = Trimmed(fields[0]);
        if (term.english.empty()) {
            reading.skipped.push_back(where + "no English term");
            continue;
        }
        // Column i belongs to codes[i]; empty cells add nothing, so a row may give renderings for
        // some languages only, or for none and still be kept.
        for (size_t i = 1; i < fields.size(); ++i)
            if (const std::string rendering = Trimmed(fields[i]); !rendering.empty())
                term.renderings[codes[i]].push_back(rendering);
        reading.terms.push_back(std::move(term));
    }
    return reading;
}

namespace {

class TbxReader {
public:
    explicit TbxReader(GlossaryReading& reading) : m_reading(reading) {}

    void Parse(std::string_view document)
    {
        // The unique_ptr frees the parser on every return; a failed creation and a document too
        // long for expat's int length give the same message.
        std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"), &XML_ParserFree);
        if (!parser || document.size() > INT_MAX) {
            m_reading.error = "the file is too large";
            return;
        }
        m_parser = parser.get();
        // The handlers are captureless lambdas, which convert to expat's C function pointers; the
        // user data carries `this` back into them.
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(
            m_parser,
            [](void* self, const XML_Char* name, const XML_Char** attributes) {
                static_cast<TbxReader*>(self)->Start(name, attributes);
            },
            [](void* self, const XML_Char* name) { static_cast<TbxReader*>(self)->End(name); });
        XML_SetCharacterDataHandler(m_parser, [](void* self, const XML_Char* text, int length) {
            auto* reader = static_cast<TbxReader*>(self);
            // Text is collected only between a term's start and end tags; expat may deliver one
            // text in several pieces, so each piece is appended.
            if (reader->m_inTerm)
                reader->m_text.append(text, static_cast<size_t>(length));
        });
        // a glossary has no business declaring entities
        XML_SetEntityDeclHandler(m_parser, [](void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                              const XML_Char*, const XML_Char*, const XML_Char*) {
            // Stopping the parser makes XML_Parse return an error, and the message set here
            // survives because the generic one below is written only while error is still empty.
            auto* reader = static_cast<TbxReader*>(self);
            reader->m_reading.error = "line " + std::to_string(XML_GetCurrentLineNumber(reader->m_parser)) +
                                      ": entity declarations are not accepted";
            XML_StopParser(reader->m_parser, XML_FALSE);
        });
        const XML_Status status = XML_Parse(m_parser, document.data(), static_cast<int>(document.size()), XML_TRUE);
        // Entries finished before the failure are already in m_reading.terms and stay there.
        if (status != XML_STATUS_OK && m_reading.error.empty())
            m_reading.error = "line " + std::to_string(XML_GetCurrentLineNumber(m_parser)) +
                              ": bad XML: " + XML_ErrorString(XML_GetErrorCode(m_parser)) +
                              "; the terms before it are kept";
        // A well-formed file without any termEntry or conceptEntry is an error; one whose entries
        // were all skipped is not, and its skips are listed instead.
        if (status == XML_STATUS_OK && m_entries == 0)
            m_reading.error = "no term entries (termEntry or conceptEntry)";
    }

private:
    // The parser is created without namespace processing, so prefixed names arrive as
    // "prefix:local" and only the part after the last colon is compared; attribute names are not
    // stripped.
    static std::string LocalName(const XML_Char* name)
    {
        const char* colon = std::strrchr(name, ':');
        return colon ? colon + 1 : name;
    }

    void Start(const XML_Char* rawName, const XML_Char** attributes)
    {
        const std::string name = LocalName(rawName);
        if (name == "termEntry" || name == "conceptEntry") {
            ++m_entries;
            // The entry's start line is kept for the skip report written at its end tag.
            m_entryLine = static_cast<size_t>(XML_GetCurrentLineNumber(m_parser));
            m_term = GlossaryTerm();
            m_inEntry = true;
        } else if (name == "langSet" || name == "langSec") {
            // attributes holds name and value pairs ending in a null name; the code is upper-cased
            // and cut at the first '-' or '_', so "de-AT" and "de_AT" both give "DE". With neither
            // attribute the language stays empty and the set's terms are dropped at their end
            // tags.
            m_language.clear();
            for (size_t i = 0; attributes[i]; i += 2)
                if (std::strcmp(attributes[i], "xml:lang") == 0 || std::strcmp(attributes[i], "lang") == 0)
                    m_language = Upper(std::string(attributes[i + 1]).substr(0, std::strcspn(attributes[i + 1], "-_")));
        } else if (name == "term" && m_inEntry) {
            // Terms are collected only inside an entry, and m_text starts fresh for each one.
            m_inTerm = true;
            m_text.clear();
        }
    }

    void End(const XML_Char* rawName)
    {
        const std::string name = LocalName(rawName);
        if (name == "term" && m_inTerm) {
            m_inTerm = false;
            const std::string text = Trimmed(m_text);
            if (text.empty() || m_language.empty())
                return;
            // Only the first English term of an entry becomes its English and later ones are
            // ignored, while every other language keeps all its terms in document order.
            if (m_language == "EN") {
                if (m_term.english.empty())
                    m_term.english = text;
            } else {
                m_term.renderings[m_language].push_back(text);
            }
        } else if ((name == "termEntry" || name == "conceptEntry") && m_inEntry) {
            m_inEntry = false;
            const std::string where = "line " + std::to_string(m_entryLine) + ": ";
            // Unlike a CSV row, an entry needs both an English term and at least one term in
            // another language to be kept.
            if (m_term.english.empty())
                m_reading.skipped.push_back(where + "no English term");
            else if (m_term.renderings.empty())
                m_reading.skipped.push_back(where + "no term in another language");
            else
                m_reading.terms.push_back(std::move(m_term));
        }
    }

    GlossaryReading& m_reading;
    XML_Parser m_parser = nullptr;
    GlossaryTerm m_term;
    std::string m_language;
    std::string m_text;
    size_t m_entries = 0;
    size_t m_entryLine = 0;
    bool m_inEntry = false;
    bool m_inTerm = false;
};

} // namespace

GlossaryReading ReadGlossaryTbx(std::string_view bytes)
{
    GlossaryReading reading;
    TbxReader(reading).Parse(bytes);
    return reading;
}

GlossaryReading ReadGlossaryFile(const std::string& path)
{
    GlossaryReading reading;
    // The path is classified before anything is opened, so a folder, device, pipe or socket is
    // named instead of read; only Missing sets the `missing` flag.
    switch (platform::KindOfPath(path)) {
    case platform::PathKind::Missing:
        reading.missing = true;
        reading.error = "the file does not exist";
        return reading;
    case platform::PathKind::Folder:
        reading.error = "a folder, not a file";
        return reading;
    case platform::PathKind::Special:
        reading.error = "no regular file (a device, pipe or socket); it is not opened";
        return reading;
    case platform::PathKind::Unreachable:
        reading.error = "cannot be reached";
        return reading;
    case platform::PathKind::RegularFile:
        break;
    }
    std::string bytes;
    // ReadWholeFile takes a regular file only, should one be swapped in meanwhile.
    if (!ReadWholeFile(path, bytes, kMaxGlossaryBytes)) {
        reading.error =
            "cannot be read (no permission, or larger than " + std::to_string(kMaxGlossaryBytes >> 20) + " MB)";
        return reading;
    }
    // The extension is compared case-insensitively, so "Terms.TBX" is read as TBX; every other
    // name, extensionless ones included, is read as CSV.
    const bool tbx = path.size() >= 4 && AsciiLowered(path.substr(path.size() - 4)) == ".tbx";
    return tbx ? ReadGlossaryTbx(bytes) : ReadGlossaryCsv(bytes);
}

// Both maps store indices into m_terms, and m_terms only grows, so the indices stay valid; a term
// whose folded English is already known replaces the stored one in place and keeps its index and
// its first-word bucket, which is the same for an equal key.
void Glossary::Add(std::vector<GlossaryTerm> terms)
{
    for (GlossaryTerm& term : terms) {
        const std::string key = Folded(term.english);
        // An English text that folds to nothing could never be looked up, so it is dropped.
        if (key.empty())
            continue;
        const auto known = m_byKey.find(key);
        if (known != m_byKey.end()) {
            m_terms[known->second] = std::move(term);
            continue;
        }
        // The index is taken before push_back, so it is the slot the term is about to occupy.
        m_byKey.emplace(key, m_terms.size());
        m_byFirstWord[FirstWord(key)].push_back(m_terms.size());
        m_terms.push_back(std::move(term));
    }
}

// At each word start the scan keeps the longest candidate that has a rendering for the language,
// fits in the text, ends at a word boundary and matches case-folded. Example: with "file" and
// "file name" both rendered for DE, "Open the file name list" gives one match at offset 9 with
// length 9, and the scan resumes at "list", so "file" is not reported inside it.
std::vector<TermMatch> Glossary::TermsIn(std::string_view english, const std::string& languageCode) const
{
    // Codes are kept upper-case in the glossary, so "de" asks for the same renderings as "DE".
    const std::string code = Upper(languageCode);
    std::vector<TermMatch> matches;
    if (m_terms.empty())
        return matches;
    for (size_t i = 0; i < english.size();) {
        const bool wordStart = IsWordByte(english[i]) && (i == 0 || !IsWordByte(english[i - 1]));
        if (!wordStart) {
            ++i;
            continue;
        }
        size_t wordEnd = i;
        while (wordEnd < english.size() && IsWordByte(english[wordEnd]))
            ++wordEnd;
        const auto candidates = m_byFirstWord.find(Folded(english.substr(i, wordEnd - i)));
        TermMatch best;
        if (candidates != m_byFirstWord.end()) {
            for (size_t index : candidates->second) {
                const GlossaryTerm& term = m_terms[index];
                const auto renderings = term.renderings.find(code);
                // The `<=` keeps the earlier-added term when two candidates have the same length.
                if (renderings == term.renderings.end() || term.english.size() <= best.length ||
                    i + term.english.size() > english.size())
                    continue;
                const size_t end = i + term.english.size();
                // A match must end at a non-word byte or at the end of the text, so "file" does
                // not match inside "files".
                if (end < english.size() && IsWordByte(english[end]))
                    continue;
                // The span of the text is cut at the stored English's byte length, so only
                // spellings with that same byte length can match.
                if (Folded(english.substr(i, term.english.size())) != Folded(term.english))
                    continue;
                best = {i, term.english.size(), &term, &renderings->second};
            }
        }
        if (best.term) {
            matches.push_back(best);
            // Jumping past the match means terms inside or overlapping it are not reported
            // separately.
            i += best.length;
        } else {
            // No term starts here, so the scan jumps to the end of the word; none of its later
            // bytes is a word start.
            i = wordEnd;
        }
    }
    return matches;
}

// A term counts as present when any of its renderings, case-folded, occurs anywhere in
// ConsistencyKey of the translation as a plain substring with no word boundaries; a term found
// twice in the English is reported twice when absent.
std::vector<TermMatch> Glossary::Missing(std::string_view english, std::string_view translation,
                                         const std::string& code) const
{
    std::vector<TermMatch> missing;
    const std::vector<TermMatch> terms = TermsIn(english, code);
    if (terms.empty())
        return missing;
    const std::string folded = ConsistencyKey(translation);
    for (const TermMatch& match : terms) {
        const bool present = std::any_of(match.renderings->begin(), match.renderings->end(), [&](const std::string& r) {
            return folded.find(Folded(r)) != std::string::npos;
        });
        if (!present)
            missing.push_back(match);
    }
    return missing;
}

bool GlossaryTermMissing(const CheckSubject& subject, std::string* detail)
{
    // With no glossary, or with an empty translation, there is no warning, so untranslated strings
    // are not flagged here.
    if (!subject.services || !subject.services->glossary || subject.translation.empty())
        return false;
    const std::vector<TermMatch> missing =
        subject.services->glossary->Missing(subject.english, subject.translation, subject.services->languageCode);
    if (missing.empty())
        return false;
    // The detail lists each missing term with its first rendering, for example "file → Datei,
    // folder → Ordner"; the readers only create a rendering list by adding to it, so front() has
    // an element for the terms they produced.
    if (detail) {
        detail->clear();
        for (const TermMatch& match : missing)
            *detail += (detail->empty() ? "" : ", ") + match.term->english + " \u2192 " + match.renderings->front();
    }
    return true;
}

} // namespace lingua::editor::catalogue

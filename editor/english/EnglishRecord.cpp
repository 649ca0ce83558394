/*
 * Encodes and decodes the record: a fixed first line, then installation and language as
 * length-prefixed fields each ending in LF, then 'F' lines naming a file and 'S' lines with id and
 * English belonging to the last file. RecordWriter appends in that order; Decode keeps the whole
 * buffer and points its string_views into it, so they stay valid only while the record holds those
 * bytes.
 */
#include "editor/english/EnglishRecord.h"

#include <charconv>
#include <utility>

namespace lingua::editor::english {

namespace {

constexpr std::string_view kMagic = "LinguaDesk English record 1\n";

// Reads "<length>:<bytes>" at `at`; false when the bytes do not hold one.
bool ReadField(std::string_view bytes, std::size_t& at, std::string_view& field)
{
    std::size_t length = 0;
    const char* begin = bytes.data() + at;
    const char* end = bytes.data() + bytes.size();
    // Example: "5:hello" at 0 gives length 5, stop at 1, start 2, the field "hello" and `at` 7. No
    // digits, or no ':' after them, fails.
    const auto [stop, error] = std::from_chars(begin, end, length);
    if (error != std::errc() || stop == begin || stop == end || *stop != ':')
        return false;
    const std::size_t start = static_cast<std::size_t>(stop - bytes.data()) + 1;
    // Written as a subtraction so a huge length cannot overflow start + length; start is at most
    // the size since the ':' lay inside.
    if (length > bytes.size() - start)
        return false;
    field = bytes.substr(start, length);
    at = start + length;
    return true;
}

bool ReadLineEnd(std::string_view bytes, std::size_t& at)
{
    if (at >= bytes.size() || bytes[at] != '\n')
        return false;
    ++at;
    return true;
}

} // namespace

bool EnglishRecord::Decode(std::string bytes)
{
    m_bytes = std::move(bytes);
    m_files.clear();
    m_strings = 0;
    const std::string_view all(m_bytes);
    std::size_t at = kMagic.size();
    std::string_view installation, language;
    bool good = all.substr(0, kMagic.size()) == kMagic && ReadField(all, at, installation) && ReadLineEnd(all, at) &&
                ReadField(all, at, language) && ReadLineEnd(all, at);
    while (good && at < all.size()) {
        const char kind = all[at++];
        if (kind == 'F') {
            m_files.emplace_back();
            good = ReadField(all, at, m_files.back().name) && ReadLineEnd(all, at);
        } else if (kind == 'S' && !m_files.empty()) {
            RecordedString string;
            good = ReadField(all, at, string.id) && ReadField(all, at, string.english) && ReadLineEnd(all, at);
            m_files.back().strings.push_back(string);
            ++m_strings;
        } else {
            good = false;
        }
    }
    // Any malformed line drops everything read so far, so a caller never sees part of a record.
    if (!good) {
        m_bytes.clear();
        m_files.clear();
        m_strings = 0;
        return false;
    }
    m_installation = installation;
    m_language = language;
    return true;
}

RecordWriter::RecordWriter(std::string_view installation, std::string_view language) : m_bytes(kMagic)
{
    Field(installation);
    m_bytes += '\n';
    Field(language);
    m_bytes += '\n';
}

void RecordWriter::AddFile(std::string_view name)
{
    m_bytes += 'F';
    Field(name);
    m_bytes += '\n';
}

void RecordWriter::AddString(std::string_view id, std::string_view english)
{
    m_bytes += 'S';
    Field(id);
    Field(english);
    m_bytes += '\n';
}

void RecordWriter::Field(std::string_view text)
{
    // Fields are never escaped: the length alone marks the end, so LF or ':' may stand inside.
    m_bytes += std::to_string(text.size());
    m_bytes += ':';
    m_bytes += text;
}

} // namespace lingua::editor::english

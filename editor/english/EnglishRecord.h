#pragma once
// One language's record of one installation: for every string (the file it
// lies in below the installation and its element name) the English text its
// translation was made for. On disk each field is its length and its bytes,
// so reading half a million strings is one pass without unescaping.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lingua::editor::english {

struct RecordedString {
    std::string_view id; // element name
    std::string_view english;
};

struct RecordedFile {
    std::string_view name;               // below the installation folder
    std::vector<RecordedString> strings; // in document order
};

class EnglishRecord {
public:
    // Reads `bytes` (kept; the views point into them). False, and nothing
    // kept, when they are no record.
    bool Decode(std::string bytes);

    const std::string& Installation() const { return m_installation; }
    const std::string& Language() const { return m_language; }
    const std::vector<RecordedFile>& Files() const { return m_files; }
    std::size_t StringCount() const { return m_strings; }

private:
    std::string m_bytes;
    std::string m_installation;
    std::string m_language;
    std::vector<RecordedFile> m_files;
    std::size_t m_strings = 0;
};

// Builds the bytes of a record: the header, then each file and its strings.
class RecordWriter {
public:
    RecordWriter(std::string_view installation, std::string_view language);
    void AddFile(std::string_view name);
    void AddString(std::string_view id, std::string_view english);
    std::string Take() { return std::move(m_bytes); }

private:
    void Field(std::string_view text);
    std::string m_bytes;
};

} // namespace lingua::editor::english

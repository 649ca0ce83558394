/*
 * Builds version filters from the .txt files of the program's Version folder: the record lines
 * `"English" => (value)` of each file give a set of English texts, held in one VersionInfo per
 * file. SelectVersion points m_selected at one of them by name, and IsShown tests membership in
 * its set. LoadVersionLists clears the selection first because it points into m_versions, which it
 * rebuilds.
 */
#include "editor/catalogue/VersionList.h"

#include <sstream>

#include "common/AsciiText.h"
#include "common/FileReading.h"
#include "common/TextCodec.h"
#include "editor/catalogue/ProgramFiles.h"
#include "platform/FolderWalk.h"

namespace lingua::editor::catalogue {

namespace {

// Only these characters matter to ParseVersionLine: their order in a line forms its signature.
bool IsSpecial(char c)
{
    return c == '"' || c == '=' || c == '>' || c == '(' || c == ')';
}

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The part of `text` from `begin` up to `end`, empty when end <= begin.
std::string_view Between(std::string_view text, size_t begin, size_t end)
{
    return end > begin ? text.substr(begin, end - begin) : std::string_view();
}

bool EndsWithTxtIgnoringCase(const std::string& name)
{
    if (name.size() < 4)
        return false;
    return AsciiLowered(name.substr(name.size() - 4)) == ".txt";
}

// One line up to LF, without it; a CR just before the LF is dropped as text
// mode does. False at the end of the file or for a line that is too long.
bool ReadLine(std::istream& in, std::string& line)
{
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    bool lineFeed = false;
    // Reads straight from the stream buffer, byte by byte. Past 10240 characters (10239 plus room
    // for a CR) the line is given up; false here ends ReadVersionFile's loop, so the rest of the
    // file is skipped.
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') {
            lineFeed = true;
            break;
        }
        line += static_cast<char>(c);
        if (line.size() > kMaxVersionLineChars + 1) // room for a CR before LF
            return false;
    }
    if (lineFeed && !line.empty() && line.back() == '\r')
        line.pop_back();
    // `any` tells an empty line, a lone LF, from the end of the file; a last line without LF still
    // counts.
    return any && line.size() <= kMaxVersionLineChars;
}

} // namespace

bool ParseVersionLine(std::string_view line, std::string& english, std::string& value)
{
    std::string signature;
    std::vector<size_t> positions;
    for (size_t i = 0; i < line.size(); ++i)
        if (IsSpecial(line[i])) {
            signature += line[i];
            positions.push_back(i);
        }

    // Example: in `"Open" => (x)` the special characters stand at 0, 5, 7, 8, 10 and 12, the
    // signature is `""=>()` and the arrow is found at 1, so q = 5, e = 7, g = 8, o = 10, z = 12,
    // the English is "Open" and the value "x". Quotes or parentheses inside the English are kept
    // as long as `"=>(` occurs just once.
    const size_t arrow = signature.find("\"=>(");
    if (arrow == std::string::npos || signature.find("\"=>(", arrow + 1) != std::string::npos)
        return false;
    if (signature[0] != '"' && signature.back() != ')')
        return false;
    if (positions[0] != 0)
        return false;

    const size_t q = positions[arrow];
    const size_t e = positions[arrow + 1];
    const size_t g = positions[arrow + 2];
    const size_t o = positions[arrow + 3];
    const size_t z = positions.back();
    if (!IsBlank(Between(line, q + 1, e)) || g != e + 1 || !IsBlank(Between(line, g + 1, o)) ||
        !IsBlank(line.substr(z + 1)))
        return false;

    english = std::string(Between(line, 1, q));
    value = z == o ? std::string(line.substr(o + 1)) : std::string(Between(line, o + 1, z));
    return true;
}

bool ReadVersionFile(const std::string& path, std::set<std::string>& texts)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    std::istringstream in(std::move(bytes));
    std::string line;
    while (ReadLine(in, line)) {
        std::string_view text = line;
        // Applies to any line that does not start with a quote but has one as its fourth byte.
        if (!text.empty() && text[0] != '"' && text.size() >= 4 && text[3] == '"')
            text.remove_prefix(3); // a byte-order mark
        if (IsBlank(text))
            continue;
        std::string english;
        std::string value;
        if (ParseVersionLine(text, english, value) && !english.empty())
            texts.insert(std::move(english));
    }
    return true;
}

std::u16string VersionNameFromFileName(const std::string& fileName)
{
    // find is case-sensitive: "Old.TXT" keeps its whole name, while "a.txt.txt" gives "a".
    return Utf8ToUtf16(fileName.substr(0, fileName.find(".txt")));
}

bool VersionList::LoadVersionLists(const std::string& programFolder)
{
    m_versions.clear();
    m_selected = nullptr;
    const std::string folder = platform::WithTrailingSeparator(programFolder) + kVersionFolderName;
    std::vector<platform::FolderEntry> entries;
    if (!platform::ListFolder(folder, entries))
        return false;
    for (const platform::FolderEntry& entry : entries) {
        if (entry.isFolder || !EndsWithTxtIgnoringCase(entry.name))
            continue;
        auto version = std::make_unique<VersionInfo>();
        version->name = VersionNameFromFileName(entry.name);
        // The read result is not checked: an unreadable file still becomes a version with no
        // texts, and selecting it hides every string.
        ReadVersionFile(folder + entry.name, version->englishTexts);
        m_versions.push_back(std::move(version));
    }
    return !m_versions.empty();
}

std::vector<std::u16string> VersionList::Names() const
{
    std::vector<std::u16string> names;
    for (const auto& version : m_versions)
        names.push_back(version->name);
    return names;
}

void VersionList::SelectVersion(const std::u16string& name)
{
    // A name not found leaves nothing selected, so every string is shown.
    m_selected = nullptr;
    for (const auto& version : m_versions)
        if (version->name == name) {
            m_selected = version.get();
            return;
        }
}

bool VersionList::IsShown(std::string_view english) const
{
    return !m_selected || m_selected->englishTexts.count(std::string(english)) != 0;
}

} // namespace lingua::editor::catalogue

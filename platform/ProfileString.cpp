/*
 * Reads an INI file into lower-cased section and key maps once, so each lookup is a pair of hash
 * finds. The constructor keeps the first section of each name and, in it, the first key; a file
 * that cannot be read leaves the maps empty, so every Read gives its default. Read trims the
 * default, prefers a found value and cuts the result to a count of UTF-16 units.
 */
#include "platform/ProfileString.h"

#include "common/FileReading.h"
#include "platform/FolderWalk.h"
#include "platform/IniText.h"
#include "platform/WindowsFolder.h"

#include <algorithm>
#include <string_view>

namespace lingua::platform {

namespace {

std::string WithoutEnclosingQuotes(const std::string& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Cuts the text after `maxUnits` UTF-16 code units, at a character boundary.
std::string Truncated(const std::string& text, size_t maxUnits)
{
    size_t units = 0;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        // Continuation bytes (0x80 to 0xBF) count as one-byte characters of one unit; a four-byte
        // sequence needs a surrogate pair, hence two units.
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        const size_t needed = length == 4 ? 2 : 1;
        // With "aé😀" and maxUnits 3, "a" and "é" use 2 units and the emoji would need 4, so the
        // cut falls at byte 3.
        if (units + needed > maxUnits)
            break;
        units += needed;
        i += length;
    }
    // A lead byte near the end may claim more bytes than remain, pushing i past the size.
    return text.substr(0, std::min(i, text.size()));
}

std::string ResolvedPath(const std::string& iniPath)
{
    if (iniPath.find('/') != std::string::npos)
        return iniPath;
    // "lang.ini" becomes the Windows folder with a separator, then "lang.ini".
    return WithTrailingSeparator(WindowsFolder()) + iniPath;
}

std::string LowerName(std::string name)
{
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

} // namespace

ProfileFile::ProfileFile(const std::string& iniPath)
{
    std::string bytes;
    if (!ReadWholeFile(ResolvedPath(iniPath), bytes))
        return;
    std::string_view rest = bytes;
    if (rest.compare(0, 3, "\xEF\xBB\xBF") == 0)
        rest.remove_prefix(3);
    // Only the first section of a name counts, and in it the first key.
    std::unordered_map<std::string, std::string>* section = nullptr;
    while (!rest.empty()) {
        const size_t lineEnd = rest.find('\n');
        const std::string_view line = rest.substr(0, lineEnd);
        rest.remove_prefix(lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1);
        // Skipped lines are not parsed at all, neither as a header nor as a key.
        if (line.size() > kMaxLineBytes)
            continue;
        const std::string text = TrimmedIniText(std::string(line));
        if (text.empty() || text[0] == ';')
            continue;
        std::string name;
        if (IniSectionHeader(text, name)) {
            const auto [entry, added] = m_sections.try_emplace(LowerName(name));
            // A repeated section name leaves no current section, so its keys are dropped and the
            // first section's values stand.
            section = added ? &entry->second : nullptr;
            continue;
        }
        const size_t equals = text.find('=');
        // Keys before any header, and lines without '=', are ignored.
        if (!section || equals == std::string::npos)
            continue;
        // try_emplace keeps the first value of a repeated key; only text before the first '=' is
        // the name, so values may hold '='.
        section->try_emplace(LowerName(TrimmedIniText(text.substr(0, equals))),
                             WithoutEnclosingQuotes(TrimmedIniText(text.substr(equals + 1))));
    }
}

std::string ProfileFile::Read(const std::string& section, const std::string& key, const std::string& defaultValue,
                              size_t maxChars) const
{
    std::string value = TrimmedIniText(defaultValue);
    const auto found = m_sections.find(LowerName(section));
    if (found != m_sections.end()) {
        const auto entry = found->second.find(LowerName(key));
        if (entry != found->second.end())
            value = entry->second;
    }
    // The default is cut to maxChars like a found value.
    return Truncated(value, maxChars);
}

std::string ReadProfileString(const std::string& iniPath, const std::string& section, const std::string& key,
                              const std::string& defaultValue, size_t maxChars)
{
    // Each call parses the whole file again; repeated lookups belong on one ProfileFile.
    return ProfileFile(iniPath).Read(section, key, defaultValue, maxChars);
}

} // namespace lingua::platform

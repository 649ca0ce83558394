#include "platform/ProfileString.h"

#include "platform/FolderWalk.h"
#include "platform/IniText.h"
#include "platform/WindowsFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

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
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        const size_t needed = length == 4 ? 2 : 1;
        if (units + needed > maxUnits)
            break;
        units += needed;
        i += length;
    }
    return text.substr(0, std::min(i, text.size()));
}

std::string ResolvedPath(const std::string& iniPath)
{
    if (iniPath.find('/') != std::string::npos)
        return iniPath;
    return WithTrailingSeparator(WindowsFolder()) + iniPath;
}

bool FindValue(std::istream& in, const std::string& section, const std::string& key, std::string& value)
{
    std::string line;
    bool inSection = false;
    bool firstLine = true;
    while (std::getline(in, line)) {
        if (firstLine && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        firstLine = false;
        const std::string text = TrimmedIniText(line);
        if (text.empty() || text[0] == ';')
            continue;
        std::string name;
        if (IniSectionHeader(text, name)) {
            if (inSection)
                return false; // only the first matching section counts
            inSection = SameIniName(name, section);
            continue;
        }
        if (!inSection)
            continue;
        const size_t equals = text.find('=');
        if (equals == std::string::npos)
            continue;
        if (SameIniName(TrimmedIniText(text.substr(0, equals)), key)) {
            value = WithoutEnclosingQuotes(TrimmedIniText(text.substr(equals + 1)));
            return true;
        }
    }
    return false;
}

} // namespace

std::string ReadProfileString(const std::string& iniPath, const std::string& section, const std::string& key,
                              const std::string& defaultValue, size_t maxChars)
{
    std::ifstream in(ResolvedPath(iniPath), std::ios::binary);
    std::string value;
    if (!in || !FindValue(in, section, key, value))
        value = TrimmedIniText(defaultValue);
    return Truncated(value, maxChars);
}

} // namespace lingua::platform

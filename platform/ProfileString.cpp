#include "platform/ProfileString.h"

#include "platform/WindowsFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace lingua::platform {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trimmed(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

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
    const std::string folder = WindowsFolder();
    return folder.back() == '/' ? folder + iniPath : folder + '/' + iniPath;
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
        const std::string text = Trimmed(line);
        if (text.empty() || text[0] == ';')
            continue;
        if (text[0] == '[') {
            if (inSection)
                return false; // only the first matching section counts
            const size_t close = text.find(']');
            const std::string name = Trimmed(text.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            inSection = SameNameIgnoringCase(name, section);
            continue;
        }
        if (!inSection)
            continue;
        const size_t equals = text.find('=');
        if (equals == std::string::npos)
            continue;
        if (SameNameIgnoringCase(Trimmed(text.substr(0, equals)), key)) {
            value = WithoutEnclosingQuotes(Trimmed(text.substr(equals + 1)));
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
        value = Trimmed(defaultValue);
    return Truncated(value, maxChars);
}

} // namespace lingua::platform

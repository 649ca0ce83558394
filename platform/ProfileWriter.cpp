#include "platform/ProfileWriter.h"

#include <cerrno>
#include <sys/stat.h>
#include <vector>

#include "common/FileReading.h"
#include "platform/FileAttributes.h"
#include "platform/FileReplacer.h"
#include "platform/IniText.h"

namespace lingua::platform {

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// One line of the file without its LF; `content` also lacks a CR before it.
struct Line {
    std::string content;
    bool carriageReturn = false;
};

std::vector<Line> SplitLines(const std::string& text, bool& endsWithBreak)
{
    std::vector<Line> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool lastWithoutBreak = end == std::string::npos;
        if (lastWithoutBreak)
            end = text.size();
        Line line{text.substr(start, end - start), false};
        if (!lastWithoutBreak && !line.content.empty() && line.content.back() == '\r') {
            line.content.pop_back();
            line.carriageReturn = true;
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    endsWithBreak = text.empty() || text.back() == '\n';
    return lines;
}

// The section name of a "[name]" line, or false when it is none.
bool SectionName(std::string text, std::string& name)
{
    if (text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
        text.erase(0, kByteOrderMark.size());
    return IniSectionHeader(TrimmedIniText(text), name);
}

bool IsKeyLine(const std::string& content, const std::string& key, size_t& equals)
{
    const std::string text = TrimmedIniText(content);
    if (text.empty() || text[0] == ';')
        return false;
    equals = content.find('=');
    return equals != std::string::npos && SameIniName(TrimmedIniText(content.substr(0, equals)), key);
}

// False when the file exists but cannot be read: writing would then replace
// every other setting in it with nothing.
FileResult ReadSettingsFile(const std::string& path, std::string& text)
{
    if (ReadWholeFile(path, text))
        return {};
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? FileResult() : FileResult::FromErrno();
    return FileResult::Failed(S_ISDIR(info.st_mode) ? EISDIR : EIO);
}

} // namespace

FileResult WriteProfileString(const std::string& iniPath, const std::string& section, const std::string& key,
                              const std::string& value)
{
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) || key.empty())
        return FileResult::Failed(EINVAL);
    // Replacing by rename would get past a read-only file; the user marked it
    // so to keep it as it is.
    if (!IsWritableFile(iniPath))
        return FileResult::Failed(EACCES);
    std::string text;
    if (FileResult read = ReadSettingsFile(iniPath, text); !read)
        return read;

    bool endsWithBreak = true;
    std::vector<Line> lines = SplitLines(text, endsWithBreak);
    const bool crlf = !lines.empty() && lines.front().carriageReturn;

    // The first matching section, its last non-blank line, its first key line.
    size_t sectionLine = lines.size();
    size_t lastContent = lines.size();
    size_t keyLine = lines.size();
    size_t equals = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        if (SectionName(lines[i].content, name)) {
            if (sectionLine != lines.size())
                break;
            if (SameIniName(name, section))
                sectionLine = lastContent = i;
            continue;
        }
        if (sectionLine == lines.size())
            continue;
        if (!TrimmedIniText(lines[i].content).empty())
            lastContent = i;
        if (IsKeyLine(lines[i].content, key, equals)) {
            keyLine = i;
            break;
        }
    }

    if (keyLine != lines.size()) {
        // keep the key as written and the blanks after "="
        std::string& content = lines[keyLine].content;
        size_t valueStart = equals + 1;
        while (valueStart < content.size() && (content[valueStart] == ' ' || content[valueStart] == '\t'))
            ++valueStart;
        content = content.substr(0, valueStart) + value;
    } else {
        // a last line without a line break gets one before anything follows it
        auto breakAfter = [&](size_t i) {
            if (i + 1 == lines.size() && !endsWithBreak) {
                lines[i].carriageReturn = crlf;
                endsWithBreak = true;
            }
        };
        const Line keyValue{key + "=" + value, crlf};
        if (sectionLine != lines.size()) {
            breakAfter(lastContent);
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastContent) + 1, keyValue);
        } else {
            if (!lines.empty())
                breakAfter(lines.size() - 1);
            lines.push_back({"[" + section + "]", crlf});
            lines.push_back(keyValue);
            endsWithBreak = true;
        }
    }

    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        out += lines[i].content;
        if (i + 1 < lines.size() || endsWithBreak)
            out += lines[i].carriageReturn ? "\r\n" : "\n";
    }
    // A linked settings file is changed where it lies.
    return ReplaceFileContents(iniPath, out, 0644, LinkPolicy::ReplaceTarget);
}

} // namespace lingua::platform

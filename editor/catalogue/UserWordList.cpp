#include "editor/catalogue/UserWordList.h"

#include <algorithm>

#include "common/FileReading.h"
#include "platform/FileReplacer.h"

namespace lingua::editor::catalogue {

namespace {

constexpr std::uint64_t kMaxWordListBytes = 16u << 20;

std::string Trimmed(const std::string& line)
{
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos)
        return {};
    return line.substr(start, line.find_last_not_of(" \t\r") + 1 - start);
}

} // namespace

std::set<std::string> ReadUserWords(const std::string& path)
{
    std::set<std::string> words;
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxWordListBytes))
        return words;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string word = Trimmed(bytes.substr(start, end - start));
        if (!word.empty())
            words.insert(std::move(word));
        start = end + 1;
    }
    return words;
}

std::optional<std::string> UserWord(const std::string& word)
{
    std::string trimmed = Trimmed(word);
    const bool blankOrControl = std::any_of(trimmed.begin(), trimmed.end(),
                                            [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; });
    if (trimmed.empty() || blankOrControl)
        return std::nullopt;
    return trimmed;
}

bool WriteUserWords(const std::string& path, const std::set<std::string>& words, std::string& reason)
{
    std::string bytes;
    for (const std::string& word : words)
        bytes += word + "\n";
    // A list kept elsewhere through a link stays there.
    const platform::FileResult written =
        platform::ReplaceFileContents(path, bytes, 0644, platform::LinkPolicy::ReplaceTarget);
    reason = written.Reason();
    return static_cast<bool>(written);
}

bool AddUserWord(const std::string& path, const std::string& word)
{
    const std::optional<std::string> added = UserWord(word);
    if (!added)
        return false;
    std::set<std::string> words = ReadUserWords(path);
    words.insert(*added);
    std::string reason;
    return WriteUserWords(path, words, reason);
}

} // namespace lingua::editor::catalogue

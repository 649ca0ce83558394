#include "editor/catalogue/UserWordList.h"

#include "common/FileReading.h"
#include "platform/WholeFile.h"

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

bool AddUserWord(const std::string& path, const std::string& word)
{
    const std::string trimmed = Trimmed(word);
    if (trimmed.empty() || trimmed.find('\n') != std::string::npos)
        return false;
    std::set<std::string> words = ReadUserWords(path);
    words.insert(trimmed);
    std::string bytes;
    for (const std::string& w : words)
        bytes += w + "\n";
    return static_cast<bool>(platform::WriteWholeFile(path, bytes));
}

} // namespace lingua::editor::catalogue

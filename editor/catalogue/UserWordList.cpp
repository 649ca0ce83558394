/*
 * Keeps the spelling check's own word list in a file with one word a line. Reading splits the
 * bytes on LF, trims each line and collects the non-empty ones in a sorted set; writing joins that
 * set with LF and hands it to platform::ReplaceFileContents. ChangeUserWords always rereads the
 * file before it writes and stops when that read fails, so words written meanwhile survive and an
 * unreadable list is left alone; AddUserWord passes the word through UserWord first.
 */
#include "editor/catalogue/UserWordList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/FileReading.h"
#include "platform/FileReplacer.h"

namespace lingua::editor::catalogue {

namespace {

// 16 << 20 bytes, so 16 MiB; the reason text shifts by 20 again to report it in MiB.
constexpr std::uint64_t kMaxWordListBytes = 16u << 20;

std::string Trimmed(const std::string& line)
{
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos)
        return {};
    // The length is the last kept index + 1 - start: for "  word\r" that is 5 + 1 - 2 = 4, giving
    // "word", so a CR from CRLF lines never reaches the set.
    return line.substr(start, line.find_last_not_of(" \t\r") + 1 - start);
}

} // namespace

std::set<std::string> ReadUserWords(const std::string& path)
{
    std::set<std::string> words;
    std::string reason;
    if (!ReadUserWordList(path, words, reason))
        words.clear();
    return words;
}

bool ReadUserWordList(const std::string& path, std::set<std::string>& words, std::string& reason)
{
    words.clear();
    reason.clear();
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxWordListBytes)) {
        struct stat status {};
        // lstat, so a link whose target is gone is not taken for a missing list: lstat succeeds,
        // stat then fails and its errno becomes the reason.
        if (lstat(path.c_str(), &status) != 0 && errno == ENOENT)
            return true; // no list yet
        if (stat(path.c_str(), &status) != 0) {
            reason = std::strerror(errno);
        } else if (!S_ISREG(status.st_mode)) {
            reason = "not a regular file";
        } else if (static_cast<std::uint64_t>(status.st_size) > kMaxWordListBytes) {
            reason = "larger than " + std::to_string(kMaxWordListBytes >> 20) + " MiB";
        } else {
            // Regular and small enough yet unread: opening it once more names the cause, open's
            // errno when it fails, else a plain EIO.
            const int handle = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            reason = std::strerror(handle < 0 ? errno : EIO);
            if (handle >= 0)
                close(handle);
        }
        return false;
    }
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
    return true;
}

std::optional<std::string> UserWord(const std::string& word)
{
    std::string trimmed = Trimmed(word);
    // Any byte up to space, or DEL, left after trimming rejects the word, so "ice cream" fails;
    // bytes from 0x80 up, as in UTF-8, pass.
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

bool ChangeUserWords(const std::string& path, const std::set<std::string>& added, const std::set<std::string>& removed,
                     std::string& reason)
{
    std::set<std::string> words;
    if (!ReadUserWordList(path, words, reason))
        return false; // never written over from what could not be read
    const std::set<std::string> before = words;
    for (const std::string& word : removed)
        words.erase(word);
    words.insert(added.begin(), added.end());
    // Nothing changed means no write, except when the list is empty and no file exists; writing
    // then creates an empty file.
    if (words == before) {
        struct stat status {};
        if (!words.empty() || lstat(path.c_str(), &status) == 0)
            return true;
    }
    return WriteUserWords(path, words, reason);
}

bool AddUserWord(const std::string& path, const std::string& word, std::string& reason)
{
    const std::optional<std::string> added = UserWord(word);
    if (!added) {
        reason = "not a word";
        return false;
    }
    return ChangeUserWords(path, {*added}, {}, reason);
}

} // namespace lingua::editor::catalogue

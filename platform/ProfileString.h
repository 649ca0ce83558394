#pragma once
// Profile strings: one value of an INI file looked up by section and key,
// the way the Windows profile functions read them.

#include <cstddef>
#include <string>
#include <unordered_map>

namespace lingua::platform {

// An INI file read once, for many lookups: ReadProfileString reads the file
// anew for every value, which turns a long list of keys into quadratic work.
class ProfileFile {
public:
    // Reads `iniPath` (a path without '/' names a file in the Windows
    // folder). Only a regular file of sane size is read; anything else reads
    // as a missing file. Lines longer than kMaxLineBytes are passed over.
    explicit ProfileFile(const std::string& iniPath);

    // As ReadProfileString.
    std::string Read(const std::string& section, const std::string& key, const std::string& defaultValue,
                     size_t maxChars) const;

    static constexpr size_t kMaxLineBytes = 65536;

private:
    // Lower-case section name -> lower-case key name -> value, first ones only.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> m_sections;
};

// Reads `key` in `section` of the INI file `iniPath`. Section and key names
// compare without regard to ASCII letter case; the first matching section
// and, in it, the first matching key count. The value loses the blanks
// around it and one pair of enclosing quotes (" or '). A missing file,
// section or key gives `defaultValue`. The result holds at most `maxChars`
// UTF-16 code units (a UTF-8 sequence is never split). A path without '/'
// names a file in the Windows folder. Texts are UTF-8 bytes as in the file;
// a leading UTF-8 byte-order mark is skipped.
std::string ReadProfileString(const std::string& iniPath, const std::string& section, const std::string& key,
                              const std::string& defaultValue, size_t maxChars);

} // namespace lingua::platform

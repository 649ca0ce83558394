#pragma once
// Version lists: text files in the Version folder beside LinguaDesk, each
// naming the English sentences of one version of the target program, so the
// main window can show only that version's strings.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lingua::editor::catalogue {

struct VersionInfo {
    std::set<std::string> englishTexts; // UTF-8; only membership is used
    std::u16string name;
};

// Longest line a version file may hold; a longer one ends the file's reading.
constexpr size_t kMaxVersionLineChars = 10239;

// Splits a record line `"English" => (value)`; blanks (spaces, tabs) may
// stand around "=>" and after ")". False when the line is not a record.
bool ParseVersionLine(std::string_view line, std::string& english, std::string& value);

// Adds the English text of every record line of the file to `texts`.
// Returns false when the file cannot be opened.
bool ReadVersionFile(const std::string& path, std::set<std::string>& texts);

// The file name up to the first ".txt", or the whole name without one.
std::u16string VersionNameFromFileName(const std::string& fileName);

class VersionList {
public:
    // Reads every "*.txt" file (any case) of programFolder + "Version/", in
    // listing order, each into one version even when it holds no record.
    // True when at least one version was found.
    bool LoadVersionLists(const std::string& programFolder);

    std::vector<std::u16string> Names() const;
    // The first version of that name (exact), or none.
    void SelectVersion(const std::u16string& name);
    const VersionInfo* Selected() const { return m_selected; }
    const std::vector<std::unique_ptr<VersionInfo>>& Versions() const { return m_versions; }

    // Shown when no version is selected or the selected one lists `english`.
    bool IsShown(std::string_view english) const;

private:
    std::vector<std::unique_ptr<VersionInfo>> m_versions;
    const VersionInfo* m_selected = nullptr;
};

} // namespace lingua::editor::catalogue

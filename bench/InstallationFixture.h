#pragma once
// A generated installation of a target program for benchmarks: language files
// spread over a few subfolders of a temporary folder, every string carrying
// EN and three more languages. Removed again when the program ends.

#include <string>
#include <vector>

namespace lingua::bench {

struct InstallationShape {
    int files = 20;
    int stringsPerFile = 200;
};

// Occurs in exactly one DE translation of the whole installation.
constexpr const char* kRareText = "Zwergschnauzer";
// Occurs in every DE translation.
constexpr const char* kCommonText = "Datei";

class GeneratedInstallation {
public:
    explicit GeneratedInstallation(const InstallationShape& shape);
    ~GeneratedInstallation();
    GeneratedInstallation(const GeneratedInstallation&) = delete;
    GeneratedInstallation& operator=(const GeneratedInstallation&) = delete;

    // The installation folder, with a trailing '/'; empty if it could not be made.
    const std::string& Folder() const { return m_folder; }
    // Every language file, in the order the files were written.
    const std::vector<std::string>& Files() const { return m_files; }
    int TotalStrings() const { return m_shape.files * m_shape.stringsPerFile; }
    long long TotalBytes() const { return m_totalBytes; }

private:
    InstallationShape m_shape;
    std::string m_folder;
    std::vector<std::string> m_files;
    long long m_totalBytes = 0;
};

// One installation per shape, made on first use and shared by every benchmark
// of that shape.
const GeneratedInstallation& InstallationOf(const InstallationShape& shape);

} // namespace lingua::bench

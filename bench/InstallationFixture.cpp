/*
 * Writes a benchmark installation to disk. A fresh temporary folder receives shape.files XML
 * language files, grouped into moduleN subfolders. Each file is generated in memory with one
 * element per string, and each element has EN, DE, JPN and TC children. The constructor records
 * every path and adds each file's size to a byte total, and the destructor removes the whole
 * folder tree. InstallationOf keeps one instance per (files, stringsPerFile) pair in a
 * function-local static map, so benchmarks of the same shape share the same files, which are
 * removed when statics are destroyed at program exit.
 */
#include "bench/InstallationFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

namespace lingua::bench {
namespace {

// Files are grouped this many to a subfolder. With 20 files, files 0–7 go to module0, 8–15 to
// module1 and 16–19 to module2.
constexpr int kFilesPerFolder = 8;

// Texts of string i of file f. English sentences repeat across files, as the
// same sentence does in the files of a real installation.
std::string LanguageFileText(const InstallationShape& shape, int f)
{
    // The single rare DE text lands in the middle string of the middle file; for the default
    // 20×200 shape that is file 10, string 100. Every other DE text begins with "Die", and all of
    // them, the rare one included, still contain kCommonText.
    const int rareFile = shape.files / 2;
    const int rareString = shape.stringsPerFile / 2;
    std::ostringstream out;
    // Even-numbered files (0, 2, 4, …) get the mark, so loaders meet files both with and without
    // it.
    if (f % 2 == 0)
        out << "\xEF\xBB\xBF"; // half the files begin with a byte-order mark
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Strings>\n    <!-- generated for benchmarks -->\n";
    for (int i = 0; i < shape.stringsPerFile; ++i) {
        // Element names IDS_f_i are unique across the whole installation, even though the EN texts
        // repeat from file to file.
        const bool rare = f == rareFile && i == rareString;
        out << "    <IDS_" << f << '_' << i << ">\n"
            << "        <EN>Open the file number " << i << " of the list</EN>\n"
            << "        <DE>" << (rare ? kRareText : "Die") << " Datei Nummer " << i << " der Liste öffnen</DE>\n"
            << "        <JPN>リストのファイル番号 " << i << " を開く</JPN>\n"
            << "        <TC>開啟清單中的檔案編號 " << i << "</TC>\n"
            << "    </IDS_" << f << '_' << i << ">\n";
    }
    out << "</Strings>\n";
    return out.str();
}

// mkdtemp replaces the trailing XXXXXX in place and creates the folder, which is why the pattern
// buffer must be writable. If TMPDIR is unset or empty, /tmp is used. On failure this returns an
// empty string. On success the trailing '/' lets callers append file names directly.
std::string MakeTemporaryFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/lingua-bench-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern + "/";
}

} // namespace

GeneratedInstallation::GeneratedInstallation(const InstallationShape& shape)
    : m_shape(shape), m_folder(MakeTemporaryFolder())
{
    // With no folder, nothing is written: Files() stays empty and TotalBytes() stays 0. The
    // loaders in the benchmarks treat an empty file list as a failure.
    if (m_folder.empty())
        return;
    for (int f = 0; f < shape.files; ++f) {
        const std::string folder = m_folder + "module" + std::to_string(f / kFilesPerFolder) + "/";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "strings" + std::to_string(f) + ".xml";
        const std::string text = LanguageFileText(shape, f);
        std::ofstream(path, std::ios::binary) << text;
        // The total is the generated text's size, which is also the file's size because binary
        // mode writes the bytes unchanged.
        m_totalBytes += static_cast<long long>(text.size());
        m_files.push_back(path);
    }
}

GeneratedInstallation::~GeneratedInstallation()
{
    // The check keeps remove_all away from an empty path. The error_code overload keeps the
    // destructor from throwing.
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

const GeneratedInstallation& InstallationOf(const InstallationShape& shape)
{
    static std::map<std::pair<int, int>, std::unique_ptr<GeneratedInstallation>> made;
    // operator[] inserts a null pointer the first time a shape is seen, so the check below builds
    // each installation only once. Map nodes never move, so the returned reference stays valid
    // until exit.
    auto& installation = made[{shape.files, shape.stringsPerFile}];
    if (!installation)
        installation = std::make_unique<GeneratedInstallation>(shape);
    return *installation;
}

} // namespace lingua::bench

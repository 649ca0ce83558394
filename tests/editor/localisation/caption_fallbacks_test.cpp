// Every English text written in the code as a caption's fallback is the
// caption's EN text in the shipped string table: the table is the one source,
// the code only repeats it for when the table cannot be read.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/TextCodec.h"
#include "editor/localisation/CLanguage.h"

using namespace lingua::editor::localisation;

namespace {

struct Fallback {
    std::string where;
    std::string key;
    std::string text;
};

// The C string literal starting at `pos` (at its opening quote), with the
// escapes the code uses; adjacent literals are joined as the compiler does.
bool ReadLiterals(const std::string& source, std::size_t& pos, std::string& text)
{
    bool any = false;
    while (pos < source.size() && source[pos] == '"') {
        any = true;
        for (++pos; pos < source.size() && source[pos] != '"'; ++pos) {
            if (source[pos] != '\\') {
                text += source[pos];
                continue;
            }
            switch (source[++pos]) {
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'r':
                text += '\r';
                break;
            default:
                text += source[pos];
                break;
            }
        }
        ++pos;
        while (pos < source.size() && std::isspace(static_cast<unsigned char>(source[pos])))
            ++pos;
    }
    return any;
}

// `u"IDS_KEY", "fallback"` wherever a caption is asked for with its fallback.
std::vector<Fallback> FallbacksIn(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string source = bytes.str();
    std::vector<Fallback> found;
    for (std::size_t at = source.find("u\"IDS_"); at != std::string::npos; at = source.find("u\"IDS_", at + 1)) {
        const std::size_t keyStart = at + 2;
        const std::size_t keyEnd = source.find('"', keyStart);
        if (keyEnd == std::string::npos)
            break;
        std::size_t pos = keyEnd + 1;
        while (pos < source.size() && std::isspace(static_cast<unsigned char>(source[pos])))
            ++pos;
        if (pos >= source.size() || source[pos] != ',')
            continue;
        for (++pos; pos < source.size() && std::isspace(static_cast<unsigned char>(source[pos]));)
            ++pos;
        std::string text;
        if (ReadLiterals(source, pos, text))
            found.push_back({file.string(), source.substr(keyStart, keyEnd - keyStart), text});
    }
    return found;
}

} // namespace

TEST(CaptionFallbacks, EachEqualsTheEnglishOfTheShippedTable)
{
    const std::filesystem::path root = LINGUA_SOURCE_DIR;
    CLanguage table;
    ASSERT_TRUE(table.Load((root / "demo" / "LinguaDesk.xml").string()));
    table.SetLanguage(CLanguage::kFallbackCode);

    std::size_t checked = 0;
    for (const char* folder : {"editor", "reviser"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h")
                continue;
            for (const Fallback& fallback : FallbacksIn(entry.path())) {
                ++checked;
                const std::u16string key(fallback.key.begin(), fallback.key.end());
                EXPECT_EQ(fallback.text, lingua::Utf16ToUtf8(table.GetString(key)))
                    << fallback.where << ": " << fallback.key << " (empty: not in the table)";
            }
        }
    }
    // The scan must find the code's captions, or it proves nothing.
    EXPECT_GT(checked, 100u);
}

// A key named twice reads as its first text only: the second caption's
// translations could never be shown.
TEST(CaptionFallbacks, NoKeyIsNamedTwiceInTheShippedTable)
{
    std::ifstream in(std::filesystem::path(LINGUA_SOURCE_DIR) / "demo" / "LinguaDesk.xml", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string table = bytes.str();
    std::set<std::string> keys;
    for (std::size_t at = table.find("<IDS_"); at != std::string::npos; at = table.find("<IDS_", at + 1)) {
        const std::string key = table.substr(at + 1, table.find_first_of("> /", at) - at - 1);
        EXPECT_TRUE(keys.insert(key).second) << key;
    }
    EXPECT_GT(keys.size(), 100u);
}

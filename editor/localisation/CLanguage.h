#pragma once
// LinguaDesk's UI string table: LinguaDesk.xml, one element per IDS_ key and
// under it one element per language code. Loaded once at start-up into a
// hash map (the tree goes); lookups in the UI language code fall back to EN.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lingua::editor::localisation {

class CLanguage {
public:
    // The fallback language of every key, and the UI language code until
    // SetLanguage is called.
    static constexpr const char16_t* kFallbackCode = u"EN";

    CLanguage();
    ~CLanguage();
    CLanguage(const CLanguage&) = delete;
    CLanguage& operator=(const CLanguage&) = delete;

    // Reads the table from `path` (UTF-8). True at once when already loaded;
    // on a read or parse failure writes "Failed to load(path) : reason" to
    // the debug output and stays not loaded.
    bool Load(const std::string& path);
    bool IsLoaded() const { return m_loaded; }

    // Start-up only, before any other thread exists.
    void SetLanguage(const std::u16string& code);
    const std::u16string& Language() const { return m_code; }

    // The text of `key` in the UI language, else its EN text, else empty.
    // Safe from any thread once loaded: nothing changes after start-up.
    std::u16string GetString(const std::u16string& key) const;

private:
    // A key's texts by language code, the first element of each code only.
    using Texts = std::vector<std::pair<std::u16string, std::u16string>>;

    std::unordered_map<std::u16string, Texts> m_captions;
    bool m_loaded = false;
    std::u16string m_code = kFallbackCode;
};

} // namespace lingua::editor::localisation

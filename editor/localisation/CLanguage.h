#pragma once
// LinguaDesk's UI string table: LinguaDesk.xml, one element per IDS_ key and
// under it one element per language code. Loaded once at start-up; lookups
// in the UI language code fall back to EN.

#include <memory>
#include <mutex>
#include <string>

namespace lingua {
class CXmlDoc;
}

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
    // Safe from any thread.
    std::u16string GetString(const std::u16string& key) const;

private:
    std::unique_ptr<CXmlDoc> m_document;
    bool m_loaded = false;
    std::u16string m_code = kFallbackCode;
    mutable std::mutex m_lock;
};

} // namespace lingua::editor::localisation

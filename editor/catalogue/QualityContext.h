#pragma once
// The quality checks' state for the current language, kept for the run:
// dictionaries loaded once per file, the user's words, the glossaries and
// the consistency index, which follows each edit by the strings it changed.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editor/catalogue/CheckServices.h"
#include "editor/catalogue/ConsistencyCheck.h"
#include "editor/catalogue/Glossary.h"
#include "editor/catalogue/LanguageInfo.h"
#include "editor/catalogue/RowWarnings.h"
#include "editor/catalogue/SpellChecker.h"
#include "platform/FileStamp.h"

namespace lingua::editor::catalogue {

class CTextCatalogue;

// A glossary file to read. A file the user chose is named when it is
// missing; the usual places may well hold none.
struct GlossaryFile {
    std::string path;
    bool chosen = false;
    bool operator==(const GlossaryFile& other) const { return path == other.path && chosen == other.chosen; }
    bool operator!=(const GlossaryFile& other) const { return !(*this == other); }
};

struct QualitySettings {
    std::string dictionaryChoice; // the user's for this language; empty: from its locale id
    std::vector<std::string> dictionaryFolders;
    std::string userWordsPath;
    std::vector<GlossaryFile> glossaries; // the installation's first, the user's last
};

class QualityContext {
public:
    // Services for `language` over the catalogue's entries as they are now.
    CheckServices Prepare(const LanguageInfo& language, const QualitySettings& settings,
                          const CTextCatalogue& catalogue);

    // The dictionary of the language prepared last; null without one.
    SpellChecker* Spelling() const { return m_spelling; }
    const Glossary& Terms() const { return m_glossary; }

    // The kinds among `enabled` in which the row of `entry` warns, with the
    // services of the last Prepare when it was for the catalogue's language
    // (else the pair checks alone). The consistency index follows the
    // catalogue's edits first. Kept per string; see RowWarnings.
    CheckKinds RowWarningsOf(const CTextCatalogue& catalogue, const TextEntry& entry, CheckKinds enabled);
    // Brings the consistency index up to the catalogue's edits now, when it
    // was built for this catalogue; otherwise it is built when first needed.
    void FollowEdits(const CTextCatalogue& catalogue);
    // Finds the row states of `entries` ahead, on every core.
    void FindRowWarnings(const CTextCatalogue& catalogue, const std::vector<TextEntry*>& entries, CheckKinds enabled);

    // Adds a word to the user's list and to every loaded dictionary; false,
    // with the reason, when the list cannot be read or written (the file is
    // then left as it is and the word is not taken).
    bool AddUserWord(const std::string& word, std::string& reason);

    // A language prepared without a dictionary, once per language code.
    std::optional<std::string> TakeMissingDictionary();
    // Glossary files read with problems since the last call: "path: line 4: ...".
    std::vector<std::string> TakeGlossaryProblems();
    // The next Prepare reads the glossaries again (a file was chosen or
    // changed; a file changed on disk is noticed by Prepare itself).
    void ForgetGlossaries() { m_glossariesRead = false; }
    // The user's words as the file holds them now.
    std::set<std::string> UserWords() const { return m_userWords; }
    // Takes the user's words again from their file (after it was changed),
    // in every loaded dictionary.
    void ReloadUserWords();

private:
    std::map<std::string, std::unique_ptr<SpellChecker>> m_dictionaries; // by .aff path; null: unreadable
    SpellChecker* m_spelling = nullptr;
    std::string m_userWordsPath;
    std::set<std::string> m_userWords;
    bool m_userWordsRead = false;

    std::set<std::string> m_toldNoDictionary;
    std::optional<std::string> m_missingDictionary;

    std::vector<GlossaryFile> m_glossaryFiles;
    // Beside m_glossaryFiles: each file as it was read, so a file changed
    // on disk is read again at the next Prepare.
    std::vector<platform::FileStamp> m_glossaryStamps;
    bool GlossariesChanged() const;
    bool m_glossariesRead = false;
    Glossary m_glossary;
    std::vector<std::string> m_glossaryProblems;

    // The services of the last Prepare for the catalogue's language, with
    // the index brought up to its edits; null when Prepare was for another.
    const CheckServices* RowServices(const CTextCatalogue& catalogue);

    // Brings the index up to the catalogue's entries: a new language or a
    // new set of entries is indexed again, an edit only moves the strings
    // whose text it changed.
    void IndexConsistency(const CTextCatalogue& catalogue);
    struct IndexedEntry {
        std::string_view english;
        std::string_view translation;
        ConsistencyIndex::Added added;
    };
    const CTextCatalogue* m_indexedCatalogue = nullptr;
    std::string m_indexedLanguage;
    size_t m_indexedFiles = 0;
    std::vector<IndexedEntry> m_indexed; // beside the catalogue's entries
    std::uint64_t m_indexedChanges = 0;  // the catalogue's Changes() then
    ConsistencyIndex m_consistency;

    CheckServices m_prepared;
    RowWarnings m_rows;
};

} // namespace lingua::editor::catalogue

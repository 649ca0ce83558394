/*
 * Keeps the services the quality checks share for one language and hands them out. Prepare loads
 * the dictionary, user words and glossaries, builds the consistency index, and keeps the result in
 * m_prepared. The row-warning calls reuse those services while the catalogue's language matches,
 * first bringing the index up to the catalogue's change count. Any change that could alter a row's
 * result (another dictionary, reread glossaries or user words, a rebuilt index) makes m_rows
 * forget its cached states. Problems found along the way wait in members until the Take calls hand
 * each one out once.
 */
#include "editor/catalogue/QualityContext.h"

#include <cstdint>
#include <functional>

#include "common/TextCodec.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/DictionaryChoice.h"
#include "editor/catalogue/UserWordList.h"

namespace lingua::editor::catalogue {

namespace {

bool SameView(std::string_view a, std::string_view b)
{
    // Texts of the records never move or change, so a view that stays the
    // same stands for the same text; an edit gives the entry a new view.
    return a.data() == b.data() && a.size() == b.size();
}

} // namespace

void QualityContext::IndexConsistency(const CTextCatalogue& catalogue)
{
    // Recorded first, so RowServices and FollowEdits treat the index as current for this change
    // count.
    m_indexedChanges = catalogue.Changes();
    const auto& entries = catalogue.Entries();
    // The entries line up one to one with m_indexed only when catalogue, language, file count and
    // entry count are all unchanged. In that case only entries whose strings moved are taken out
    // of the index with their old Added value and put back.
    const bool sameEntries = &catalogue == m_indexedCatalogue && catalogue.LanguageCode() == m_indexedLanguage &&
                             catalogue.Files().size() == m_indexedFiles && entries.size() == m_indexed.size();
    if (sameEntries) {
        for (size_t i = 0; i < entries.size(); ++i) {
            const TextEntry& entry = *entries[i];
            IndexedEntry& indexed = m_indexed[i];
            if (SameView(indexed.translation, entry.translation) && SameView(indexed.english, entry.english))
                continue;
            m_consistency.Remove(indexed.english, indexed.added);
            indexed = {entry.english, entry.translation, m_consistency.Add(entry.english, entry.translation)};
        }
        return;
    }
    m_consistency = ConsistencyIndex();
    m_rows.Forget(); // their key numbers were the old index's
    m_indexed.clear();
    m_indexed.reserve(entries.size());
    for (const auto& entry : entries)
        m_indexed.push_back(
            {entry->english, entry->translation, m_consistency.Add(entry->english, entry->translation)});
    m_indexedCatalogue = &catalogue;
    m_indexedLanguage = catalogue.LanguageCode();
    m_indexedFiles = catalogue.Files().size();
}

CheckServices QualityContext::Prepare(const LanguageInfo& language, const QualitySettings& settings,
                                      const CTextCatalogue& catalogue)
{
    CheckServices services;
    services.languageCode = Utf16ToUtf8(language.code);

    // User words are read on the first Prepare, and again whenever their path changes.
    if (!m_userWordsRead || settings.userWordsPath != m_userWordsPath) {
        m_userWordsPath = settings.userWordsPath;
        ReloadUserWords();
    }
    m_spelling = nullptr;
    const std::string aff = DictionaryFor(language, settings.dictionaryChoice, settings.dictionaryFolders);
    if (!aff.empty()) {
        // Dictionaries are cached by .aff path, a failed load too (stored as null), so a
        // dictionary that cannot be loaded is not tried again on later Prepare calls.
        auto known = m_dictionaries.find(aff);
        if (known == m_dictionaries.end()) {
            std::string error;
            std::unique_ptr<SpellChecker> loaded = SpellChecker::Load(aff, error);
            if (loaded)
                loaded->SetUserWords(m_userWords);
            known = m_dictionaries.emplace(aff, std::move(loaded)).first;
        }
        m_spelling = known->second.get();
    }
    // Row states found with another dictionary no longer hold.
    if (m_spelling != m_prepared.spelling)
        m_rows.Forget();
    // insert(...).second is true only the first time a code is seen, so each language without a
    // dictionary is reported once.
    if (!m_spelling && m_toldNoDictionary.insert(services.languageCode).second)
        m_missingDictionary = services.languageCode;
    services.spelling = m_spelling;

    // Glossaries are read again on the first Prepare, when the list of files changed, or when any
    // file's stamp moved.
    if (!m_glossariesRead || settings.glossaries != m_glossaryFiles || GlossariesChanged()) {
        m_glossaryFiles = settings.glossaries;
        m_glossariesRead = true;
        m_glossary = Glossary();
        m_rows.Forget();
        m_glossaryStamps.clear();
        for (const GlossaryFile& file : m_glossaryFiles) {
            // stamped before reading: a change while it is read is seen next time
            m_glossaryStamps.push_back(platform::StampOf(file.path));
            GlossaryReading reading = ReadGlossaryFile(file.path);
            // The stamp is already pushed at this point, so even a skipped missing file keeps
            // m_glossaryStamps beside m_glossaryFiles, and the file appearing later is noticed.
            if (reading.missing && !file.chosen)
                continue; // nothing at the usual place
            if (!reading.error.empty())
                m_glossaryProblems.push_back(file.path + ": " + reading.error);
            for (const std::string& skipped : reading.skipped)
                m_glossaryProblems.push_back(file.path + ": " + skipped + " (skipped)");
            m_glossary.Add(std::move(reading.terms));
        }
    }
    // An empty glossary is given to the checks as null.
    services.glossary = m_glossary.Size() ? &m_glossary : nullptr;

    IndexConsistency(catalogue);
    services.consistency = &m_consistency;
    m_prepared = services;
    return services;
}

bool QualityContext::GlossariesChanged() const
{
    // Compares each file's stamp now with the one taken when it was read.
    for (std::size_t i = 0; i < m_glossaryFiles.size() && i < m_glossaryStamps.size(); ++i)
        if (platform::StampOf(m_glossaryFiles[i].path) != m_glossaryStamps[i])
            return true;
    return false;
}

const CheckServices* QualityContext::RowServices(const CTextCatalogue& catalogue)
{
    // Null before any Prepare (no index yet) or when the last Prepare was for another language.
    if (!m_prepared.consistency || m_prepared.languageCode != catalogue.LanguageCode())
        return nullptr;
    if (catalogue.Changes() != m_indexedChanges)
        IndexConsistency(catalogue);
    return &m_prepared;
}

void QualityContext::FollowEdits(const CTextCatalogue& catalogue)
{
    if (&catalogue == m_indexedCatalogue && catalogue.Changes() != m_indexedChanges)
        IndexConsistency(catalogue);
}

CheckKinds QualityContext::RowWarningsOf(const CTextCatalogue& catalogue, const TextEntry& entry, CheckKinds enabled)
{
    if (const CheckServices* services = RowServices(catalogue))
        return m_rows.Of(catalogue, entry, *services, enabled);
    // Without services only the English–translation pair checks run, uncached, and an empty row
    // text warns in no kind.
    const std::string_view text = catalogue.RowText(entry);
    CheckKinds warnings = 0;
    if (!text.empty())
        for (CheckKind kind : FindWarnings(entry.english, text, enabled))
            warnings |= KindBit(kind);
    return warnings;
}

void QualityContext::FindRowWarnings(const CTextCatalogue& catalogue, const std::vector<TextEntry*>& entries,
                                     CheckKinds enabled)
{
    if (const CheckServices* services = RowServices(catalogue))
        m_rows.Find(catalogue, entries, *services, enabled);
}

bool QualityContext::AddUserWord(const std::string& word, std::string& reason)
{
    if (m_userWordsPath.empty()) {
        reason = "no folder to keep the list in";
        return false;
    }
    // The file is written first; memory and the dictionaries take the word only once that
    // succeeded.
    if (!catalogue::AddUserWord(m_userWordsPath, word, reason))
        return false;
    m_userWords.insert(word);
    // Null entries are dictionaries that failed to load.
    for (auto& [path, dictionary] : m_dictionaries)
        if (dictionary)
            dictionary->AddUserWord(word);
    m_rows.Forget();
    return true;
}

void QualityContext::ReloadUserWords()
{
    // No path means no user words.
    m_userWords = m_userWordsPath.empty() ? std::set<std::string>() : ReadUserWords(m_userWordsPath);
    m_userWordsRead = true;
    m_rows.Forget();
    for (auto& [path, dictionary] : m_dictionaries)
        if (dictionary)
            dictionary->SetUserWords(m_userWords);
}

std::optional<std::string> QualityContext::TakeMissingDictionary()
{
    std::optional<std::string> code;
    // Swapping leaves the member empty, so each report is handed out once.
    code.swap(m_missingDictionary);
    return code;
}

std::vector<std::string> QualityContext::TakeGlossaryProblems()
{
    std::vector<std::string> problems;
    problems.swap(m_glossaryProblems);
    return problems;
}

} // namespace lingua::editor::catalogue

#include "editor/catalogue/QualityContext.h"

#include <cstdint>
#include <functional>

#include "common/TextCodec.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/catalogue/DictionaryChoice.h"
#include "editor/catalogue/UserWordList.h"

namespace lingua::editor::catalogue {

std::string CatalogueFingerprint(const CTextCatalogue& catalogue)
{
    std::string fingerprint = catalogue.LanguageCode() + "|" + std::to_string(catalogue.Files().size()) + "|" +
                              std::to_string(catalogue.Entries().size()) + "|" +
                              std::to_string(reinterpret_cast<std::uintptr_t>(
                                  catalogue.Entries().empty() ? nullptr : catalogue.Entries().front().get()));
    size_t hash = 0;
    const auto& revisions = catalogue.Revisions();
    const auto language = revisions.find(catalogue.LanguageCode());
    if (language != revisions.end()) {
        for (const auto& [english, text] : language->second)
            hash = hash * 31 + std::hash<std::string>()(english) * 7 + std::hash<std::string>()(text);
        fingerprint += "|" + std::to_string(language->second.size()) + "|" + std::to_string(hash);
    }
    return fingerprint;
}

CheckServices QualityContext::Prepare(const LanguageInfo& language, const QualitySettings& settings,
                                      const CTextCatalogue& catalogue)
{
    CheckServices services;
    services.languageCode = Utf16ToUtf8(language.code);

    if (!m_userWordsRead || settings.userWordsPath != m_userWordsPath) {
        m_userWordsPath = settings.userWordsPath;
        ReloadUserWords();
    }
    m_spelling = nullptr;
    const std::string aff = DictionaryFor(language, settings.dictionaryChoice, settings.dictionaryFolders);
    if (!aff.empty()) {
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
    if (!m_spelling && m_toldNoDictionary.insert(services.languageCode).second)
        m_missingDictionary = services.languageCode;
    services.spelling = m_spelling;

    if (!m_glossariesRead || settings.glossaries != m_glossaryFiles) {
        m_glossaryFiles = settings.glossaries;
        m_glossariesRead = true;
        m_glossary = Glossary();
        for (const GlossaryFile& file : m_glossaryFiles) {
            GlossaryReading reading = ReadGlossaryFile(file.path);
            if (reading.missing && !file.chosen)
                continue; // nothing at the usual place
            if (!reading.error.empty())
                m_glossaryProblems.push_back(file.path + ": " + reading.error);
            for (const std::string& skipped : reading.skipped)
                m_glossaryProblems.push_back(file.path + ": " + skipped + " (skipped)");
            m_glossary.Add(std::move(reading.terms));
        }
    }
    services.glossary = m_glossary.Size() ? &m_glossary : nullptr;

    const std::string fingerprint = CatalogueFingerprint(catalogue);
    if (fingerprint != m_indexedFingerprint) {
        m_consistency = ConsistencyIndex();
        for (const auto& entry : catalogue.Entries())
            m_consistency.Add(entry->english, entry->translation);
        m_indexedFingerprint = fingerprint;
    }
    services.consistency = &m_consistency;
    return services;
}

bool QualityContext::AddUserWord(const std::string& word)
{
    if (m_userWordsPath.empty() || !catalogue::AddUserWord(m_userWordsPath, word))
        return false;
    m_userWords.insert(word);
    for (auto& [path, dictionary] : m_dictionaries)
        if (dictionary)
            dictionary->AddUserWord(word);
    return true;
}

void QualityContext::ReloadUserWords()
{
    m_userWords = m_userWordsPath.empty() ? std::set<std::string>() : ReadUserWords(m_userWordsPath);
    m_userWordsRead = true;
    for (auto& [path, dictionary] : m_dictionaries)
        if (dictionary)
            dictionary->SetUserWords(m_userWords);
}

std::optional<std::string> QualityContext::TakeMissingDictionary()
{
    std::optional<std::string> code;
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

#include "editor/catalogue/CTextCatalogue.h"

#include <algorithm>

#include <tinyxml.h>

#include "common/LanguageFile.h"

namespace lingua::editor::catalogue {

namespace {

// Whether `element` has an EN child holding `text`.
bool HasEnglishText(const TiXmlElement* element, const std::string& text)
{
    for (const TiXmlElement* en = element->FirstChildElement(lingua::kEnglishCode); en;
         en = en->NextSiblingElement(lingua::kEnglishCode))
        if (lingua::ElementText(en) == text)
            return true;
    return false;
}

// The string element of an entry: the first element named by its id whose
// English text is the entry's. Ids need not be unique, and taking the first
// of that name alone would put one sentence's translation into another's
// string. Leaves the document's cursor on it. In the catalogue language EN
// an edit replaces the English text itself; the entry's translation then
// holds what one of the string's EN elements now says (with two EN
// elements, the edit removed the first and appended the new one).
// `idFound` tells whether the id still leads to any element.
TiXmlElement* FindStringElement(const TextEntry& entry, bool editingEnglish, bool& idFound)
{
    CXmlDoc& document = *entry.document;
    document.SetCursor(document.RootElement());
    idFound = document.RootElement() && document.FindElement(entry.stringId, 0);
    if (!idFound)
        return nullptr;
    for (TiXmlNode* node = document.Cursor(); node; node = node->NextSiblingElement(entry.stringId.c_str())) {
        TiXmlElement* element = node->ToElement();
        if (!element)
            continue;
        const std::string english = lingua::ElementText(element->FirstChildElement(lingua::kEnglishCode));
        if (english == entry.english || (editingEnglish && HasEnglishText(element, entry.translation))) {
            document.SetCursor(element);
            return element;
        }
    }
    return nullptr;
}

} // namespace

CTextCatalogue::CTextCatalogue() = default;
CTextCatalogue::~CTextCatalogue() = default;

void CTextCatalogue::AddDocument(std::unique_ptr<CXmlDoc> document)
{
    if (document)
        m_documents.push_back(std::move(document));
}

void CTextCatalogue::LoadLanguage(const std::string& code, const ProgressSink& sink)
{
    StartLanguage(code);
    const size_t count = m_documents.size();
    for (size_t k = 0; k < count; ++k) {
        AppendEntries(*m_documents[k]);
        if (sink)
            sink(static_cast<int>((k + 1) * 100 / count));
    }
}

void CTextCatalogue::StartLanguage(const std::string& code)
{
    m_entries.clear();
    m_languageCode = code.empty() ? std::string(kNoSupportCode) : code;
}

void CTextCatalogue::AddDocumentWithEntries(std::unique_ptr<CXmlDoc> document)
{
    if (!document)
        return;
    m_documents.push_back(std::move(document));
    AppendEntries(*m_documents.back());
}

void CTextCatalogue::AppendEntries(CXmlDoc& document)
{
    lingua::ForEachStringNode(document, [&](TiXmlNode* node) {
        lingua::StringRecord record;
        if (!lingua::ReadStringElement(node, m_languageCode, record))
            return;
        auto entry = std::make_unique<TextEntry>();
        entry->english = std::move(record.english);
        entry->translation = std::move(record.translation);
        entry->stringId = std::move(record.id);
        entry->document = &document;
        m_entries.push_back(std::move(entry));
    });
}

std::vector<TextEntry*> CTextCatalogue::Search(const std::string& text) const
{
    std::vector<TextEntry*> found;
    for (const auto& entry : m_entries) {
        if (entry->translation.find(text) != std::string::npos || entry->english.find(text) != std::string::npos)
            found.push_back(entry.get());
    }
    return found;
}

void CTextCatalogue::ApplyTranslation(const std::string& english, const std::string& newText,
                                      const std::vector<TextEntry*>& candidates)
{
    if (newText.empty())
        return; // an empty translation is never applied or recorded
    for (TextEntry* entry : candidates) {
        if (!entry || entry->english != english || !entry->document)
            continue;
        bool idFound = false;
        TiXmlElement* stringElement = FindStringElement(*entry, m_languageCode == lingua::kEnglishCode, idFound);
        if (!idFound)
            continue; // the id no longer leads to any string
        // A string the lookup cannot tell apart any more is left as it is in
        // memory, but the edit still goes out with the record.
        if (stringElement && stringElement->FirstChildElement(m_languageCode.c_str())) {
            RememberOriginal(english, *entry, stringElement);
            lingua::ReplaceLanguageText(stringElement, m_languageCode, newText);
            entry->translation = newText;
        }
        // Recorded even when the document lacks the language element, so the
        // reviser still writes the text on disk.
        RecordModification(english, newText);
    }
}

void CTextCatalogue::RecordModification(const std::string& english, const std::string& newText)
{
    std::map<std::string, std::string>& texts = m_revisions[m_languageCode];
    m_unsavedRevisions = true;
    m_unreportedRevisions = true;
    texts[english] = newText;
    const std::pair<std::string, std::string> edit(m_languageCode, english);
    m_editOrder.erase(std::remove(m_editOrder.begin(), m_editOrder.end(), edit), m_editOrder.end());
    m_editOrder.push_back(edit);
}

void CTextCatalogue::RememberOriginal(const std::string& english, const TextEntry& entry, TiXmlElement* stringElement)
{
    std::vector<ChangedString>& changed = m_originals[m_languageCode][english];
    for (const ChangedString& known : changed) {
        if (known.stringElement == stringElement)
            return; // the text before the first edit is the one to go back to
    }
    changed.push_back({entry.document, stringElement, entry.stringId,
                       lingua::ElementText(stringElement->FirstChildElement(m_languageCode.c_str()))});
}

std::vector<catalogue::PendingEdit> CTextCatalogue::PendingEdits() const
{
    std::vector<catalogue::PendingEdit> edits;
    for (const auto& [code, texts] : m_revisions) {
        const auto originals = m_originals.find(code);
        for (const auto& [english, newText] : texts) {
            catalogue::PendingEdit edit{code, english, {}, newText};
            if (originals != m_originals.end()) {
                const auto changed = originals->second.find(english);
                if (changed != originals->second.end()) {
                    for (const ChangedString& string : changed->second) {
                        if (std::find(edit.oldTexts.begin(), edit.oldTexts.end(), string.oldText) ==
                            edit.oldTexts.end())
                            edit.oldTexts.push_back(string.oldText);
                    }
                }
            }
            edits.push_back(std::move(edit));
        }
    }
    return edits;
}

bool CTextCatalogue::RevertModification(const std::string& code, const std::string& english)
{
    const auto language = m_revisions.find(code);
    if (language == m_revisions.end() || language->second.erase(english) == 0)
        return false;
    if (language->second.empty())
        m_revisions.erase(language);

    const auto originals = m_originals.find(code);
    if (originals != m_originals.end()) {
        const auto changed = originals->second.find(english);
        if (changed != originals->second.end()) {
            for (const ChangedString& string : changed->second) {
                lingua::ReplaceLanguageText(string.stringElement, code, string.oldText);
                if (code != m_languageCode)
                    continue;
                for (const auto& entry : m_entries) {
                    if (entry->document == string.document && entry->stringId == string.stringId &&
                        entry->english == english)
                        entry->translation = string.oldText;
                }
            }
            originals->second.erase(changed);
        }
    }
    const std::pair<std::string, std::string> edit(code, english);
    m_editOrder.erase(std::remove(m_editOrder.begin(), m_editOrder.end(), edit), m_editOrder.end());

    // The record now differs from anything saved or reported before; with
    // nothing left there is nothing to save or report.
    m_unsavedRevisions = m_unreportedRevisions = !m_revisions.empty();
    return true;
}

bool CTextCatalogue::LastModification(std::string& code, std::string& english) const
{
    if (m_editOrder.empty())
        return false;
    code = m_editOrder.back().first;
    english = m_editOrder.back().second;
    return true;
}

} // namespace lingua::editor::catalogue

#include "editor/catalogue/CTextCatalogue.h"

#include <tinyxml.h>

#include "common/LanguageFile.h"

namespace {

// The string element of an entry: the first element named by its id whose
// English text is the entry's. Ids need not be unique, and taking the first
// of that name alone would put one sentence's translation into another's
// string. Leaves the document's cursor on it. In the catalogue language EN
// an edit replaces the English text itself; the entry's translation then
// holds what the string's EN element now says.
TiXmlElement* FindStringElement(const TextEntry& entry, bool editingEnglish)
{
    CXmlDoc& document = *entry.document;
    document.SetCursor(document.RootElement());
    if (!document.RootElement() || !document.FindElement(entry.stringId, 0))
        return nullptr;
    for (TiXmlNode* node = document.Cursor(); node; node = node->NextSiblingElement(entry.stringId.c_str())) {
        TiXmlElement* element = node->ToElement();
        if (!element)
            continue;
        const std::string english = lingua::ElementText(element->FirstChildElement(lingua::kEnglishCode));
        if (english == entry.english || (editingEnglish && english == entry.translation)) {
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
    m_entries.clear();
    m_languageCode = code.empty() ? std::string(kNoSupportCode) : code;

    const size_t count = m_documents.size();
    for (size_t k = 0; k < count; ++k) {
        CXmlDoc* document = m_documents[k].get();
        lingua::ForEachStringNode(*document, [&](TiXmlNode* node) {
            lingua::StringRecord record;
            if (!lingua::ReadStringElement(node, m_languageCode, record))
                return;
            auto entry = std::make_unique<TextEntry>();
            entry->english = std::move(record.english);
            entry->translation = std::move(record.translation);
            entry->stringId = std::move(record.id);
            entry->document = document;
            m_entries.push_back(std::move(entry));
        });
        if (sink)
            sink(static_cast<int>((k + 1) * 100 / count));
    }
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
        TiXmlElement* stringElement = FindStringElement(*entry, m_languageCode == lingua::kEnglishCode);
        if (!stringElement)
            continue; // the id no longer leads to this string
        if (stringElement->FirstChildElement(m_languageCode.c_str())) {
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
}

/*
 * Loads a UI string table from XML into m_captions once, then answers lookups from it. Load walks
 * the root's child elements as keys and each key's child elements as language codes, keeping only
 * the first occurrence of either. GetString picks the text in the current code and falls back to
 * the EN text. SetLanguage only changes which code GetString tries first, so it may come before or
 * after Load.
 */
#include "editor/localisation/CLanguage.h"

#include <filesystem>

#include <tinyxml.h>

#include "common/CXmlDoc.h"
#include "common/TextCodec.h"
#include "platform/DebugOutput.h"

namespace lingua::editor::localisation {

namespace {

// The element's text content: all text below it, in document order.
void AppendTextContent(const TiXmlNode* node, std::string& out)
{
    // Child elements are walked recursively, so markup inside a language element is flattened to
    // its text; comments and other node kinds add nothing.
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlText* text = child->ToText())
            out += text->ValueStr();
        else if (child->ToElement())
            AppendTextContent(child, out);
    }
}

// A linear search over the pairs: it keeps file order, and the first pair with a code wins.
const std::u16string* TextOf(const std::vector<std::pair<std::u16string, std::u16string>>& texts,
                             const std::u16string& code)
{
    for (const auto& [textCode, text] : texts)
        if (textCode == code)
            return &text;
    return nullptr;
}

} // namespace

CLanguage::CLanguage() = default;

CLanguage::~CLanguage() = default;

bool CLanguage::Load(const std::string& path)
{
    // A second call leaves the loaded table as it is, even when `path` differs.
    if (m_loaded)
        return true;
    CXmlDoc document;
    std::error_code ignored;
    std::string reason;
    if (!std::filesystem::exists(path, ignored))
        reason = "Failed to open file";
    else if (!document.LoadFile(path))
        reason = document.ParseError().empty() ? "Failed to read file" : document.ParseError();
    else if (!document.RootElement())
        reason = "no document element";
    if (!reason.empty()) {
        lingua::platform::DebugOutput("Failed to load(" + path + ") : " + reason);
        return false;
    }
    for (const TiXmlElement* key = document.RootElement()->FirstChildElement(); key; key = key->NextSiblingElement()) {
        // Only the first element of a key counts, as only the first of a code.
        auto [entry, added] = m_captions.try_emplace(lingua::Utf8ToUtf16(key->ValueStr()));
        if (!added)
            continue;
        for (const TiXmlElement* language = key->FirstChildElement(); language;
             language = language->NextSiblingElement()) {
            std::u16string code = lingua::Utf8ToUtf16(language->ValueStr());
            // A repeated language code under the same key is skipped, so the first element of that
            // code wins.
            if (TextOf(entry->second, code))
                continue;
            std::string text;
            AppendTextContent(language, text);
            entry->second.emplace_back(std::move(code), lingua::Utf8ToUtf16(text));
        }
    }
    m_loaded = true;
    return true;
}

void CLanguage::SetLanguage(const std::u16string& code)
{
    m_code = code;
}

std::u16string CLanguage::GetString(const std::u16string& key) const
{
    const auto entry = m_captions.find(key);
    if (entry == m_captions.end())
        return {};
    // An empty text in the UI language counts as missing, so an empty FR element falls back to EN.
    if (const std::u16string* text = TextOf(entry->second, m_code); text && !text->empty())
        return *text;
    const std::u16string* text = TextOf(entry->second, kFallbackCode);
    return text ? *text : std::u16string();
}

} // namespace lingua::editor::localisation

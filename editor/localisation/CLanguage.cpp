#include "editor/localisation/CLanguage.h"

#include <filesystem>

#include <tinyxml.h>

#include "common/CXmlDoc.h"
#include "common/LanguageFile.h"
#include "common/TextCodec.h"
#include "platform/DebugOutput.h"

namespace lingua::editor::localisation {

namespace {

// The element's text content: all text below it, in document order.
void AppendTextContent(const TiXmlNode* node, std::string& out)
{
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlText* text = child->ToText())
            out += text->ValueStr();
        else if (child->ToElement())
            AppendTextContent(child, out);
    }
}

std::string TextContent(const TiXmlElement* element)
{
    std::string text;
    if (element)
        AppendTextContent(element, text);
    return text;
}

} // namespace

CLanguage::CLanguage() : m_document(std::make_unique<CXmlDoc>()) {}

CLanguage::~CLanguage() = default;

bool CLanguage::Load(const std::string& path)
{
    if (m_loaded)
        return true;
    if (!m_document)
        return false;
    std::error_code ignored;
    std::string reason;
    if (!std::filesystem::exists(path, ignored))
        reason = "Failed to open file";
    else if (!m_document->LoadFile(path))
        reason = m_document->ParseError().empty() ? "Failed to read file" : m_document->ParseError();
    else if (!m_document->RootElement())
        reason = "no document element";
    if (!reason.empty()) {
        lingua::platform::DebugOutput("Failed to load(" + path + ") : " + reason);
        m_document->Document().Clear();
        return false;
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
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_loaded)
        return {};
    const TiXmlElement* root = m_document->RootElement();
    const TiXmlElement* keyElement = root->FirstChildElement(lingua::Utf16ToUtf8(key));
    if (!keyElement)
        return {};
    const std::string text = TextContent(keyElement->FirstChildElement(lingua::Utf16ToUtf8(m_code)));
    if (!text.empty())
        return lingua::Utf8ToUtf16(text);
    return lingua::Utf8ToUtf16(TextContent(keyElement->FirstChildElement(lingua::kEnglishCode)));
}

} // namespace lingua::editor::localisation

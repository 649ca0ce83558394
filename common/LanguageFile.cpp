/*
 * Applies the language-file format to a TinyXML tree: readers pass each node from
 * ForEachStringNode to ReadStringElement, and writers call ReplaceLanguageText on a string
 * element.
 */
#include "common/LanguageFile.h"

#include "common/CXmlDoc.h"

namespace lingua {

bool IsLanguageFileName(std::string_view fileName)
{
    // The plain name "xml" also qualifies, while "strings.XML" does not.
    return fileName.size() >= 3 && fileName.substr(fileName.size() - 3) == "xml";
}

std::string ElementText(const TiXmlNode* element)
{
    if (!element)
        return {};
    const TiXmlNode* first = element->FirstChild();
    // A comment or element as first child gives empty text, even when text follows it.
    return first && first->ToText() ? first->ValueStr() : std::string();
}

bool ReadStringElement(const TiXmlNode* stringNode, const std::string& languageCode, StringRecord& out)
{
    // The id is the element's own tag name.
    out.id = stringNode->ValueStr();
    out.english = ElementText(stringNode->FirstChildElement(kEnglishCode));
    out.translation = ElementText(stringNode->FirstChildElement(languageCode.c_str()));
    return !out.id.empty() && !out.english.empty();
}

void ForEachStringNode(const CXmlDoc& doc, const std::function<void(TiXmlNode*)>& visit)
{
    TiXmlElement* root = doc.RootElement();
    if (!root)
        return;
    TiXmlNode* first = root->FirstChild();
    if (!first)
        return;
    // The first child is visited whatever its kind; only later siblings must be elements.
    visit(first);
    for (TiXmlElement* node = first->NextSiblingElement(); node; node = node->NextSiblingElement())
        visit(node);
}

TiXmlElement* ReplaceLanguageText(TiXmlElement* stringElement, const std::string& code, const std::string& text)
{
    if (TiXmlElement* old = stringElement->FirstChildElement(code.c_str()))
        stringElement->RemoveChild(old);
    auto* replacement = new TiXmlElement(code);
    replacement->LinkEndChild(new TiXmlText(text));
    // Appended last, so replacing DE in EN, DE, FR gives the order EN, FR, DE.
    stringElement->LinkEndChild(replacement);
    return replacement;
}

} // namespace lingua

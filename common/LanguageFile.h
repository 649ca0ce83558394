#pragma once
// The rules of the language-file format: which files are language files, how
// one string element is read and how the text of one language is replaced.

#include <functional>
#include <string>
#include <string_view>

class TiXmlElement;
class TiXmlNode;
namespace lingua {
class CXmlDoc;
}

namespace lingua {

constexpr const char* kEnglishCode = "EN";
// In a revision document, the element that carries a new English text;
// "EN" itself holds the key the string is found by.
constexpr const char* kNewEnglishElement = "EN2";

// Names ending in "xml" (lower case, no dot required) are language files.
bool IsLanguageFileName(std::string_view fileName);

// The text of an element: its first child when that is text, else empty.
std::string ElementText(const TiXmlNode* element);

struct StringRecord {
    std::string id;
    std::string english;
    std::string translation;
};

// Reads string element S for language code; false when it yields no entry
// (no id or no English text). A non-element node yields nothing.
bool ReadStringElement(const TiXmlNode* stringNode, const std::string& languageCode, StringRecord& out);

// Visits the nodes of the reading walk in order: the root's first child node
// and then every following element sibling. Steps sibling to sibling, so a
// file of n strings costs n steps.
void ForEachStringNode(const CXmlDoc& doc, const std::function<void(TiXmlNode*)>& visit);

// Replaces the text of language `code` in string element S: the first child
// element of that name is removed and a new one with a single text node is
// appended as the last child. Returns the new element.
TiXmlElement* ReplaceLanguageText(TiXmlElement* stringElement, const std::string& code, const std::string& text);

} // namespace lingua

#include "common/LanguageFileRecords.h"

#include <algorithm>
#include <limits>

#include <tinyxml.h>

#include "common/CXmlDoc.h"
#include "common/FileReading.h"
#include "common/LanguageFile.h"

namespace lingua {

namespace {

// The text node an element's text is read from (its first child, when that
// is text), or null for the empty text.
const TiXmlText* TextNode(const TiXmlElement& element)
{
    const TiXmlNode* first = element.FirstChild();
    return first ? first->ToText() : nullptr;
}

} // namespace

LanguageFileRecords::LanguageFileRecords() = default;
LanguageFileRecords::~LanguageFileRecords() = default;

void LanguageFileRecords::Clear()
{
    m_texts.clear();
    m_replaced.clear();
    m_names.clear();
    m_nameIndex.clear();
    m_elements.clear();
    m_strings.clear();
    m_parseError.clear();
    m_hasByteOrderMark = false;
}

bool LanguageFileRecords::ReadFile(const std::string& path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kNoFileSizeLimit)) {
        Clear();
        m_parseError = "cannot be read";
        return false;
    }
    return ReadBytes(std::move(bytes));
}

bool LanguageFileRecords::ReadBytes(std::string bytes)
{
    CXmlDoc document;
    if (!document.ParseFileBytes(std::move(bytes))) {
        Clear();
        m_parseError = document.ParseError();
        return false;
    }
    return ReadDocument(document);
}

bool LanguageFileRecords::ReadDocument(const CXmlDoc& document)
{
    Clear();
    const TiXmlElement* root = document.RootElement();
    if (!root) {
        m_parseError = "no root element";
        return false;
    }
    m_hasByteOrderMark = document.HasByteOrderMark();
    // Sized first, so that the texts are copied once into storage that
    // never grows again.
    std::size_t textBytes = 0;
    std::size_t strings = 0;
    std::size_t elements = 0;
    std::size_t longest = 0;
    for (const TiXmlElement* string = root->FirstChildElement(); string; string = string->NextSiblingElement()) {
        ++strings;
        textBytes += string->ValueStr().size();
        longest = std::max(longest, string->ValueStr().size());
        for (const TiXmlElement* child = string->FirstChildElement(); child; child = child->NextSiblingElement()) {
            ++elements;
            if (const TiXmlText* text = TextNode(*child)) {
                textBytes += text->ValueStr().size();
                longest = std::max(longest, text->ValueStr().size());
            }
        }
    }
    if (longest > std::numeric_limits<std::uint32_t>::max()) {
        m_parseError = "a text longer than 4 GB";
        return false;
    }
    m_texts.reserve(textBytes);
    m_strings.reserve(strings);
    m_elements.reserve(elements);

    for (const TiXmlElement* string = root->FirstChildElement(); string; string = string->NextSiblingElement()) {
        String record{};
        record.idOffset = m_texts.size();
        record.idLength = static_cast<std::uint32_t>(string->ValueStr().size());
        record.line = static_cast<std::uint32_t>(std::max(string->Row(), 0));
        record.firstElement = m_elements.size();
        m_texts += string->ValueStr();
        for (const TiXmlElement* child = string->FirstChildElement(); child; child = child->NextSiblingElement()) {
            Element element{AddName(child->ValueStr()), 0, m_texts.size()};
            if (const TiXmlText* text = TextNode(*child)) {
                element.length = static_cast<std::uint32_t>(text->ValueStr().size());
                m_texts += text->ValueStr();
            }
            m_elements.push_back(element);
        }
        record.elementCount = m_elements.size() - record.firstElement;
        m_strings.push_back(record);
    }
    return true;
}

std::uint32_t LanguageFileRecords::NameIndex(std::string_view name) const
{
    const auto found = m_nameIndex.find(name);
    return found == m_nameIndex.end() ? kNoName : found->second;
}

std::uint32_t LanguageFileRecords::AddName(std::string_view name)
{
    const std::uint32_t known = NameIndex(name);
    if (known != kNoName)
        return known;
    m_names.emplace_back(name);
    const auto index = static_cast<std::uint32_t>(m_names.size() - 1);
    m_nameIndex.emplace(m_names.back(), index);
    return index;
}

std::string_view LanguageFileRecords::TextOf(const Element& element) const
{
    if (element.offset & kReplaced)
        return m_replaced[element.offset & ~kReplaced];
    return std::string_view(m_texts).substr(element.offset, element.length);
}

const LanguageFileRecords::Element* LanguageFileRecords::FirstElement(std::size_t string, std::uint32_t name) const
{
    if (name == kNoName)
        return nullptr;
    const String& record = m_strings[string];
    const Element* begin = m_elements.data() + record.firstElement;
    const Element* end = begin + record.elementCount;
    const Element* found = std::find_if(begin, end, [name](const Element& e) { return e.name == name; });
    return found == end ? nullptr : found;
}

std::string_view LanguageFileRecords::Id(std::size_t string) const
{
    const String& record = m_strings[string];
    return std::string_view(m_texts).substr(record.idOffset, record.idLength);
}

std::string_view LanguageFileRecords::Text(std::size_t string, std::string_view code) const
{
    const Element* element = FirstElement(string, NameIndex(code));
    return element ? TextOf(*element) : std::string_view();
}

std::string_view LanguageFileRecords::English(std::size_t string) const
{
    return Text(string, kEnglishCode);
}

bool LanguageFileRecords::HasLanguage(std::size_t string, std::string_view code) const
{
    return FirstElement(string, NameIndex(code)) != nullptr;
}

bool LanguageFileRecords::HasEnglishText(std::size_t string, std::string_view text) const
{
    const std::uint32_t english = NameIndex(kEnglishCode);
    const String& record = m_strings[string];
    for (std::uint64_t k = 0; k < record.elementCount; ++k) {
        const Element& element = m_elements[record.firstElement + k];
        if (element.name == english && TextOf(element) == text)
            return true;
    }
    return false;
}

std::vector<LanguageText> LanguageFileRecords::Texts(std::size_t string) const
{
    std::vector<LanguageText> texts;
    const String& record = m_strings[string];
    for (std::uint64_t k = 0; k < record.elementCount; ++k) {
        const Element& element = m_elements[record.firstElement + k];
        texts.push_back({m_names[element.name], TextOf(element)});
    }
    return texts;
}

void LanguageFileRecords::ReplaceText(std::size_t string, std::string_view code, std::string_view text)
{
    m_replaced.emplace_back(text);
    const Element replacement{AddName(code), static_cast<std::uint32_t>(text.size()),
                              kReplaced | (m_replaced.size() - 1)};
    String& record = m_strings[string];
    Element* begin = m_elements.data() + record.firstElement;
    Element* end = begin + record.elementCount;
    Element* old = std::find_if(begin, end, [&](const Element& e) { return e.name == replacement.name; });
    if (old != end) {
        // Removing one and appending one keeps the count: the rest move up.
        std::rotate(old, old + 1, end);
        *(end - 1) = replacement;
        return;
    }
    // A string without the element grows by one: its elements move to the end.
    std::vector<Element> moved(begin, end);
    moved.push_back(replacement);
    record.firstElement = m_elements.size();
    record.elementCount = moved.size();
    m_elements.insert(m_elements.end(), moved.begin(), moved.end());
}

} // namespace lingua

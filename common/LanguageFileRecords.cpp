/*
 * Builds flat string records from a TinyXML tree and answers lookups on them. ReadFile and
 * ReadBytes parse into a temporary tree, ReadDocument takes an existing one, and all three reach
 * TakeTree. TakeTree copies every id and text end to end into m_texts and describes them by
 * offsets in String and Element records. Language codes are interned once into m_names, so each
 * element carries a 32-bit index and lookups compare integers. ReplaceText never edits m_texts: it
 * stores the new text in m_replaced and marks the element's offset with the kReplaced bit, which
 * TextOf checks on every read.
 */
#include "common/LanguageFileRecords.h"

#include <algorithm>
#include <limits>

#include <tinyxml.h>

#include "common/CXmlDoc.h"
#include "common/FileReading.h"
#include "common/LanguageFile.h"
#include "common/TreeArena.h"

namespace lingua {

namespace {

// The text node an element's text is read from (its first child, when that
// is text), or null for the empty text.
const TiXmlText* TextNode(const TiXmlElement& element)
{
    // When the first child is not text, for example a comment before the text, the element reads
    // as empty even if text follows.
    const TiXmlNode* first = element.FirstChild();
    return first ? first->ToText() : nullptr;
}

} // namespace

LanguageFileRecords::LanguageFileRecords() = default;
LanguageFileRecords::~LanguageFileRecords() = default;

// Every failing read ends here, so no part of a refused file stays behind.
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
    if (!ReadWholeFile(path, bytes, kMaxLanguageFileBytes)) {
        Clear();
        m_parseError = "cannot be read";
        return false;
    }
    return ReadBytes(std::move(bytes));
}

bool LanguageFileRecords::ReadBytes(std::string bytes)
{
    // Taken before the move below, which leaves `bytes` in an unspecified state.
    const std::size_t fileSize = bytes.size();
    // The tree is read once and goes whole: its memory comes from an arena.
    TreeArena arena;
    // Declared after the arena, so it is destroyed first, while the arena's memory still exists.
    CXmlDoc document;
    std::vector<int> lines;
    // TakeTree reads lines[i] as the row of the i-th element child of the root, so it needs an
    // entry for each of them.
    if (!document.ParseFileBytes(std::move(bytes), &arena, &lines)) {
        Clear();
        m_parseError = document.ParseError();
        return false;
    }
    return TakeTree(document, fileSize, &lines);
}

bool LanguageFileRecords::ReadDocument(const CXmlDoc& document)
{
    // With a file size of 0 nothing is reserved ahead, and rows come from each element's Row().
    return TakeTree(document, 0, nullptr);
}

bool LanguageFileRecords::TakeTree(const CXmlDoc& document, std::size_t fileSize, const std::vector<int>* lines)
{
    // Cleared first, so a document without a root leaves empty records.
    Clear();
    const TiXmlElement* root = document.RootElement();
    if (!root) {
        m_parseError = "no root element";
        return false;
    }
    m_hasByteOrderMark = document.HasByteOrderMark();
    // The texts of a file are fewer bytes than the file (references only
    // shrink, tags and blanks go), so they are copied once, in one walk.
    m_texts.reserve(fileSize);
    std::size_t longest = 0;

    // Strings mostly name their languages in the same order: the names of
    // the last string are tried first, before the name table.
    std::vector<std::uint32_t> lastNames;
    std::vector<std::uint32_t> names;
    // Only element children of the root become strings; other node kinds between them are passed
    // over.
    for (const TiXmlElement* string = root->FirstChildElement(); string; string = string->NextSiblingElement()) {
        String record{};
        record.idOffset = m_texts.size();
        record.idLength = static_cast<std::uint32_t>(string->ValueStr().size());
        longest = std::max(longest, string->ValueStr().size());
        // Rows are numbered from 1; a negative row is stored as 0.
        const int line = lines ? (*lines)[m_strings.size()] : string->Row();
        record.line = static_cast<std::uint32_t>(std::max(line, 0));
        // Set before the children are appended, so the count below is the difference in size.
        record.firstElement = m_elements.size();
        m_texts += string->ValueStr();
        names.clear();
        for (const TiXmlElement* child = string->FirstChildElement(); child; child = child->NextSiblingElement()) {
            const std::string& name = child->ValueStr();
            const std::size_t k = names.size();
            // If the last string was EN, DE, FR (indices 0, 1, 2) and this one is EN, DE, IT,
            // positions 0 and 1 reuse 0 and 1 without hashing. Position 2 compares "FR" with "IT",
            // fails, and AddName finds or adds IT.
            names.push_back(k < lastNames.size() && m_names[lastNames[k]] == name ? lastNames[k] : AddName(name));
            // An element without text keeps length 0 at the current end of m_texts, so TextOf
            // gives an empty view.
            Element element{names.back(), 0, m_texts.size()};
            if (const TiXmlText* text = TextNode(*child)) {
                element.length = static_cast<std::uint32_t>(text->ValueStr().size());
                longest = std::max(longest, text->ValueStr().size());
                m_texts += text->ValueStr();
            }
            m_elements.push_back(element);
        }
        record.elementCount = m_elements.size() - record.firstElement;
        m_strings.push_back(record);
        // This string's names become the guess for the next one; `names` is cleared at the start
        // of the next string.
        std::swap(lastNames, names);
    }
    // Lengths are stored as 32 bits, so one check after the walk covers every id and text cast
    // above.
    if (longest > std::numeric_limits<std::uint32_t>::max()) {
        Clear();
        m_parseError = "a text longer than 4 GB";
        return false;
    }
    // No view into the records exists yet: the spare room can still go.
    m_texts.shrink_to_fit();
    m_strings.shrink_to_fit();
    m_elements.shrink_to_fit();
    return true;
}

std::uint32_t LanguageFileRecords::NameIndex(std::string_view name) const
{
    const auto found = m_nameIndex.find(name);
    return found == m_nameIndex.end() ? kNoName : found->second;
}

std::uint32_t LanguageFileRecords::AddName(std::string_view name)
{
    // Looked up first, so a name repeated in any string gets the same index.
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
    // The third replacement has offset kReplaced | 2; masking off the bit gives index 2.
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
    // A linear search within the string's own range: the first element with that name in document
    // order.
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
    // When no element anywhere is named EN, english is kNoName, no element matches and the answer
    // is false.
    const std::uint32_t english = NameIndex(kEnglishCode);
    const String& record = m_strings[string];
    // Every EN element is compared, unlike Text, which reads only the first.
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
        // The views point into the records, not into the returned vector.
        texts.push_back({m_names[element.name], TextOf(element)});
    }
    return texts;
}

std::string_view LanguageFileRecords::ReplaceText(std::size_t string, std::string_view code, std::string_view text)
{
    // A deque, so the earlier replaced texts keep their places and their views.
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
        return m_replaced.back();
    }
    // A string without the element grows by one: its elements move to the end.
    std::vector<Element> moved(begin, end);
    moved.push_back(replacement);
    record.firstElement = m_elements.size();
    record.elementCount = moved.size();
    m_elements.insert(m_elements.end(), moved.begin(), moved.end());
    return m_replaced.back();
}

} // namespace lingua

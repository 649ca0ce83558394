#pragma once
// A language file as plain values: one string record per element child of
// the root, in document order, holding every child element of the string as
// (language code, text), read as the language-file rules read them. The parse
// tree lives only while the file is read, so an installation costs about the
// bytes of its texts, not the tree of every file.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/TextBuffer.h"

namespace lingua {

class CXmlDoc;

// One child element of a string: its element name and its text.
struct LanguageText {
    std::string_view code;
    std::string_view text;
};

class LanguageFileRecords {
public:
    LanguageFileRecords();
    ~LanguageFileRecords();
    LanguageFileRecords(const LanguageFileRecords&) = delete;
    LanguageFileRecords& operator=(const LanguageFileRecords&) = delete;

    // Reads a language file: the bytes as CXmlDoc::ParseFileBytes parses
    // them. False when they do not parse or have no root element; the
    // records are then empty and ParseError says why.
    bool ReadBytes(std::string bytes);
    bool ReadFile(const std::string& path);
    // The records of a parsed document; false when it has no root element.
    bool ReadDocument(const CXmlDoc& document);
    std::string ParseError() const { return m_parseError; }
    // Whether the file began with the UTF-8 byte-order mark.
    bool HasByteOrderMark() const { return m_hasByteOrderMark; }

    std::size_t StringCount() const { return m_strings.size(); }
    // The element name of string `string` (an index below StringCount()).
    std::string_view Id(std::size_t string) const;
    // The line of the file its element starts on, counted from 1.
    int Line(std::size_t string) const { return static_cast<int>(m_strings[string].line); }
    // The text of the first child element named `code`; empty when none.
    std::string_view Text(std::size_t string, std::string_view code) const;
    std::string_view English(std::size_t string) const;
    // Whether the string has a child element named `code`.
    bool HasLanguage(std::size_t string, std::string_view code) const;
    // Whether any of its EN elements holds `text`.
    bool HasEnglishText(std::size_t string, std::string_view text) const;
    // Every child element of the string, in document order.
    std::vector<LanguageText> Texts(std::size_t string) const;

    // The one rule texts change by: the first child element named `code` is
    // removed and a new one holding `text` is appended as the last. Returns
    // the new element's text.
    std::string_view ReplaceText(std::size_t string, std::string_view code, std::string_view text);

    // Views returned above stay valid as long as these records live: texts
    // read from the file never move and replaced ones are added beside them.

private:
    // LinguaDesk's own reader fills the records straight from the bytes.
    friend class LanguageFileReader;
    friend bool ReadLanguageFile(std::string_view bytes, LanguageFileRecords& records);

    struct Element {
        std::uint32_t name;   // index into m_names
        std::uint32_t length; // of the text
        std::uint64_t offset; // into m_texts, or kReplaced | index into m_replaced
    };
    struct String {
        std::uint64_t idOffset;
        std::uint32_t idLength;
        std::uint32_t line;
        std::uint64_t firstElement; // into m_elements
        std::uint64_t elementCount;
    };
    static constexpr std::uint64_t kReplaced = std::uint64_t{1} << 63;
    static constexpr std::uint32_t kNoName = ~std::uint32_t{0};

    void Clear();
    // Takes the records out of a parsed tree; `fileSize` (or 0) bounds the
    // bytes of its texts; `lines` (or the tree's rows) gives each string's line.
    bool TakeTree(const CXmlDoc& document, std::size_t fileSize, const std::vector<int>* lines);
    std::uint32_t NameIndex(std::string_view name) const;
    std::uint32_t AddName(std::string_view name);
    std::string_view TextOf(const Element& element) const;
    const Element* FirstElement(std::size_t string, std::uint32_t name) const;

    TextBuffer m_texts; // every id and text read, end to end
    std::deque<std::string> m_replaced;
    std::deque<std::string> m_names;                                 // a deque: growing it moves no name
    std::unordered_map<std::string_view, std::uint32_t> m_nameIndex; // views into m_names' own strings
    std::vector<Element> m_elements;
    std::vector<String> m_strings;
    std::string m_parseError;
    bool m_hasByteOrderMark = false;
};

} // namespace lingua

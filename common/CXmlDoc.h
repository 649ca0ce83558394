#pragma once
// An XML document with a cursor: the one way both programs read language
// files and build their own XML texts.

#include <string>
#include <vector>

#include <tinyxml.h>

#include "common/FileEncoding.h"

namespace lingua {

class TreeArena;

class CXmlDoc {
public:
    CXmlDoc();
    ~CXmlDoc();
    CXmlDoc(const CXmlDoc&) = delete;
    CXmlDoc& operator=(const CXmlDoc&) = delete;

    // Reads the file as raw bytes and parses it; the cursor stays as it was.
    bool LoadFile(const std::string& path);
    // The second half of LoadFile, so that callers can read files one at a
    // time (ReadWholeFile) and parse them on several threads. With an arena,
    // the tree's memory comes from it: the document is then for reading, and
    // must be destroyed before the arena, on the same thread. With
    // `stringRows`, it gets the Row() of every element child of the root, in
    // order, while the other nodes' rows may be left uncounted (1).
    bool ParseFileBytes(std::string bytes, TreeArena* arena = nullptr, std::vector<int>* stringRows = nullptr);
    // Parses a UTF-8 text; the cursor stays as it was.
    bool Parse(const std::string& text);
    // Why the last parse failed: the parser's reason with row and column, or
    // why the text was refused unparsed; empty after a success.
    std::string ParseError() const;

    TiXmlElement* RootElement() const;
    bool FindElement(const std::string& name, int index);
    void OutOfElement(const std::string& name);
    bool GetChildText(const std::string& name, std::string& text) const;
    std::string GetTagName() const;
    void AddElement(const std::string& name);
    bool AddTextElement(const std::string& name, const std::string& text);
    // The whole document, four spaces per level, LF line breaks.
    const std::string& ToString();
    int CountChildren() const;
    bool GetChildAt(int k, std::string& name, std::string& text) const;

    TiXmlNode* Cursor() const { return m_cursor; }
    void SetCursor(TiXmlNode* node) { m_cursor = node; }
    TiXmlDocument& Document() { return m_document; }
    const TiXmlDocument& Document() const { return m_document; }
    // Whether the loaded file began with the UTF-8 byte-order mark.
    bool HasByteOrderMark() const { return m_hasByteOrderMark; }
    // What writing the loaded file back from the tree would lose, or null.
    const char* RewriteLoss() const { return m_rewriteLoss; }
    // The character set the loaded file declares, when it is not UTF-8: its
    // texts are bytes of that set, and so must be every text written into it.
    const std::string& DeclaredEncoding() const { return m_encoding.name; }
    // Whether the texts were read as UTF-8; a document built in memory
    // prints a declaration that makes it so.
    bool ReadsUtf8() const { return m_encoding.declared && m_encoding.name.empty(); }

private:
    // A tree held by an arena goes with the arena, not node by node.
    class Tree : public TiXmlDocument {
    public:
        void Forget() { firstChild = lastChild = nullptr; }
    };
    void ClearTree();
    void ParseTree(const std::string& bytes, TreeArena* arena, bool countRows);

    Tree m_document;
    bool m_treeInArena = false;
    TiXmlNode* m_cursor = nullptr;
    TiXmlDeclaration* m_declaration = nullptr;
    std::string m_printed; // what the last ToString printed
    bool m_hasByteOrderMark = false;
    const char* m_refusal = nullptr; // why the text was not parsed at all
    const char* m_rewriteLoss = nullptr;
    FileEncoding m_encoding;
};

} // namespace lingua

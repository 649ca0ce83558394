/*
 * Wraps a TinyXML document for language files. Loading reads a file under a size limit, turns its
 * line ends into LF the way TinyXML's own loader does, refuses badly shaped XML before parsing,
 * and parses with nodes served from a TreeArena when one is given. Parsing can also report the row
 * of each top-level string element: a cheap scan is used when it agrees with the parsed tree, and
 * the parser's row counting otherwise. The cursor m_cursor walks the tree for reads and marks
 * where additions go. Every load or parse resets the cursor, so nodes of an earlier tree are never
 * reached through it.
 */
#include "common/CXmlDoc.h"

#include <cstring>

#include "common/FileReading.h"
#include "common/LanguageFile.h"
#include "common/StringRows.h"
#include "common/TreeArena.h"
#include "common/XmlPrinting.h"
#include "common/XmlShape.h"

namespace lingua {

namespace {

const std::string& NodeName(const TiXmlNode* node)
{
    return node->ValueStr();
}

// True only when the root's child elements match the scanned starts one for one, in order and by
// name, with none left over on either side. A missing root gives false, even when the scan found
// nothing.
bool StartsAreTheStrings(const TiXmlElement* root, const std::vector<ElementStart>& starts)
{
    std::size_t k = 0;
    for (const TiXmlElement* string = root ? root->FirstChildElement() : nullptr; string;
         string = string->NextSiblingElement(), ++k) {
        if (k >= starts.size() || starts[k].name != string->ValueStr())
            return false;
    }
    return root && k == starts.size();
}

// Rows the parser recorded for each child element of the root, in document order. Empty when there
// is no root.
std::vector<int> ParsedStringRows(const TiXmlElement* root)
{
    std::vector<int> rows;
    for (const TiXmlElement* string = root ? root->FirstChildElement() : nullptr; string;
         string = string->NextSiblingElement())
        rows.push_back(string->Row());
    return rows;
}

} // namespace

CXmlDoc::CXmlDoc() = default;

// A tree parsed into an arena is released with Forget rather than cleared like a tree on the heap.
CXmlDoc::~CXmlDoc()
{
    if (m_treeInArena)
        m_document.Forget();
}

// Makes the same choice as the destructor. The flag then resets, since the next tree is on the
// heap unless ParseTree sets it again.
void CXmlDoc::ClearTree()
{
    if (m_treeInArena)
        m_document.Forget();
    else
        m_document.Clear();
    m_treeInArena = false;
}

bool CXmlDoc::LoadFile(const std::string& path)
{
    std::string bytes;
    return ReadWholeFile(path, bytes, kMaxLanguageFileBytes) && ParseFileBytes(std::move(bytes));
}

// With countRows false, the tab size is 0 during the parse and restored afterwards, which turns
// off TinyXML's row and column tracking. The Serving scope ties the arena to this parse alone.
void CXmlDoc::ParseTree(const std::string& bytes, TreeArena* arena, bool countRows)
{
    ClearTree();
    m_treeInArena = arena && arena->Serves();
    const int tabSize = m_document.TabSize();
    if (!countRows)
        m_document.SetTabSize(0);
    {
        const TreeArena::Serving serving(arena);
        m_document.Parse(bytes.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    }
    m_document.SetTabSize(tabSize);
}

bool CXmlDoc::ParseFileBytes(std::string bytes, TreeArena* arena, std::vector<int>* stringRows)
{
    // The byte order mark and the rewrite loss are judged on the bytes as read, before line ends
    // change.
    m_hasByteOrderMark = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    m_rewriteLoss = lingua::XmlRewriteLoss(bytes.data(), bytes.size());
    // Cleared first, so a failed load reports no encoding left over from the previous file.
    m_encoding = {};
    // Loading replaces the tree, so references into the old one must go.
    ClearTree();
    m_cursor = nullptr;
    m_declaration = nullptr;
    // TinyXML's own file loader turns CR LF and lone CR into LF up to the
    // first zero byte before parsing; the same here keeps texts identical.
    // Most files have neither: the bytes before the first one stay as they are.
    const void* zero = std::memchr(bytes.data(), '\0', bytes.size());
    const size_t end = zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes.data()) : bytes.size();
    const void* cr = std::memchr(bytes.data(), '\r', end);
    size_t write = cr ? static_cast<size_t>(static_cast<const char*>(cr) - bytes.data()) : end;
    for (size_t read = write; read < end; ++read) {
        if (bytes[read] == '\r') {
            bytes[write++] = '\n';
            if (read + 1 < end && bytes[read + 1] == '\n')
                ++read;
        } else {
            bytes[write++] = bytes[read];
        }
    }
    bytes.resize(write);
    // Checked on the normalised bytes. The refusal is kept so that ParseError can report it.
    m_refusal = lingua::XmlShapeProblem(bytes.data(), bytes.size());
    if (m_refusal)
        return false;
    // The parser's row counting steps over every character; the rows of the
    // strings alone come cheaper from a scan, when it follows the text.
    std::vector<ElementStart> starts;
    // The scan is tried only when the caller wants rows. Row counting is switched off only if the
    // scan succeeded.
    const bool scanned = stringRows && FindStringStarts(bytes, starts);
    ParseTree(bytes, arena, !scanned);
    if (scanned && (m_document.Error() || !StartsAreTheStrings(RootElement(), starts))) {
        // The place of an error, or strings the scan saw otherwise: the
        // parser counts after all.
        ParseTree(bytes, arena, true);
        starts.clear();
    }
    if (m_document.Error())
        return false;
    // Rows come from the scan when starts survived, and from the parser when the scan was skipped,
    // failed or was thrown away.
    if (stringRows)
        *stringRows = starts.empty() ? ParsedStringRows(RootElement()) : RowsOf(bytes, starts);
    m_encoding = ParsedFileEncoding(m_document, m_hasByteOrderMark);
    // The character-reference check runs only when the rewrite check found nothing, so the first
    // reason found is the one kept.
    if (!m_rewriteLoss)
        m_rewriteLoss = CharacterReferenceLoss(bytes.data(), bytes.size(), m_encoding);
    return true;
}

// Unlike ParseFileBytes, this leaves line ends as they are, uses no arena and does not touch the
// byte order mark or rewrite-loss state.
bool CXmlDoc::Parse(const std::string& text)
{
    m_encoding = {};
    ClearTree();
    m_cursor = nullptr;
    m_declaration = nullptr;
    m_refusal = lingua::XmlShapeProblem(text.data(), text.size());
    if (m_refusal)
        return false;
    m_document.Parse(text.c_str());
    return !m_document.Error();
}

// A shape refusal wins over a parser error. A parser error with a known row reads like "bad tag
// (row 3, column 14)". With no error the result is empty.
std::string CXmlDoc::ParseError() const
{
    if (m_refusal)
        return m_refusal;
    if (!m_document.Error())
        return {};
    std::string reason = m_document.ErrorDesc() ? m_document.ErrorDesc() : "unknown error";
    if (m_document.ErrorRow() > 0)
        reason += " (row " + std::to_string(m_document.ErrorRow()) + ", column " +
                  std::to_string(m_document.ErrorCol()) + ")";
    return reason;
}

TiXmlElement* CXmlDoc::RootElement() const
{
    return const_cast<Tree&>(m_document).RootElement();
}

// With no cursor, the cursor moves to the root whatever the name. A search that then fails still
// leaves it on the root. Otherwise it descends into the first child named name and skips index
// matching siblings, so ("S", 2) lands on the third <S>. An empty name takes the first child node
// of any kind.
bool CXmlDoc::FindElement(const std::string& name, int index)
{
    TiXmlNode* node = nullptr;
    if (!m_cursor) {
        m_cursor = RootElement();
        if (!m_cursor)
            return false;
        node = m_cursor;
    } else {
        node = name.empty() ? m_cursor->FirstChild() : m_cursor->FirstChild(name.c_str());
    }
    for (int i = 0; i < index; ++i) {
        if (!node)
            return false;
        node = name.empty() ? node->NextSiblingElement() : node->NextSiblingElement(name.c_str());
    }
    if (!node)
        return false;
    m_cursor = node;
    return true;
}

// Climbs until it steps out of an element called name. An empty name climbs exactly one level. A
// name not among the ancestors climbs until the cursor becomes null, so the next FindElement
// starts again at the root.
void CXmlDoc::OutOfElement(const std::string& name)
{
    while (m_cursor) {
        if (NodeName(m_cursor) == name) {
            m_cursor = m_cursor->Parent();
            if (!m_cursor)
                m_cursor = RootElement();
            return;
        }
        m_cursor = m_cursor->Parent();
        if (name.empty())
            return;
    }
}

// On false, text is left untouched.
bool CXmlDoc::GetChildText(const std::string& name, std::string& text) const
{
    if (!m_cursor)
        return false;
    const TiXmlElement* child = m_cursor->FirstChildElement(name.c_str());
    if (!child)
        return false;
    text = lingua::ElementText(child);
    return true;
}

std::string CXmlDoc::GetTagName() const
{
    return m_cursor ? NodeName(m_cursor) : std::string();
}

// The first call after a load or parse adds a declaration and puts both it and the new element at
// the document's top level. Later calls append under the cursor, else the root, else the document.
// The new element becomes the cursor, so repeated calls build downwards.
void CXmlDoc::AddElement(const std::string& name)
{
    auto* element = new TiXmlElement(name);
    if (!m_declaration) {
        m_declaration = new TiXmlDeclaration("1.0", "", "");
        m_document.LinkEndChild(m_declaration);
        m_document.LinkEndChild(element);
    } else {
        TiXmlNode* parent = m_cursor ? m_cursor : static_cast<TiXmlNode*>(RootElement());
        if (!parent)
            parent = &m_document;
        parent->LinkEndChild(element);
    }
    m_cursor = element;
}

// The cursor does not move, so repeated calls add siblings. The result is always true.
bool CXmlDoc::AddTextElement(const std::string& name, const std::string& text)
{
    auto* element = new TiXmlElement(name);
    element->LinkEndChild(new TiXmlText(text));
    TiXmlNode* parent = m_cursor ? m_cursor : &m_document;
    parent->LinkEndChild(element);
    return true;
}

const std::string& CXmlDoc::ToString()
{
    m_printed = PrintXmlDocument(m_document, "    ", "\n", ReadsUtf8());
    return m_printed;
}

// The first child node is counted whatever its kind; after it, only element siblings count. For
// example, a text node followed by two elements gives 3.
int CXmlDoc::CountChildren() const
{
    if (!m_cursor)
        return 0;
    const TiXmlNode* first = m_cursor->FirstChild();
    if (!first)
        return 0;
    int count = 1;
    for (const TiXmlElement* e = first->NextSiblingElement(); e; e = e->NextSiblingElement())
        ++count;
    return count;
}

// k counts child elements from zero. Text is always cleared, but name keeps its old value on
// failure.
bool CXmlDoc::GetChildAt(int k, std::string& name, std::string& text) const
{
    text.clear();
    if (!m_cursor || k < 0)
        return false;
    const TiXmlElement* child = m_cursor->FirstChildElement();
    for (int i = 0; child && i < k; ++i)
        child = child->NextSiblingElement();
    if (!child)
        return false;
    name = NodeName(child);
    text = lingua::ElementText(child);
    return true;
}

} // namespace lingua

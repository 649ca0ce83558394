#include "common/XmlPrinting.h"

#include <algorithm>
#include <vector>

#include <tinyxml.h>

namespace lingua {

namespace {

const char* const kBlankReference = "&#x20;";

// TinyXML escapes every white-space character but the blank, so in its
// escaped text the blanks are the only white space reading sees. Reading
// UTF-8 takes a lead byte and the bytes its length claims as one character,
// blanks included, even when the text is no valid UTF-8; such a blank is
// read back as it stands and must stay as it is.
std::string KeepBlanks(const std::string& escaped, bool utf8)
{
    struct Unit {
        std::size_t begin;
        std::size_t length;
    };
    std::vector<Unit> units;
    for (std::size_t i = 0; i < escaped.size();) {
        const int claimed = utf8 ? TiXmlBase::utf8ByteTable[static_cast<unsigned char>(escaped[i])] : 1;
        const std::size_t length = std::min<std::size_t>(std::max(claimed, 1), escaped.size() - i);
        units.push_back({i, length});
        i += length;
    }
    const auto isBlank = [&](std::size_t k) { return units[k].length == 1 && escaped[units[k].begin] == ' '; };
    std::string kept;
    for (std::size_t k = 0; k < units.size(); ++k) {
        const bool condensed = isBlank(k) && (k == 0 || k + 1 == units.size() || isBlank(k - 1) || isBlank(k + 1));
        if (condensed)
            kept += kBlankReference;
        else
            kept.append(escaped, units[k].begin, units[k].length);
    }
    return kept;
}

std::string Escaped(const std::string& text)
{
    std::string escaped;
    TiXmlBase::EncodeString(text, &escaped);
    return escaped;
}

bool NeedsBlankReferences(const TiXmlText& text)
{
    if (text.CDATA())
        return false;
    const std::string& value = text.ValueStr();
    return !value.empty() && (value.front() == ' ' || value.back() == ' ' || value.find("  ") != std::string::npos);
}

// Forwards every node to TiXmlPrinter and mends the escaped text it wrote.
class BlankKeepingPrinter : public TiXmlVisitor {
public:
    BlankKeepingPrinter(const char* indent, const char* lineBreak, bool utf8) : m_lineBreak(lineBreak), m_utf8(utf8)
    {
        m_printer.SetIndent(indent);
        m_printer.SetLineBreak(lineBreak);
    }

    bool VisitEnter(const TiXmlDocument& document) override { return Take(m_printer.VisitEnter(document)); }
    bool VisitExit(const TiXmlDocument& document) override { return Take(m_printer.VisitExit(document)); }
    bool VisitEnter(const TiXmlElement& element, const TiXmlAttribute* first) override
    {
        return Take(m_printer.VisitEnter(element, first));
    }
    bool VisitExit(const TiXmlElement& element) override { return Take(m_printer.VisitExit(element)); }
    bool Visit(const TiXmlDeclaration& declaration) override { return Take(m_printer.Visit(declaration)); }
    bool Visit(const TiXmlComment& comment) override { return Take(m_printer.Visit(comment)); }
    bool Visit(const TiXmlUnknown& unknown) override { return Take(m_printer.Visit(unknown)); }

    bool Visit(const TiXmlText& text) override
    {
        const bool result = m_printer.Visit(text);
        if (!NeedsBlankReferences(text))
            return Take(result);
        // The printer wrote an indent, the escaped text and perhaps a line
        // break; the escaped text holds no line break of its own.
        std::string piece = m_printer.Str().substr(m_taken);
        m_taken = m_printer.Size();
        const std::string escaped = Escaped(text.ValueStr());
        std::size_t end = piece.size();
        if (piece.size() >= escaped.size() + m_lineBreak.size() &&
            piece.compare(end - m_lineBreak.size(), m_lineBreak.size(), m_lineBreak) == 0 &&
            piece.compare(end - m_lineBreak.size() - escaped.size(), escaped.size(), escaped) == 0)
            end -= m_lineBreak.size();
        if (end >= escaped.size() && piece.compare(end - escaped.size(), escaped.size(), escaped) == 0)
            piece.replace(end - escaped.size(), escaped.size(), KeepBlanks(escaped, m_utf8));
        m_out += piece;
        return result;
    }

    std::string Result()
    {
        Take(true);
        return std::move(m_out);
    }

private:
    bool Take(bool result)
    {
        m_out.append(m_printer.Str(), m_taken, std::string::npos);
        m_taken = m_printer.Size();
        return result;
    }

    TiXmlPrinter m_printer;
    std::string m_lineBreak;
    bool m_utf8;
    std::string m_out;
    std::size_t m_taken = 0;
};

// A text node that the document printer writes with its blanks kept.
class BlankKeepingText : public TiXmlText {
public:
    BlankKeepingText(const TiXmlText& text, bool utf8) : TiXmlText(text), m_utf8(utf8) {}

    void Print(std::FILE* stream, int depth) const override
    {
        if (CDATA())
            TiXmlText::Print(stream, depth);
        else
            std::fputs(EncodeXmlText(ValueStr(), m_utf8).c_str(), stream);
    }

protected:
    TiXmlNode* Clone() const override { return new BlankKeepingText(*this, m_utf8); }

private:
    bool m_utf8;
};

void KeepBlanksBelow(TiXmlNode& node, bool utf8)
{
    for (TiXmlNode* child = node.FirstChild(); child; child = child->NextSibling()) {
        const TiXmlText* text = child->ToText();
        if (text && NeedsBlankReferences(*text) && !dynamic_cast<const BlankKeepingText*>(text)) {
            if (TiXmlNode* replaced = node.ReplaceChild(child, BlankKeepingText(*text, utf8)))
                child = replaced;
        } else {
            KeepBlanksBelow(*child, utf8);
        }
    }
}

} // namespace

std::string EncodeXmlText(const std::string& text, bool utf8)
{
    return KeepBlanks(Escaped(text), utf8);
}

std::string PrintXmlDocument(const TiXmlDocument& document, const char* indent, const char* lineBreak, bool utf8)
{
    BlankKeepingPrinter printer(indent, lineBreak, utf8);
    document.Accept(&printer);
    return printer.Result();
}

void PrintXmlDocument(TiXmlDocument& document, std::FILE* stream, bool utf8)
{
    KeepBlanksBelow(document, utf8);
    document.Print(stream);
}

} // namespace lingua

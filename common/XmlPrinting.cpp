#include "common/XmlPrinting.h"

#include <tinyxml.h>

namespace lingua {

namespace {

const char* const kBlankReference = "&#x20;";

// TinyXML escapes every white-space character but the blank, so in its
// escaped text the blanks are the only white space reading sees.
std::string KeepBlanks(const std::string& escaped)
{
    std::string kept;
    const std::size_t size = escaped.size();
    for (std::size_t i = 0; i < size; ++i) {
        const bool condensed =
            escaped[i] == ' ' && (i == 0 || i + 1 == size || escaped[i - 1] == ' ' || escaped[i + 1] == ' ');
        if (condensed)
            kept += kBlankReference;
        else
            kept += escaped[i];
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
    BlankKeepingPrinter(const char* indent, const char* lineBreak) : m_lineBreak(lineBreak)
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
            piece.replace(end - escaped.size(), escaped.size(), KeepBlanks(escaped));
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
    std::string m_out;
    std::size_t m_taken = 0;
};

// A text node that the document printer writes with its blanks kept.
class BlankKeepingText : public TiXmlText {
public:
    explicit BlankKeepingText(const TiXmlText& text) : TiXmlText(text) {}

    void Print(std::FILE* stream, int depth) const override
    {
        if (CDATA())
            TiXmlText::Print(stream, depth);
        else
            std::fputs(EncodeXmlText(ValueStr()).c_str(), stream);
    }

protected:
    TiXmlNode* Clone() const override { return new BlankKeepingText(*this); }
};

void KeepBlanksBelow(TiXmlNode& node)
{
    for (TiXmlNode* child = node.FirstChild(); child; child = child->NextSibling()) {
        const TiXmlText* text = child->ToText();
        if (text && NeedsBlankReferences(*text) && !dynamic_cast<const BlankKeepingText*>(text)) {
            if (TiXmlNode* replaced = node.ReplaceChild(child, BlankKeepingText(*text)))
                child = replaced;
        } else {
            KeepBlanksBelow(*child);
        }
    }
}

} // namespace

std::string EncodeXmlText(const std::string& text)
{
    return KeepBlanks(Escaped(text));
}

std::string PrintXmlDocument(const TiXmlDocument& document, const char* indent, const char* lineBreak)
{
    BlankKeepingPrinter printer(indent, lineBreak);
    document.Accept(&printer);
    return printer.Result();
}

void PrintXmlDocument(TiXmlDocument& document, std::FILE* stream)
{
    KeepBlanksBelow(document);
    document.Print(stream);
}

} // namespace lingua

/*
 * Builds an XLIFF 1.2 or 2.0 document in memory with libxml2's text writer and writes it whole to
 * a file. XliffContent opens xliff and file, plus body for 1.2. It then writes one unit per
 * exchange unit that CanCarry accepts and names the rest in leftOut, with WriteUnit12 and
 * WriteUnit20 laying out each version's unit. The Writer wrapper records whether any writer call
 * failed, and that flag together with ending the document decides whether the text is returned.
 * WriteXliffFile writes the text only when no error was set.
 */
#include "editor/exchange/XliffWriter.h"

#include <libxml/chvalid.h>
#include <libxml/encoding.h>
#include <libxml/xmlwriter.h>

#include <algorithm>
#include <memory>

#include "editor/exchange/XmlText.h"
#include "platform/WholeFile.h"

namespace lingua::editor::exchange {

namespace {

const xmlChar* X(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

// A unit goes out only if its English, any translation and every note are XML text; one bad text
// leaves the whole unit out, not just that part.
bool CanCarry(const ExchangeUnit& unit)
{
    if (!IsXmlText(unit.english) || (unit.translation && !IsXmlText(*unit.translation)))
        return false;
    for (const std::string& note : UnitNotes(unit)) {
        if (!IsXmlText(note))
            return false;
    }
    return true;
}

struct WriterDeleter {
    void operator()(xmlTextWriter* writer) const { xmlFreeTextWriter(writer); }
};
struct BufferDeleter {
    void operator()(xmlBuffer* buffer) const { xmlBufferFree(buffer); }
};

// Wraps the writer so callers need not test each call: Check turns the flag false on the first
// negative return and it never turns back, while later calls still run; Ok is read once at the
// end.
class Writer {
public:
    explicit Writer(xmlTextWriter* writer) : m_writer(writer) {}
    void Start(const char* name) { Check(xmlTextWriterStartElement(m_writer, X(name))); }
    void End() { Check(xmlTextWriterEndElement(m_writer)); }
    void Attribute(const char* name, const std::string& value)
    {
        Check(xmlTextWriterWriteAttribute(m_writer, X(name), X(value.c_str())));
    }
    void Text(const std::string& text) { Check(xmlTextWriterWriteString(m_writer, X(text.c_str()))); }
    void Element(const char* name, const std::string& text)
    {
        Start(name);
        Text(text);
        End();
    }
    bool Ok() const { return m_ok; }

private:
    void Check(int written) { m_ok = m_ok && written >= 0; }
    xmlTextWriter* m_writer;
    bool m_ok = true;
};

void WriteUnit12(Writer& out, const ExchangeUnit& unit)
{
    out.Start("trans-unit");
    out.Attribute("id", unit.id);
    // resname comes from the first place's stringId, so the unit needs at least one place.
    out.Attribute("resname", unit.places.front().stringId);
    // xml:space="preserve" asks tools to keep leading, trailing and repeated spaces.
    out.Attribute("xml:space", "preserve");
    // The texts the application ships with are final; tools take a unit
    // without approval for a draft.
    if (unit.translation)
        out.Attribute("approved", "yes");
    out.Element("source", unit.english);
    if (unit.translation) {
        out.Start("target");
        out.Attribute("state", "translated");
        out.Text(*unit.translation);
        out.End();
    }
    for (const std::string& note : UnitNotes(unit)) {
        out.Start("note");
        out.Attribute("from", "LinguaDesk");
        out.Text(note);
        out.End();
    }
    // Each place becomes a location context group holding the source file and the line as text.
    for (const StringPlace& place : unit.places) {
        out.Start("context-group");
        out.Attribute("purpose", "location");
        out.Start("context");
        out.Attribute("context-type", "sourcefile");
        out.Text(place.file);
        out.End();
        out.Start("context");
        out.Attribute("context-type", "linenumber");
        out.Text(std::to_string(place.line));
        out.End();
        out.End();
    }
    out.End();
}

// XLIFF 2.0 ids are NMTOKENs, which a file name need not be: the unit's id
// is its number and our id its name.
void WriteUnit20(Writer& out, const ExchangeUnit& unit, int number)
{
    out.Start("unit");
    // number is the count of carried units so far, starting at 1, so left-out units leave no gaps
    // in u1, u2 and so on.
    out.Attribute("id", "u" + std::to_string(number));
    out.Attribute("name", unit.id);
    // The notes element is written even when the unit has no note.
    out.Start("notes");
    for (const std::string& note : UnitNotes(unit))
        out.Element("note", note);
    out.End();
    out.Start("segment");
    // The segment state follows whether a translation exists; the target element is written only
    // then.
    out.Attribute("state", unit.translation ? "translated" : "initial");
    out.Start("source");
    out.Attribute("xml:space", "preserve");
    out.Text(unit.english);
    out.End();
    if (unit.translation) {
        out.Start("target");
        out.Attribute("xml:space", "preserve");
        out.Text(*unit.translation);
        out.End();
    }
    out.End();
    out.End();
}

} // namespace

std::string XliffContent(const std::vector<ExchangeUnit>& units, const std::string& code, ExchangeFormat version,
                         ExportResult& result)
{
    // Clears any earlier counts, left-out list and error in result.
    result = ExportResult();
    std::unique_ptr<xmlBuffer, BufferDeleter> buffer(xmlBufferCreate());
    if (!buffer) {
        result.error = "out of memory";
        return {};
    }
    std::unique_ptr<xmlTextWriter, WriterDeleter> writer(xmlNewTextWriterMemory(buffer.get(), 0));
    if (!writer) {
        result.error = "out of memory";
        return {};
    }
    xmlTextWriterSetIndent(writer.get(), 1);
    xmlTextWriterSetIndentString(writer.get(), X("  "));
    Writer out(writer.get());
    if (xmlTextWriterStartDocument(writer.get(), "1.0", "UTF-8", nullptr) < 0) {
        result.error = "the XML writer failed";
        return {};
    }
    const bool is12 = version == ExchangeFormat::Xliff12;
    out.Start("xliff");
    // The namespace is written as a plain xmlns attribute; elements carry no prefix, so all of
    // them belong to it.
    out.Attribute("xmlns", is12 ? kXliff12Namespace : kXliff20Namespace);
    out.Attribute("version", is12 ? "1.2" : "2.0");
    if (!is12) {
        out.Attribute("srcLang", kSourceLanguage);
        out.Attribute("trgLang", code);
    }
    out.Start("file");
    // 1.2 puts units in body; 2.0 puts them directly in file, which has its own id.
    if (is12) {
        out.Attribute("original", "LinguaDesk");
        out.Attribute("source-language", kSourceLanguage);
        out.Attribute("target-language", code);
        out.Attribute("datatype", "plaintext");
        out.Start("body");
    } else {
        out.Attribute("id", "f1");
        out.Attribute("original", "LinguaDesk");
    }
    for (const ExchangeUnit& unit : units) {
        if (!CanCarry(unit)) {
            result.leftOut.push_back(unit.id + ": a text holds a character XML cannot carry");
            continue;
        }
        ++result.unitCount;
        if (is12)
            WriteUnit12(out, unit);
        else
            WriteUnit20(out, unit, result.unitCount);
    }
    // Ending the document closes the elements still open; a failure there or in any earlier call
    // discards the whole text.
    if (xmlTextWriterEndDocument(writer.get()) < 0 || !out.Ok()) {
        result.error = "the XML writer failed";
        return {};
    }
    writer.reset(); // flushes into the buffer
    // The length comes from the buffer, not from a terminating zero.
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                       static_cast<std::size_t>(xmlBufferLength(buffer.get())));
}

ExportResult WriteXliffFile(const std::vector<ExchangeUnit>& units, const std::string& code, ExchangeFormat version,
                            const std::string& path)
{
    ExportResult result;
    const std::string content = XliffContent(units, code, version, result);
    // With an error nothing is written, and result keeps the counts from XliffContent.
    if (!result.error.empty())
        return result;
    const platform::FileResult written = platform::WriteWholeFile(path, content);
    result.written = static_cast<bool>(written);
    if (!written)
        result.error = written.Reason();
    return result;
}

} // namespace lingua::editor::exchange

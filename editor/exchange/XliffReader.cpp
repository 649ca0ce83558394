// Reading XLIFF 1.1, 1.2 and 2.0 with libxml2: the units' ids, sources and
// targets, the target language, and the line of each unit.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "editor/exchange/ExchangeDocument.h"
#include "editor/exchange/XliffInline.h"

namespace lingua::editor::exchange {

namespace {

// 1.1 is taken like 1.2: ReadXliff reads both through Units12 and records the format as Xliff12.
constexpr const char* kXliff11Namespace = "urn:oasis:names:tc:xliff:document:1.1";
// The PO header a converter carries along as a unit.
constexpr const char* kGettextHeader = "x-gettext-domain-header";

// Let unique_ptr free libxml2's document and parser context on every return path.
struct DocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct ContextDeleter {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

const char* C(const xmlChar* text)
{
    return reinterpret_cast<const char*>(text);
}

// Collects units into m_document and problems into m_problems, both owned by the caller and held
// by reference, so a walk must not outlive them; m_space is the root's namespace URI, which every
// element must share to be recognised.
class XliffWalk {
public:
    XliffWalk(const char* space, ExchangeDocument& document, std::vector<ExchangeProblem>& problems)
        : m_space(space), m_document(document), m_problems(problems)
    {}

    bool Is(const xmlNode* node, const char* name) const
    {
        return node && node->type == XML_ELEMENT_NODE && node->ns && std::strcmp(C(node->name), name) == 0 &&
               std::strcmp(C(node->ns->href), m_space) == 0;
    }

    std::string Attribute(const xmlNode* node, const char* name) const
    {
        xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
        std::string text = value ? C(value) : "";
        xmlFree(value);
        return text;
    }

    // Each file's target language; files for two languages refuse the document.
    void Language(const xmlNode* node, const std::string& language)
    {
        // A file without a target language changes nothing.
        if (language.empty())
            return;
        // The later language still replaces the earlier one, and the problem added makes ReadXliff
        // return false; files for de then fr give "… de and fr".
        if (!m_document.language.empty() && m_document.language != language)
            m_problems.push_back({static_cast<int>(xmlGetLineNo(node)), "the file holds texts for two languages, " +
                                                                            m_document.language + " and " + language});
        m_document.language = language;
    }

    // XLIFF 1.x: trans-units in the body, inside groups too.
    void Units12(const xmlNode* parent)
    {
        for (const xmlNode* node = parent->children; node; node = node->next) {
            if (Is(node, "group")) {
                Units12(node);
            } else if (Is(node, "trans-unit")) {
                // The header unit is dropped without a problem, so it never reaches the document.
                if (Attribute(node, "restype") == kGettextHeader)
                    continue;
                ExchangeDocumentUnit unit;
                unit.id = Attribute(node, "id");
                unit.line = static_cast<int>(xmlGetLineNo(node));
                bool hasSource = false;
                // If a unit has several sources or targets the last text stands, but Hold keeps
                // the first refusal.
                for (const xmlNode* part = node->children; part; part = part->next) {
                    if (Is(part, "source")) {
                        InlineText source = Inline12(part, m_space);
                        unit.source = std::move(source.text);
                        Hold(unit, source.refusal, "the English text: ");
                        hasSource = true;
                    } else if (Is(part, "target")) {
                        InlineText target = Inline12(part, m_space);
                        unit.target = std::move(target.text);
                        Hold(unit, target.refusal, "the translation: ");
                        const std::string state = Attribute(part, "state");
                        // A target without state is taken; one marked needs-translation, for
                        // instance, is held with that reason while its text is still kept.
                        if (!state.empty() && state != "translated" && state != "signed-off" && state != "final")
                            Hold(unit, "the file marks it " + state + ", not translated");
                    }
                }
                Add(std::move(unit), hasSource);
            }
        }
    }

    // XLIFF 2.0: units in files and groups, their texts in segments and
    // the ignorables between them, joined in order. Our id is the unit's name.
    void Units20(const xmlNode* parent)
    {
        for (const xmlNode* node = parent->children; node; node = node->next) {
            if (Is(node, "group")) {
                Units20(node);
            } else if (Is(node, "unit")) {
                ExchangeDocumentUnit unit;
                unit.id = Attribute(node, "name");
                unit.line = static_cast<int>(xmlGetLineNo(node));
                // Read once per unit, so every segment's codes resolve against the unit's own
                // originalData.
                const OriginalData data = ReadOriginalData(node, m_space);
                bool hasSource = false;
                int segments = 0;
                int translated = 0;
                std::string target;
                for (const xmlNode* part = node->children; part; part = part->next) {
                    const bool segment = Is(part, "segment");
                    if (!segment && !Is(part, "ignorable"))
                        continue;
                    // Only segments are counted, so "segment 2" in a reason means the second
                    // segment, with ignorables not counted.
                    segments += segment ? 1 : 0;
                    std::optional<InlineText> partSource;
                    std::optional<InlineText> partTarget;
                    for (const xmlNode* text = part->children; text; text = text->next) {
                        if (Is(text, "source"))
                            partSource = Inline20(text, m_space, data);
                        else if (Is(text, "target"))
                            partTarget = Inline20(text, m_space, data);
                    }
                    if (partSource) {
                        unit.source += partSource->text;
                        Hold(unit, partSource->refusal, "the English text: ");
                        hasSource = true;
                    }
                    if (!segment) {
                        // An ignorable without a target stands as its source.
                        target += partTarget ? partTarget->text : partSource ? partSource->text : "";
                        continue;
                    }
                    // A segment without a usable target adds nothing to the joined target and
                    // holds the unit with its number.
                    if (!partTarget || partTarget->text.empty()) {
                        Hold(unit, "segment " + std::to_string(segments) + " has no translation");
                        continue;
                    }
                    ++translated;
                    target += partTarget->text;
                    Hold(unit, partTarget->refusal, "the translation: ");
                    // A segment without a state is "initial".
                    const std::string state = Attribute(part, "state");
                    // Accepted states are translated, reviewed and final; state="initial" on
                    // segment 1 holds the unit with "the file marks segment 1 initial, not
                    // translated".
                    if (state != "translated" && state != "reviewed" && state != "final")
                        Hold(unit, "the file marks segment " + std::to_string(segments) + " " +
                                       (state.empty() ? "initial (no state given)" : state) + ", not translated");
                }
                // With one or more segments translated, the joined target includes the ignorables'
                // text; with none, it is dropped and the target stays unset.
                if (translated > 0) {
                    unit.target = std::move(target);
                } else if (unit.held.rfind("segment ", 0) == 0) {
                    unit.held.clear(); // no segment translated: the unit brings no text
                }
                Add(std::move(unit), hasSource);
            }
        }
    }

private:
    // The first reason wins: it is the one a translator mends first.
    static void Hold(ExchangeDocumentUnit& unit, const std::string& reason, const std::string& where = {})
    {
        // An empty reason is a no-op, which lets callers pass a refusal unchecked; where prefixes
        // the text it concerns.
        if (!reason.empty() && unit.held.empty())
            unit.held = where + reason;
    }

    void Add(ExchangeDocumentUnit unit, bool hasSource)
    {
        // A unit with no source at all becomes a problem, which makes the read fail, rather than a
        // document unit.
        if (!hasSource) {
            m_problems.push_back({unit.line, "a unit without source text"});
            return;
        }
        // An empty target counts as no translation, so later code sees one form for both.
        if (unit.target && unit.target->empty())
            unit.target.reset();
        m_document.units.push_back(std::move(unit));
    }

    const char* m_space;
    ExchangeDocument& m_document;
    std::vector<ExchangeProblem>& m_problems;
};

} // namespace

bool ReadXliff(const std::string& bytes, const std::string& name, ExchangeDocument& document,
               std::vector<ExchangeProblem>& problems)
{
    // Cleared first so units from an earlier read never mix in; on failure it may still hold the
    // units read so far.
    document = ExchangeDocument();
    std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
    if (!context) {
        problems.push_back({0, "out of memory"});
        return false;
    }
    // No network, no external or expanded entities; errors come back here
    // instead of going to standard error.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;
    std::unique_ptr<xmlDoc, DocDeleter> doc(
        xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()), name.c_str(), nullptr, options));
    // A document is refused when the parser returns none or reports it not well-formed; the last
    // error gives the line and the text.
    if (!doc || !context->wellFormed) {
        const xmlError* error = xmlCtxtGetLastError(context.get());
        std::string reason = error && error->message ? error->message : "malformed XML";
        // Trailing line feeds and spaces are trimmed so the reason fits on one line.
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
            reason.pop_back();
        problems.push_back({error ? error->line : 0, "malformed XML: " + reason});
        return false;
    }
    if (doc->intSubset || doc->extSubset) {
        // XLIFF needs none, and entities could make a small file huge.
        const std::size_t declaration = bytes.find("<!DOCTYPE");
        const int line = declaration == std::string::npos
                             ? 0
                             : 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + declaration, '\n'));
        problems.push_back({line, "a document type declaration is not accepted"});
        return false;
    }
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    // A root without a namespace gives "", which matches no XLIFF namespace and is refused below.
    const char* space = root && root->ns ? C(root->ns->href) : "";
    const bool is1x = std::strcmp(space, kXliff11Namespace) == 0 || std::strcmp(space, kXliff12Namespace) == 0;
    const bool is20 = std::strcmp(space, kXliff20Namespace) == 0;
    if (!root || std::strcmp(C(root->name), "xliff") != 0 || (!is1x && !is20)) {
        problems.push_back({root ? static_cast<int>(xmlGetLineNo(root)) : 0, "not an XLIFF 1.1, 1.2 or 2.0 document"});
        return false;
    }
    XliffWalk walk(space, document, problems);
    document.format = is20 ? ExchangeFormat::Xliff20 : ExchangeFormat::Xliff12;
    // 2.0 names the target language once on the root; 1.x names it on each file, read below.
    if (is20)
        walk.Language(root, walk.Attribute(root, "trgLang"));
    // Only file children of the root are read, and in 1.x only units under body.
    for (const xmlNode* file = root->children; file; file = file->next) {
        if (!walk.Is(file, "file"))
            continue;
        if (is20) {
            walk.Units20(file);
            continue;
        }
        walk.Language(file, walk.Attribute(file, "target-language"));
        for (const xmlNode* body = file->children; body; body = body->next) {
            if (walk.Is(body, "body"))
                walk.Units12(body);
        }
    }
    // True only when the vector holds no problem at all, so a vector passed in with entries makes
    // every read report failure.
    return problems.empty();
}

} // namespace lingua::editor::exchange

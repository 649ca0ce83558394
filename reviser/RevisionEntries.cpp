/*
 * Turns a revision document into RevisionEntry values. ReadRevisions parses the text, and
 * ReadRevisionEntries walks each string node in order. For each node, ReadEntry takes the first EN
 * child as the key and every other non-empty child as a change, in document order.
 */
#include "reviser/RevisionEntries.h"

#include "common/CXmlDoc.h"
#include "common/LanguageFile.h"

namespace lingua::reviser {

namespace {

RevisionEntry ReadEntry(const TiXmlNode* node)
{
    RevisionEntry entry;
    if (const TiXmlElement* key = node->FirstChildElement(kEnglishCode)) {
        entry.hasKey = true;
        entry.key = ElementText(key);
    }
    for (const TiXmlElement* child = node->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string& name = child->ValueStr();
        std::string text = ElementText(child);
        // The key is never applied, and a text cannot be cleared.
        if (name == kEnglishCode || text.empty())
            continue;
        // The new-English child becomes a change of the EN text itself, so applying the entry
        // re-keys the string. For example, key "Open" with new-English "Open file" yields the
        // change {EN, "Open file"}.
        entry.changes.push_back({name == kNewEnglishElement ? std::string(kEnglishCode) : name, std::move(text)});
    }
    return entry;
}

} // namespace

std::vector<RevisionEntry> ReadRevisionEntries(const CXmlDoc& document)
{
    std::vector<RevisionEntry> entries;
    ForEachStringNode(document, [&](TiXmlNode* node) { entries.push_back(ReadEntry(node)); });
    return entries;
}

Revisions ReadRevisions(const std::string& documentText)
{
    Revisions revisions;
    CXmlDoc document;
    if (!document.Parse(documentText))
        return revisions;
    revisions.parsed = true;
    revisions.entries = ReadRevisionEntries(document);
    return revisions;
}

} // namespace lingua::reviser

#pragma once
// The entries of a revision document as the applier uses them.

#include <string>
#include <vector>

namespace lingua {
class CXmlDoc;
}

namespace lingua::reviser {

struct RevisionChange {
    std::string name; // the element name to apply ("EN2" already turned into "EN")
    std::string text;
};

struct RevisionEntry {
    bool hasKey = false;                 // an entry without an "EN" child changes nothing
    std::string key;                     // the text of its first "EN" child
    std::vector<RevisionChange> changes; // only the changes that are applied, in document order
};

// Every entry node of the document (the root's first child node and each
// following element), in order; a document without root gives none.
std::vector<RevisionEntry> ReadRevisionEntries(const CXmlDoc& document);

// A revision document as a run applies it, parsed once for every folder.
struct Revisions {
    bool parsed = false; // false: the text does not parse, and nothing is applied
    std::vector<RevisionEntry> entries;
};

Revisions ReadRevisions(const std::string& documentText);

} // namespace lingua::reviser

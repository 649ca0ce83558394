#include "reviser/StringMatcher.h"

#include "common/CXmlDoc.h"
#include "common/LanguageFile.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace lingua::reviser {

namespace {

// The key a string element is matched by: the text of its first "EN" child
// element; false when it has none.
bool StringKey(const TiXmlNode* node, std::string& key)
{
    const TiXmlElement* english = node->FirstChildElement(kEnglishCode);
    if (!english)
        return false;
    key = ElementText(english);
    return true;
}

// Whether the string element is keyed `key`, without copying its text.
bool HasKey(const TiXmlNode* node, const std::string& key)
{
    const TiXmlElement* english = node->FirstChildElement(kEnglishCode);
    if (!english)
        return false;
    const TiXmlNode* first = english->FirstChild();
    return first && first->ToText() ? first->ValueStr() == key : key.empty();
}

// Applies the entry to the string; true when one of its texts differs
// afterwards (a text that is only moved to the end does not count).
bool ApplyChanges(const RevisionEntry& entry, TiXmlNode* node)
{
    TiXmlElement* element = node->ToElement();
    bool textChanged = false;
    for (const RevisionChange& change : entry.changes) {
        const TiXmlElement* old = element->FirstChildElement(change.name);
        textChanged = textChanged || !old || ElementText(old) != change.text;
        ReplaceLanguageText(element, change.name, change.text);
    }
    return textChanged;
}

// Counts each string once in its document's changedStrings, however many
// entries change it.
class ChangedStrings {
public:
    void Add(LanguageFileDocument& file, const TiXmlNode* node)
    {
        if (m_seen.insert(node).second)
            file.changedStrings += 1;
    }

private:
    std::unordered_set<const TiXmlNode*> m_seen;
};

void Steps(std::size_t count, const MatchStep& step)
{
    if (!step)
        return;
    for (std::size_t i = 0; i < count; ++i)
        step();
}

} // namespace

std::vector<bool> MatchStepByStep(const std::vector<RevisionEntry>& entries,
                                  std::vector<LanguageFileDocument>& documents, const MatchStep& step)
{
    std::vector<bool> entryMatched(entries.size(), false);
    ChangedStrings changed;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const RevisionEntry& entry = entries[e];
        if (!entry.hasKey)
            continue;
        for (LanguageFileDocument& file : documents) {
            bool matched = false;
            ForEachStringNode(*file.document, [&](TiXmlNode* node) {
                if (HasKey(node, entry.key)) {
                    if (ApplyChanges(entry, node))
                        changed.Add(file, node);
                    matched = true;
                }
            });
            if (matched) {
                file.modified = true;
                entryMatched[e] = true;
            }
            if (step)
                step();
        }
    }
    return entryMatched;
}

std::vector<bool> MatchIndexed(const std::vector<RevisionEntry>& entries, std::vector<LanguageFileDocument>& documents,
                               const MatchStep& step)
{
    std::vector<bool> entryMatched(entries.size(), false);
    ChangedStrings changed;
    struct StringRef {
        std::uint32_t document;
        TiXmlNode* node;
    };
    // Every string with an "EN" child, by its current key. Changes touch only
    // the matched string, so a string's key changes only when an entry is
    // applied to it, and it is filed again under its new key right then.
    std::unordered_map<std::string, std::vector<StringRef>> index;
    for (std::uint32_t d = 0; d < documents.size(); ++d) {
        std::string key;
        ForEachStringNode(*documents[d].document, [&](TiXmlNode* node) {
            if (StringKey(node, key))
                index[key].push_back({d, node});
        });
    }

    std::string key;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const RevisionEntry& entry = entries[e];
        if (!entry.hasKey)
            continue;
        const auto found = index.find(entry.key);
        if (found != index.end()) {
            entryMatched[e] = true;
            // Taken out first: a string re-keyed by this entry is not met
            // again within it, as in the step-by-step walk.
            std::vector<StringRef> matched = std::move(found->second);
            index.erase(found);
            for (const StringRef& ref : matched) {
                if (ApplyChanges(entry, ref.node))
                    changed.Add(documents[ref.document], ref.node);
                documents[ref.document].modified = true;
                if (StringKey(ref.node, key))
                    index[key].push_back(ref);
            }
        }
        Steps(documents.size(), step);
    }
    return entryMatched;
}

} // namespace lingua::reviser

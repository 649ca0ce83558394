#include "reviser/StringMatcher.h"

#include "common/CXmlDoc.h"
#include "common/LanguageFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace lingua::reviser {

namespace {

// The key a string element is matched by, as ElementText gives it, without
// a copy: the text of its first "EN" child element; false when it has none.
// The view lasts until that element is changed.
bool StringKey(const TiXmlNode* node, std::string_view& key)
{
    const TiXmlElement* english = node->FirstChildElement(kEnglishCode);
    if (!english)
        return false;
    const TiXmlNode* first = english->FirstChild();
    key = first && first->ToText() ? std::string_view(first->ValueStr()) : std::string_view();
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

} // namespace

std::vector<bool> MatchStepByStep(const std::vector<RevisionEntry>& entries,
                                  std::vector<LanguageFileDocument>& documents)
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
        }
    }
    return entryMatched;
}

std::vector<bool> MatchIndexed(const std::vector<RevisionEntry>& entries, std::vector<LanguageFileDocument>& documents)
{
    std::vector<bool> entryMatched(entries.size(), false);
    ChangedStrings changed;
    struct StringRef {
        std::uint32_t document;
        TiXmlNode* node;
    };
    // Only a string keyed by some entry's key can ever be matched: a
    // string's key changes only when an entry is applied to it.
    std::unordered_set<std::string_view> keys;
    for (const RevisionEntry& entry : entries)
        if (entry.hasKey)
            keys.insert(entry.key);
    // Those strings by their current key (a view of the entry's own key);
    // a string re-keyed by an entry is filed again under its new key then.
    std::unordered_map<std::string_view, std::vector<StringRef>> index;
    const auto file = [&](const StringRef& ref) {
        std::string_view key;
        if (!StringKey(ref.node, key))
            return;
        if (const auto wanted = keys.find(key); wanted != keys.end())
            index[*wanted].push_back(ref);
    };
    for (std::uint32_t d = 0; d < documents.size(); ++d)
        ForEachStringNode(*documents[d].document, [&](TiXmlNode* node) { file({d, node}); });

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
                file(ref);
            }
        }
    }
    return entryMatched;
}

} // namespace lingua::reviser

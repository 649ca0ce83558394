#include "reviser/EntryEncoding.h"

#include "common/FileEncoding.h"
#include "common/TextCodec.h"

namespace lingua::reviser {

namespace {

bool IsUtf8(const std::string& text)
{
    return Utf16ToUtf8(Utf8ToUtf16(text)) == text;
}

} // namespace

EncodedEntries EntriesInEncoding(const std::vector<RevisionEntry>& entries, const std::string& encoding)
{
    EncodedEntries encoded;
    encoded.entries.reserve(entries.size());
    encoded.unfit.resize(entries.size());
    for (std::size_t e = 0; e < entries.size(); ++e) {
        RevisionEntry entry = entries[e];
        std::string reason;
        // A key that is no UTF-8 came from a file as that file holds it, and
        // is matched so; a key the set cannot hold is in none of its strings.
        if (entry.hasKey && IsUtf8(entry.key) && !EncodeForFile(encoding, entries[e].key, entry.key, reason))
            entry.hasKey = false;
        for (RevisionChange& change : entry.changes) {
            std::string text;
            if (EncodeForFile(encoding, change.text, text, reason))
                change.text = std::move(text);
            else if (encoded.unfit[e].empty())
                encoded.unfit[e] = reason;
        }
        encoded.entries.push_back(std::move(entry));
    }
    return encoded;
}

std::string UnfitReason(const EncodedEntries& encoded, const std::vector<bool>& matched)
{
    for (std::size_t e = 0; e < matched.size() && e < encoded.unfit.size(); ++e)
        if (matched[e] && !encoded.unfit[e].empty())
            return encoded.unfit[e];
    return {};
}

} // namespace lingua::reviser

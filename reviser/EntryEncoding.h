#pragma once
// A language file that declares another character set than UTF-8 holds its
// texts as bytes of that set: its strings are found by keys in that set, and
// the new texts go into it in that set.

#include <string>
#include <vector>

#include "reviser/RevisionEntries.h"

namespace lingua::reviser {

struct EncodedEntries {
    std::vector<RevisionEntry> entries; // keys and texts in the set; a key the set cannot hold matches nothing
    std::vector<std::string> unfit;     // per entry: why one of its texts cannot be written in the set, else empty
};

// The entries in the set `encoding` (a name as a declaration gives it).
EncodedEntries EntriesInEncoding(const std::vector<RevisionEntry>& entries, const std::string& encoding);

// Why a file whose `matched` entries (per entry) were applied cannot be
// written in its set, or empty.
std::string UnfitReason(const EncodedEntries& encoded, const std::vector<bool>& matched);

} // namespace lingua::reviser

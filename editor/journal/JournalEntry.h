#pragma once
// The entries of the edit journal and their form on disk. Each entry is a
// header line "LDJ1 <length> <checksum>" followed by that many payload bytes
// and a line feed, so an entry cut short by a crash, or bytes that were never
// an entry, are told apart from a complete one and the reading stops there.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/catalogue/EditListener.h"

namespace lingua::editor::journal {

enum class JournalKind {
    Folder,    // the installation folder the journal belongs to; first entry
    Edit,      // an accepted edit: (code, English text) -> new text
    Revert,    // an edit taken back (reverted or undone) before it went out
    WentOut,   // edits delivered by Save, an export or Report
    Discarded, // the user let the pending edits go
};

using catalogue::OutputWay;

// One edit as it went out, with what the installation held before it.
struct SentEdit {
    std::string languageCode;
    std::string english;
    std::string newText;
    // The distinct texts the strings held before the edit.
    std::vector<std::string> oldTexts;
    // Some string had no element for the language: the delivery created it.
    bool createdElement = false;

    bool operator==(const SentEdit& other) const
    {
        return languageCode == other.languageCode && english == other.english && newText == other.newText &&
               oldTexts == other.oldTexts && createdElement == other.createdElement;
    }
};

struct JournalEntry {
    JournalKind kind = JournalKind::Edit;
    std::int64_t time = 0; // seconds since the epoch
    // Folder: the installation folder in `english`.
    std::string languageCode;
    std::string english;
    std::string newText;
    // WentOut only.
    OutputWay way = OutputWay::Save;
    bool takeBack = false; // the delivery took earlier edits back
    std::vector<SentEdit> edits;

    bool operator==(const JournalEntry& other) const
    {
        return kind == other.kind && time == other.time && languageCode == other.languageCode &&
               english == other.english && newText == other.newText && way == other.way && takeBack == other.takeBack &&
               edits == other.edits;
    }
};

// The bytes of one entry as appended to the journal.
std::string EncodeEntry(const JournalEntry& entry);

struct DecodedJournal {
    std::vector<JournalEntry> entries;
    // Bytes up to the end of the last complete entry: what may stay.
    std::size_t completeLength = 0;
    // Bytes after it that are no complete entry (a torn last entry).
    bool tornTail = false;
};

// Every complete entry from the start; reading stops at the first bytes that
// are no complete entry with a matching checksum.
DecodedJournal DecodeJournal(const std::string& bytes);

// FNV-1a over `bytes`: the entries' checksum and the journal's file name.
std::uint64_t Fnv1a64(const std::string& bytes);

} // namespace lingua::editor::journal

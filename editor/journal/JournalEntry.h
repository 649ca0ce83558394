#pragma once
// The entries of the edit journal and their form on disk. Each entry is a
// header line "LDJ1 <length> <checksum>" followed by that many payload bytes
// and a line feed, so an entry cut short by a crash, or bytes that were never
// an entry, are told apart from a complete one; reading goes on at the next
// header that starts a complete entry.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/catalogue/EditListener.h"

namespace lingua::editor::journal {

enum class JournalKind {
    Folder,    // the installation folder the journal belongs to; first entry
    Edit,      // an accepted edit: (code, English text) -> new text
    Revert,    // an edit taken back (reverted or undone) before it went out
    WentOut,   // edits delivered by Save, an export or Report
    Discarded, // the user let the pending edits (and drafts) go
    Draft,     // text typed in the editor pane, not accepted: (code, English text) -> text; empty: dropped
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
    // Edit only: the text came from machine translation, unchecked.
    bool machineMade = false;

    bool operator==(const JournalEntry& other) const
    {
        return kind == other.kind && time == other.time && languageCode == other.languageCode &&
               english == other.english && newText == other.newText && machineMade == other.machineMade &&
               way == other.way && takeBack == other.takeBack && edits == other.edits;
    }
};

// The bytes of one entry as appended to the journal.
std::string EncodeEntry(const JournalEntry& entry);

// Bytes between complete entries that are no complete entry: a damaged entry
// in the middle, or one a crash cut short at the end.
struct DamagedPart {
    std::size_t offset = 0; // where the bytes begin in the file
    std::size_t length = 0;
    std::size_t entryNumber = 0; // 1-based: the complete entries before it plus one
    // What the part seems to hold, when its payload still reads as an entry
    // (a changed byte broke only the checksum): shown, never restored.
    std::optional<JournalEntry> guess;

    bool operator==(const DamagedPart& other) const
    {
        return offset == other.offset && length == other.length && entryNumber == other.entryNumber &&
               guess == other.guess;
    }
};

struct DecodedJournal {
    std::vector<JournalEntry> entries;
    std::vector<DamagedPart> damaged;
    // The last damaged part reaches the end of the bytes (a torn last entry).
    bool TornTail(std::size_t size) const
    {
        return !damaged.empty() && damaged.back().offset + damaged.back().length == size;
    }
};

// Every complete entry; bytes that are no complete entry with a matching
// checksum are passed over to the next complete one and named.
DecodedJournal DecodeJournal(const std::string& bytes);

// FNV-1a over `bytes`: the entries' checksum and the journal's file name.
std::uint64_t Fnv1a64(const std::string& bytes);

} // namespace lingua::editor::journal

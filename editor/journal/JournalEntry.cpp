/*
 * Turns journal entries into appendable byte records, and reads a whole journal back while
 * separating complete entries from damaged stretches. EncodeEntry writes the payload as
 * length-prefixed fields through PutField, then prefixes a header line holding the magic, the
 * payload length and its FNV-1a checksum. DecodePayload reads those fields back with FieldReader,
 * in the same order for each kind. DecodeJournal walks the bytes with ReadEntryAt. On anything
 * short of a complete entry it records a DamagedPart and resumes where NextCompleteEntry finds the
 * next complete one. Encoding and decoding must stay field for field in step, because any missing
 * or leftover field makes an entry damaged.
 */
#include "editor/journal/JournalEntry.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace lingua::editor::journal {

namespace {

// Every header starts with these five bytes, including the trailing space. ReadEntryAt compares
// exactly strlen(kMagic) bytes, and NextCompleteEntry searches for them anywhere in the file.
constexpr const char* kMagic = "LDJ1 ";
// Far above any entry LinguaDesk writes; a header that names more is noise.
constexpr std::size_t kMaxPayload = std::size_t{1} << 30;
// The longest header line accepted, measured from the magic to the line feed; it is also the size
// of the buffer EncodeEntry formats the header into.
constexpr std::size_t kMaxHeader = 64;
// The fourth field of an Edit payload, present only when the text came from machine translation.
constexpr const char* kMachineMark = "machine";

// These are the names written as the first payload field, and KindFromName matches against the
// same strings. Renaming one makes entries already written with the old name unreadable.
const char* KindName(JournalKind kind)
{
    switch (kind) {
    case JournalKind::Folder:
        return "folder";
    case JournalKind::Edit:
        return "edit";
    case JournalKind::Revert:
        return "revert";
    case JournalKind::WentOut:
        return "out";
    case JournalKind::Discarded:
        return "discarded";
    case JournalKind::Draft:
        return "draft";
    }
    return "";
}

// Searches the six kinds in turn; an unknown name returns false and leaves `kind` untouched, which
// DecodePayload treats as damage.
bool KindFromName(const std::string& name, JournalKind& kind)
{
    for (JournalKind candidate : {JournalKind::Folder, JournalKind::Edit, JournalKind::Revert, JournalKind::WentOut,
                                  JournalKind::Discarded, JournalKind::Draft}) {
        if (name == KindName(candidate)) {
            kind = candidate;
            return true;
        }
    }
    return false;
}

// Fields are "<length>:<bytes>", end to end: texts may hold any byte.
void PutField(std::string& out, const std::string& field)
{
    // For "edit" this appends "4:edit"; an empty field becomes "0:".
    out += std::to_string(field.size());
    out += ':';
    out += field;
}

// Reads PutField's fields in order from a payload it refers to but does not own, so the payload
// must outlive the reader.
class FieldReader {
public:
    explicit FieldReader(const std::string& payload) : m_payload(payload) {}

    // Reads a decimal length of at most 12 digits, then the colon, then that many bytes, and moves
    // past them. For "4:edit2:42" the first call yields "edit" and moves to offset 6. With no
    // digits, no colon, or fewer bytes left than the length names, it returns false without
    // moving.
    bool Next(std::string& field)
    {
        std::size_t length = 0;
        std::size_t at = m_at;
        while (at < m_payload.size() && m_payload[at] >= '0' && m_payload[at] <= '9' && at - m_at < 12)
            length = length * 10 + static_cast<std::size_t>(m_payload[at++] - '0');
        // The subtraction runs only after at < size has been checked, so it cannot wrap; it
        // ensures that every named byte lies inside the payload.
        if (at == m_at || at >= m_payload.size() || m_payload[at] != ':' || m_payload.size() - at - 1 < length)
            return false;
        field.assign(m_payload, at + 1, length);
        m_at = at + 1 + length;
        return true;
    }
    // Reads a field holding a signed decimal of at most 19 characters, as std::to_string writes
    // it. A '-' is allowed only first and only with digits after it, so "-" alone or "1-2" is
    // rejected.
    bool Number(std::int64_t& value)
    {
        std::string field;
        if (!Next(field) || field.empty() || field.size() > 19)
            return false;
        value = 0;
        for (std::size_t k = 0; k < field.size(); ++k) {
            if (field[k] == '-' && k == 0 && field.size() > 1)
                continue;
            if (field[k] < '0' || field[k] > '9')
                return false;
            value = value * 10 + (field[k] - '0');
        }
        if (field[0] == '-')
            value = -value;
        return true;
    }
    bool AtEnd() const { return m_at == m_payload.size(); }

private:
    const std::string& m_payload;
    std::size_t m_at = 0;
};

// Fills `entry` from one payload: the kind name and time come first, then the fields that kind's
// EncodeEntry branch wrote. Every path ends by requiring AtEnd, so trailing bytes make the payload
// unreadable. On failure `entry` may be partly filled.
bool DecodePayload(const std::string& payload, JournalEntry& entry)
{
    FieldReader reader(payload);
    std::string kind;
    if (!reader.Next(kind) || !KindFromName(kind, entry.kind) || !reader.Number(entry.time))
        return false;
    switch (entry.kind) {
    case JournalKind::Folder:
        return reader.Next(entry.english) && reader.AtEnd();
    case JournalKind::Edit: {
        if (!reader.Next(entry.languageCode) || !reader.Next(entry.english) || !reader.Next(entry.newText))
            return false;
        if (reader.AtEnd())
            return true;
        // the one optional field; journals written before it lack it
        std::string mark;
        // A fourth field is accepted only when it is exactly the machine mark; any other value, or
        // anything after it, rejects the entry.
        entry.machineMade = reader.Next(mark) && mark == kMachineMark;
        return entry.machineMade && reader.AtEnd();
    }
    case JournalKind::Draft:
        return reader.Next(entry.languageCode) && reader.Next(entry.english) && reader.Next(entry.newText) &&
               reader.AtEnd();
    case JournalKind::Revert:
        return reader.Next(entry.languageCode) && reader.Next(entry.english) && reader.AtEnd();
    case JournalKind::Discarded:
        return reader.AtEnd();
    case JournalKind::WentOut:
        // WentOut leaves the switch so the delivery fields below are read.
        break;
    }
    std::int64_t way = 0;
    std::int64_t takeBack = 0;
    std::int64_t count = 0;
    // The way must lie between 0 and Report, and the counts must not be negative; takeBack counts
    // any nonzero value as true.
    if (!reader.Number(way) || way < 0 || way > static_cast<std::int64_t>(OutputWay::Report) ||
        !reader.Number(takeBack) || !reader.Number(count) || count < 0)
        return false;
    entry.way = static_cast<OutputWay>(way);
    entry.takeBack = takeBack != 0;
    // The counts come from the file, but each iteration must read its own fields or return false,
    // so a huge count stops at the payload's end.
    for (std::int64_t k = 0; k < count; ++k) {
        SentEdit edit;
        std::int64_t created = 0;
        std::int64_t olds = 0;
        if (!reader.Next(edit.languageCode) || !reader.Next(edit.english) || !reader.Next(edit.newText) ||
            !reader.Number(created) || !reader.Number(olds) || olds < 0)
            return false;
        edit.createdElement = created != 0;
        for (std::int64_t o = 0; o < olds; ++o) {
            std::string old;
            if (!reader.Next(old))
                return false;
            edit.oldTexts.push_back(std::move(old));
        }
        entry.edits.push_back(std::move(edit));
    }
    return reader.AtEnd();
}

} // namespace

// This is 64-bit FNV-1a: starting from the offset basis, each byte is XORed in and the hash is
// multiplied by the FNV prime.
std::uint64_t Fnv1a64(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Builds the payload field by field in the order DecodePayload reads it, then prepends the header.
// A 20-byte payload gets "LDJ1 20 ", then 16 lowercase hex digits and a line feed, and one more
// line feed follows the payload.
std::string EncodeEntry(const JournalEntry& entry)
{
    std::string payload;
    PutField(payload, KindName(entry.kind));
    PutField(payload, std::to_string(entry.time));
    switch (entry.kind) {
    case JournalKind::Folder:
        PutField(payload, entry.english);
        break;
    case JournalKind::Edit:
    case JournalKind::Draft:
        PutField(payload, entry.languageCode);
        PutField(payload, entry.english);
        PutField(payload, entry.newText);
        if (entry.machineMade)
            PutField(payload, kMachineMark);
        break;
    case JournalKind::Revert:
        PutField(payload, entry.languageCode);
        PutField(payload, entry.english);
        break;
    case JournalKind::Discarded:
        break;
    case JournalKind::WentOut:
        // Each count is written before its items so the reader knows how many fields follow.
        PutField(payload, std::to_string(static_cast<int>(entry.way)));
        PutField(payload, entry.takeBack ? "1" : "0");
        PutField(payload, std::to_string(entry.edits.size()));
        for (const SentEdit& edit : entry.edits) {
            PutField(payload, edit.languageCode);
            PutField(payload, edit.english);
            PutField(payload, edit.newText);
            PutField(payload, edit.createdElement ? "1" : "0");
            PutField(payload, std::to_string(edit.oldTexts.size()));
            for (const std::string& old : edit.oldTexts)
                PutField(payload, old);
        }
        break;
    }
    char header[kMaxHeader];
    // The checksum is zero-padded to 16 hex digits, matching the %16 width that ReadEntryAt scans.
    std::snprintf(header, sizeof header, "%s%zu %016" PRIx64 "\n", kMagic, payload.size(), Fnv1a64(payload));
    return header + payload + '\n';
}

namespace {

// Complete means the header, payload and checksum all hold. ChecksumOnly means the payload decodes
// but its hash differs. Damaged covers everything else.
enum class Reading {
    Complete,
    Damaged,
    ChecksumOnly
};

// Reads the entry whose header begins at `at`; `end` is where it ends.
Reading ReadEntryAt(const std::string& bytes, std::size_t at, JournalEntry& entry, std::size_t& end)
{
    const std::size_t magicLength = std::strlen(kMagic);
    const std::size_t lineEnd = bytes.find('\n', at);
    if (lineEnd == std::string::npos || lineEnd - at > kMaxHeader || bytes.compare(at, magicLength, kMagic) != 0)
        return Reading::Damaged;
    const std::string header = bytes.substr(at + magicLength, lineEnd - at - magicLength);
    std::size_t length = 0;
    std::uint64_t checksum = 0;
    int consumed = 0;
    // The first character must be a digit, because %zu would otherwise skip spaces or accept a
    // sign. %n must reach the header's end, so nothing may follow the checksum.
    if (header.empty() || header[0] < '0' || header[0] > '9' ||
        std::sscanf(header.c_str(), "%zu %16" SCNx64 "%n", &length, &checksum, &consumed) != 2 ||
        static_cast<std::size_t>(consumed) != header.size() || length > kMaxPayload)
        return Reading::Damaged;
    const std::size_t payloadStart = lineEnd + 1;
    // The payload must fit in what remains and be followed by its line feed. Since lineEnd < size,
    // payloadStart is at most size and the subtraction cannot wrap.
    if (bytes.size() - payloadStart < length + 1 || bytes[payloadStart + length] != '\n')
        return Reading::Damaged;
    const std::string payload = bytes.substr(payloadStart, length);
    // Decoding before checking the checksum is what lets a payload with one changed byte still be
    // offered as a guess.
    if (!DecodePayload(payload, entry))
        return Reading::Damaged;
    // `end` is set only when the payload decodes, so callers read it only after a result other
    // than Damaged.
    end = payloadStart + length + 1;
    return Fnv1a64(payload) == checksum ? Reading::Complete : Reading::ChecksumOnly;
}

// The next place after `from` where a complete entry begins; the size of
// `bytes` when none does. An entry appended after a torn one follows it
// directly, so a header is looked for anywhere, not only after a line end.
std::size_t NextCompleteEntry(const std::string& bytes, std::size_t from)
{
    // Each occurrence of the magic is tried in full; a magic that sits inside some text, or starts
    // a damaged entry, is passed over for the next one.
    for (std::size_t at = bytes.find(kMagic, from); at != std::string::npos; at = bytes.find(kMagic, at + 1)) {
        JournalEntry entry;
        std::size_t end = 0;
        if (ReadEntryAt(bytes, at, entry, end) == Reading::Complete)
            return at;
    }
    return bytes.size();
}

} // namespace

// Reads entries one after another from offset 0. Example: a complete entry in bytes 0–99, then 50
// bytes of garbage, then a complete entry at 150, give two entries and one damaged part with
// offset 100, length 50 and entryNumber 2.
DecodedJournal DecodeJournal(const std::string& bytes)
{
    DecodedJournal journal;
    std::size_t at = 0;
    while (at < bytes.size()) {
        JournalEntry entry;
        std::size_t end = 0;
        const Reading reading = ReadEntryAt(bytes, at, entry, end);
        if (reading == Reading::Complete) {
            journal.entries.push_back(std::move(entry));
            at = end;
            continue;
        }
        DamagedPart part;
        part.offset = at;
        part.entryNumber = journal.entries.size() + 1;
        if (reading == Reading::ChecksumOnly)
            part.guess = std::move(entry);
        // Searching from at + 1 guarantees progress. When no complete entry follows, `next` is the
        // file size, so the part runs to the end, which TornTail then reports.
        const std::size_t next = NextCompleteEntry(bytes, at + 1);
        part.length = next - at;
        journal.damaged.push_back(std::move(part));
        at = next;
    }
    return journal;
}

} // namespace lingua::editor::journal

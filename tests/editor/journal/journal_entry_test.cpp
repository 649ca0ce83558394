/*
 * Checks the append-only edit journal and the replays built on it. Each entry is encoded on its
 * own by EncodeEntry, so a journal is just the entries' bytes joined, and DecodeJournal reads such
 * bytes back into entries plus a list of damaged spans. Those spans can be cut short by a crash,
 * corrupted in the middle, or carry a readable guess. PendingEdits, PendingDrafts,
 * CompactedEntries and WentOutHistory then replay the decoded entries in order, so the order of
 * the vectors built here is the order of events.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/journal/JournalEntry.h"
#include "editor/journal/JournalReplay.h"

using namespace lingua::editor::journal;

namespace {

JournalEntry Edit(const std::string& code, const std::string& english, const std::string& text)
{
    JournalEntry entry;
    entry.kind = JournalKind::Edit;
    // A fixed time keeps the encoded bytes stable: the hand-written payload in the machine-mark
    // test spells this same time as its "10:1700000000" field.
    entry.time = 1700000000;
    entry.languageCode = code;
    entry.english = english;
    entry.newText = text;
    return entry;
}

JournalEntry MachineEdit(const std::string& code, const std::string& english, const std::string& text)
{
    JournalEntry entry = Edit(code, english, text);
    entry.machineMade = true;
    return entry;
}

JournalEntry Revert(const std::string& code, const std::string& english)
{
    // A revert reuses the edit's code, English text and time, and leaves newText empty.
    JournalEntry entry = Edit(code, english, "");
    entry.kind = JournalKind::Revert;
    return entry;
}

// A delivery sets no time or language of its own; it only carries its SentEdit list and how it
// went out, with Save as the default way.
JournalEntry Out(std::vector<SentEdit> edits, OutputWay way = OutputWay::Save)
{
    JournalEntry entry;
    entry.kind = JournalKind::WentOut;
    entry.way = way;
    entry.edits = std::move(edits);
    return entry;
}

JournalEntry Draft(const std::string& code, const std::string& english, const std::string& text)
{
    JournalEntry entry = Edit(code, english, text);
    entry.kind = JournalKind::Draft;
    return entry;
}

JournalEntry Discarded()
{
    JournalEntry entry;
    entry.kind = JournalKind::Discarded;
    return entry;
}

// Entries encode independently, so joining their bytes gives a whole journal. The damage tests use
// this to place a bad span between good ones.
std::string Encoded(const std::vector<JournalEntry>& entries)
{
    std::string bytes;
    for (const JournalEntry& entry : entries)
        bytes += EncodeEntry(entry);
    return bytes;
}

TEST(JournalEntryTest, EveryKindReadsBackAsWritten)
{
    JournalEntry folder;
    folder.kind = JournalKind::Folder;
    folder.english = "/opt/app/";
    JournalEntry takeBack =
        Out({{"JPN", "Open", "開く", {"ひらく"}, false}, {"DE", "Save\n", "a\0b", {}, true}}, OutputWay::ExportToText);
    takeBack.takeBack = true;
    // A negative time must survive the round trip as well as the usual positive one.
    takeBack.time = -5;
    // Texts may hold line feeds, NUL bytes, digits and colons: fields are
    // counted, not split.
    const std::vector<JournalEntry> entries = {
        folder,
        Edit("JPN", "Open", "開く"),
        MachineEdit("ES", "Open", "machine"), // the mark's word as a text is no mark
        Edit("DE", "12:3\n", std::string("x\0y:\n", 5)),
        Revert("DE", "a"),
        Out({{"JPN", "Open", "開く", {"ひらく", "オープン"}, true}}),
        Edit("DE", std::string(1200, 'E'), std::string(3000, 'x') + "\n"),
        Out({{"DE", "Close", std::string(1100, 'r'), {"a"}, false}}, OutputWay::Report),
        takeBack,
        Draft("DE", "Quit", "Been\n"),
        Draft("DE", "Quit", ""),
        Discarded()};
    // A clean journal must read back with no damaged spans and with entries equal field by field
    // to the originals, kind-specific fields included.
    const DecodedJournal decoded = DecodeJournal(Encoded(entries));
    EXPECT_TRUE(decoded.damaged.empty());
    EXPECT_EQ(decoded.entries, entries);
}

// An edit entry ends with its text, or with the machine's mark after it:
// journals written before the mark read as they did, anything else after
// the text is damage.
TEST(JournalEntryTest, TheMachineMarkIsTheEditsOneOptionalField)
{
    // Builds a record by hand: the "LDJ1" tag, the payload length, the payload's 64-bit FNV-1a sum
    // as 16 hex digits, a line feed, then the payload and a closing line feed.
    const auto payload = [](const std::string& fields) {
        // The longest header is 5 + 20 length digits + 1 space + 16 hex digits + 1 line feed + 1
        // NUL = 44 bytes, which fits in 64.
        char header[64];
        std::snprintf(header, sizeof header, "LDJ1 %zu %016llx\n", fields.size(),
                      static_cast<unsigned long long>(Fnv1a64(fields)));
        return header + fields + "\n";
    };
    // Each field is its byte count, a colon and the bytes. Here the five fields are the kind, the
    // time, the code, the English text and the new text "Abrir".
    const std::string before = "4:edit10:17000000002:ES4:Open5:Abrir";
    const struct {
        std::string bytes;
        bool read;
        bool machineMade;
    } cases[] = {
        {payload(before), true, false},
        {payload(before + "7:machine"), true, true},
        {payload(before + "6:machin"), false, false},
        {payload(before + "7:machine1:x"), false, false},
    };
    for (const auto& c : cases) {
        const DecodedJournal decoded = DecodeJournal(c.bytes);
        // A payload with a wrong trailing field yields no entry at all, even though its checksum
        // is correct.
        ASSERT_EQ(decoded.entries.size(), c.read ? 1u : 0u) << c.bytes;
        if (c.read) {
            EXPECT_EQ(decoded.entries[0].newText, "Abrir");
            EXPECT_EQ(decoded.entries[0].machineMade, c.machineMade) << c.bytes;
        }
    }
    // An edit made by hand writes no mark, so today's encoder produces exactly the bytes journals
    // had before the mark existed.
    EXPECT_EQ(EncodeEntry(Edit("ES", "Open", "Abrir")), payload(before));
}

// A crash during a write leaves the last entry cut short: every entry before
// it stays, and the cut bytes are named as the last entry's place.
TEST(JournalEntryTest, ATornLastEntryIsNamedAndEveryEntryBeforeItKept)
{
    const std::vector<JournalEntry> good = {Edit("JPN", "Open", "開く"), Edit("JPN", "Close", "閉じる")};
    const std::string head = Encoded(good);
    const std::string last = EncodeEntry(Edit("TC", "Save", "儲存"));
    // Every cut from 1 byte to one short of the whole entry is tried, so a crash at any point
    // inside the header or payload is covered.
    for (std::size_t cut = 1; cut < last.size(); ++cut) {
        const std::string bytes = head + last.substr(0, cut);
        const DecodedJournal decoded = DecodeJournal(bytes);
        EXPECT_EQ(decoded.entries, good) << "cut at " << cut;
        ASSERT_EQ(decoded.damaged.size(), 1u) << "cut at " << cut;
        EXPECT_EQ(decoded.damaged[0].offset, head.size());
        EXPECT_EQ(decoded.damaged[0].length, cut);
        // Entry numbers count from 1, and two good entries come first, so the torn one is the
        // third.
        EXPECT_EQ(decoded.damaged[0].entryNumber, 3u);
        // Here the damage runs to the end of the file, and TornTail is true. In the middle-damage
        // test, complete entries follow the damage and TornTail is false.
        EXPECT_TRUE(decoded.TornTail(bytes.size()));
    }
}

// One damaged entry in the middle costs that entry only: reading goes on at
// the next complete one, and the damage is named by its place.
TEST(JournalEntryTest, ADamagedEntryInTheMiddleIsPassedOverAndTheEntriesAfterItKept)
{
    const std::vector<JournalEntry> before = {Edit("JPN", "Open", "開く"), Edit("JPN", "Close", "閉じる")};
    const std::vector<JournalEntry> after = {Edit("X", "y", "z"), Revert("JPN", "Open")};
    // A 1500-byte text makes the payload span well over 700 bytes, so the byte flipped below falls
    // inside the run of 's' characters.
    const std::string middle = EncodeEntry(Edit("TC", "Save", std::string(1500, 's')));
    std::string flipped = middle;
    // Flipping the low bit turns 's' (0x73) into 'r' (0x72). The payload still parses, but its sum
    // no longer matches.
    flipped[flipped.size() - 700] ^= 0x01;
    std::string badSum = middle;
    // Position 4 is the space after "LDJ1", so searching from 5 finds the space before the
    // checksum. The next byte, the sum's first hex digit, is swapped between '0' and '1', so it
    // always changes.
    badSum[badSum.find(' ', 5) + 1] = badSum[badSum.find(' ', 5) + 1] == '0' ? '1' : '0';
    std::string noLineEnd = middle;
    // The last byte is the line feed that closes the payload.
    noLineEnd.back() = 'x';
    const struct {
        const char* what;
        std::string bytes;
        bool guessed; // the payload still reads as an entry
    } damaged[] = {
        {"a payload byte changed", flipped, true},
        {"the checksum changed", badSum, true},
        {"no line end after the payload", noLineEnd, false},
        {"the entry cut short by a crash, later entries appended", middle.substr(0, 30), false},
        {"zero bytes a crashed file system left", std::string(40, '\0'), false},
        {"a length far beyond the file", "LDJ1 99999999999 0000000000000000\nabc\n", false},
        {"a header without its line end", "LDJ1 12 0123", false},
        {"a negative length", "LDJ1 -1 0000000000000000\n\n", false},
        {"text that is no entry", "hello\n", false},
        {"a payload whose fields do not add up", "LDJ1 3 " + std::string(16, '0') + "\nabc\n", false},
        {"a header inside the damage", "xLDJ1 5 0000000000000000\nLDJ1 \n", false},
    };
    const std::string head = Encoded(before);
    for (const auto& test : damaged) {
        // Each damaged span sits between two good entries before it and two after. Reading must
        // resume exactly at the first header after the span.
        const std::string bytes = head + test.bytes + Encoded(after);
        const DecodedJournal decoded = DecodeJournal(bytes);
        std::vector<JournalEntry> expected = before;
        expected.insert(expected.end(), after.begin(), after.end());
        EXPECT_EQ(decoded.entries, expected) << test.what;
        ASSERT_EQ(decoded.damaged.size(), 1u) << test.what;
        EXPECT_EQ(decoded.damaged[0].offset, head.size()) << test.what;
        // The damage length must equal the bad bytes alone, so no good entry's bytes are counted
        // in it and none are lost.
        EXPECT_EQ(decoded.damaged[0].length, test.bytes.size()) << test.what;
        EXPECT_EQ(decoded.damaged[0].entryNumber, 3u) << test.what;
        EXPECT_EQ(decoded.damaged[0].guess.has_value(), test.guessed) << test.what;
        EXPECT_FALSE(decoded.TornTail(bytes.size())) << test.what;
    }
    // What a changed byte left readable is named, for the translator to see.
    const DecodedJournal guessed = DecodeJournal(head + badSum);
    ASSERT_EQ(guessed.damaged.size(), 1u);
    ASSERT_TRUE(guessed.damaged[0].guess);
    EXPECT_EQ(guessed.damaged[0].guess->newText, std::string(1500, 's'));
}

TEST(JournalReplayTest, PendingEditsAreTheEditsThatNeverWentOut)
{
    // This delivery carried the text 開く. It clears a pending edit only when the code, the English
    // text and that text all match.
    const SentEdit openSent{"JPN", "Open", "開く", {"x"}, false};
    const struct {
        const char* what;
        std::vector<JournalEntry> entries;
        std::vector<JournalEdit> pending;
    } cases[] = {
        {"nothing", {}, {}},
        {"edits in order of their last change",
         {Edit("JPN", "Open", "a"), Edit("JPN", "Close", "b"), Edit("JPN", "Open", "開く")},
         {{"JPN", "Close", "b"}, {"JPN", "Open", "開く"}}},
        {"the same English text in two languages is two edits",
         {Edit("JPN", "Open", "a"), Edit("TC", "Open", "b")},
         {{"JPN", "Open", "a"}, {"TC", "Open", "b"}}},
        {"a revert takes the edit away", {Edit("JPN", "Open", "a"), Revert("JPN", "Open")}, {}},
        {"a revert of something never edited changes nothing",
         {Edit("JPN", "Open", "a"), Revert("TC", "Open")},
         {{"JPN", "Open", "a"}}},
        {"a delivery takes what it carried", {Edit("JPN", "Open", "開く"), Out({openSent})}, {}},
        {"an export counts as well", {Edit("JPN", "Open", "開く"), Out({openSent}, OutputWay::ExportToText)}, {}},
        {"an edit after the delivery is pending again",
         {Edit("JPN", "Open", "開く"), Out({openSent}), Edit("JPN", "Open", "c")},
         {{"JPN", "Open", "c"}}},
        {"a delivery of another text leaves the edit",
         {Edit("JPN", "Open", "new"), Out({openSent})},
         {{"JPN", "Open", "new"}}},
        {"a delivery leaves what it did not carry",
         {Edit("JPN", "Open", "開く"), Edit("JPN", "Close", "b"), Out({openSent})},
         {{"JPN", "Close", "b"}}},
        {"the machine's mark goes with its edit",
         {MachineEdit("JPN", "Open", "a"), MachineEdit("JPN", "Close", "b"), Edit("JPN", "Close", "c")},
         {{"JPN", "Open", "a", true}, {"JPN", "Close", "c", false}}},
        {"discarding forgets everything before it",
         {Edit("JPN", "Open", "a"), Discarded(), Edit("JPN", "Close", "b")},
         {{"JPN", "Close", "b"}}},
    };
    // Each case replays its entries from the start. The result lists each (code, English text)
    // pair once, at the place of its last change, with the machine mark as the fourth field.
    for (const auto& test : cases)
        EXPECT_EQ(PendingEdits(test.entries), test.pending) << test.what;
}

// The pane's drafts live beside the edits: an accepted edit or a discard
// ends a draft, a delivery or revert does not; compaction keeps them as the
// replay reads them.
TEST(JournalReplayTest, PendingDraftsAreTheTypedTextsNeitherAcceptedNorDropped)
{
    const struct {
        const char* what;
        std::vector<JournalEntry> entries;
        std::vector<JournalEdit> drafts;
        std::vector<JournalEdit> pending;
    } cases[] = {
        {"the last text of each draft, in order of its last change",
         {Draft("DE", "Open", "Öff"), Draft("DE", "Close", "Schl"), Draft("DE", "Open", "Öffnen")},
         {{"DE", "Close", "Schl"}, {"DE", "Open", "Öffnen"}},
         {}},
        {"an empty text drops it", {Draft("DE", "Open", "Öff"), Draft("DE", "Open", "")}, {}, {}},
        {"accepting it as an edit ends it",
         {Draft("DE", "Open", "Öff"), Edit("DE", "Open", "Öffnen")},
         {},
         {{"DE", "Open", "Öffnen"}}},
        {"a draft typed over a pending edit stays beside it",
         {Edit("DE", "Open", "Öffnen"), Draft("DE", "Open", "Auf")},
         {{"DE", "Open", "Auf"}},
         {{"DE", "Open", "Öffnen"}}},
        {"another language's edit leaves it",
         {Draft("DE", "Open", "Öff"), Edit("TC", "Open", "x")},
         {{"DE", "Open", "Öff"}},
         {{"TC", "Open", "x"}}},
        {"a delivery and a revert leave it",
         {Edit("DE", "Open", "Öffnen"), Draft("DE", "Open", "Auf"), Out({{"DE", "Open", "Öffnen", {}, false}}),
          Revert("DE", "Open")},
         {{"DE", "Open", "Auf"}},
         {}},
        {"discarding ends it", {Draft("DE", "Open", "Öff"), Discarded()}, {}, {}},
    };
    // Compaction is checked by replaying its output. Both the drafts and the pending edits must
    // come out as they do from the full journal.
    for (const auto& test : cases) {
        EXPECT_EQ(PendingDrafts(test.entries), test.drafts) << test.what;
        EXPECT_EQ(PendingEdits(test.entries), test.pending) << test.what;
        const std::vector<JournalEntry> compacted = CompactedEntries(test.entries);
        EXPECT_EQ(PendingDrafts(compacted), test.drafts) << test.what;
        EXPECT_EQ(PendingEdits(compacted), test.pending) << test.what;
    }
}

// Only WentOut entries are listed. A discard between two deliveries removes neither of them from
// the history.
TEST(JournalReplayTest, HistoryListsTheDeliveriesInOrder)
{
    const JournalEntry first = Out({{"JPN", "Open", "a", {"x"}, false}});
    const JournalEntry second = Out({{"JPN", "Close", "b", {}, true}}, OutputWay::Report);
    EXPECT_EQ(WentOutHistory({Edit("JPN", "Open", "a"), first, Discarded(), second}),
              (std::vector<JournalEntry>{first, second}));
}

} // namespace

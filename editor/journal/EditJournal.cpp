/*
 * Keeps an append-only journal file for each installation folder. Open resolves the folder and
 * requires a private journal folder. It picks the file named by a hash of the resolved path,
 * trying numbered names when another folder's journal has that name. It then decodes the file and
 * either starts it with a Folder entry or compacts it. The Record methods build entries, stamp
 * them with clock and append each batch in one write; only entries that reached the file join
 * m_entries. Attached to a catalogue as its edit listener, the journal turns edits, reverts,
 * deliveries and discards into entries, and m_runStart marks where this run's entries begin.
 */
#include "editor/journal/EditJournal.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <map>
#include <utility>

#include "platform/DebugOutput.h"
#include "platform/ProgramPath.h"
#include "platform/UserFolders.h"

namespace lingua::editor::journal {

namespace {

// Two folders whose names hash alike get the next free number.
constexpr int kMaxNameCollisions = 16;

// Sixteen zero-padded hex digits of the path's FNV-1a hash: collision 0 gives HASH.journal,
// collision 3 gives HASH-3.journal.
std::string JournalName(const std::string& installationFolder, int collision)
{
    char name[48];
    std::snprintf(name, sizeof name, "%016" PRIx64, Fnv1a64(installationFolder));
    return std::string(name) + (collision ? "-" + std::to_string(collision) : std::string()) + ".journal";
}

} // namespace

// The default clock reads the system time in whole seconds.
CEditJournal::CEditJournal() : clock([] { return static_cast<std::int64_t>(std::time(nullptr)); }) {}

// Detaching keeps the catalogue from holding a pointer to a destroyed listener.
CEditJournal::~CEditJournal()
{
    Attach(nullptr);
}

void CEditJournal::Attach(catalogue::CTextCatalogue* catalogue)
{
    // The catalogue's listener is cleared only while it is still this journal, so a listener set
    // by someone else is left in place.
    if (m_catalogue && m_catalogue->EditListener() == this)
        m_catalogue->SetEditListener(nullptr);
    m_catalogue = catalogue;
    if (m_catalogue)
        m_catalogue->SetEditListener(this);
}

// An empty result makes Open return Unavailable.
std::string CEditJournal::DefaultFolder()
{
    std::string folder;
    if (!platform::CreateUserFolder(platform::UserStateFolder(), "linguadesk/journals", folder))
        return {};
    return folder;
}

JournalState CEditJournal::Open(const std::string& installationFolder, const std::string& journalFolder)
{
    // A second Open starts from nothing. m_state changes only at one of the returns below.
    m_file.Close();
    m_entries.clear();
    m_damaged.clear();
    m_failure = platform::FileResult();
    // One journal per folder, however it was named (a link, "..", no slash).
    m_key = platform::ResolvedFolder(installationFolder);
    // A folder that cannot be resolved is keyed by its name as given.
    if (m_key.empty())
        m_key = installationFolder;
    if (journalFolder.empty())
        return m_state = JournalState::Unavailable;
    std::string folder;
    if (platform::FileResult made = platform::CreateUserFolder(journalFolder, {}, folder); !made) {
        m_path = journalFolder;
        m_failure = made;
        return m_state = JournalState::Unavailable;
    }
    // Another user who can write in the folder could plant, swap or remove
    // the journal between runs.
    if (platform::FileResult own = platform::CheckPrivateFolder(journalFolder); !own) {
        m_path = journalFolder;
        m_failure = own;
        return m_state = JournalState::Unavailable;
    }
    // A file is taken when it is empty or starts with this key's Folder entry; any other first
    // entry means another folder's journal, so the next name is tried. After 16 mismatches the
    // journal is Unavailable with EEXIST.
    for (int collision = 0; collision < kMaxNameCollisions; ++collision) {
        m_path = journalFolder + "/" + JournalName(m_key, collision);
        const platform::JournalOpen opened = m_file.Open(m_path);
        // HeldByAnother leaves m_failure empty; it is not a file error.
        if (opened == platform::JournalOpen::HeldByAnother)
            return m_state = JournalState::HeldByAnother;
        if (opened == platform::JournalOpen::Failed) {
            m_failure = m_file.OpenFailure();
            return m_state = JournalState::Unavailable;
        }
        std::string bytes;
        if (!m_file.ReadAll(bytes)) {
            m_failure = platform::FileResult::FromErrno();
            m_file.Close();
            return m_state = JournalState::Unavailable;
        }
        DecodedJournal decoded = DecodeJournal(bytes);
        if (!decoded.entries.empty() &&
            (decoded.entries.front().kind != JournalKind::Folder || decoded.entries.front().english != m_key)) {
            m_file.Close(); // another folder's journal under the same name
            continue;
        }
        // Damaged bytes stay until the translator has seen what is offered:
        // entries written from now on follow them and are read past them.
        m_damaged = std::move(decoded.damaged);
        m_entries = std::move(decoded.entries);
        // The state must be Open before Append below, which refuses a journal that is not open.
        m_state = JournalState::Open;
        if (m_entries.empty()) {
            JournalEntry entry;
            entry.kind = JournalKind::Folder;
            entry.english = m_key;
            // A new journal's first entry names its folder, which is how later opens recognise it.
            // If this write fails, the state stays Open with no entries.
            Append({std::move(entry)});
        } else if (m_damaged.empty() && m_entries.size() > 1024 &&
                   m_entries.size() > 2 * CompactedEntries(m_entries).size()) {
            Compact(); // a failure leaves the journal as long as it was
        }
        // Entries from before this point, including the Folder entry just written, count as
        // earlier runs.
        m_runStart = m_entries.size();
        return m_state;
    }
    m_failure = platform::FileResult::Failed(EEXIST);
    return m_state = JournalState::Unavailable;
}

// Memory changes only after Replace succeeds, so on failure m_entries still mirrors the file.
// Success also drops the damaged parts and moves m_runStart to the end, so SentEditsOf no longer
// sees this run's earlier Saves.
bool CEditJournal::Compact()
{
    std::vector<JournalEntry> kept = CompactedEntries(m_entries);
    std::string bytes;
    for (const JournalEntry& entry : kept)
        bytes += EncodeEntry(entry);
    if (platform::FileResult replaced = m_file.Replace(bytes); !replaced) {
        m_failure = replaced;
        platform::DebugOutput("LinguaDesk! Edit journal not compacted: " + m_path + " (" + replaced.Reason() + ")");
        return false;
    }
    m_entries = std::move(kept);
    m_damaged.clear();
    m_runStart = m_entries.size();
    return true;
}

// Does nothing, returning false, unless the journal is open.
bool CEditJournal::Settle()
{
    return m_state == JournalState::Open && Compact();
}

bool CEditJournal::TakeNewFailure()
{
    // Reports a new failure once, then clears it.
    return std::exchange(m_newFailure, false);
}

// The whole batch is one Append call on the file. On failure none of its entries is added to
// memory.
bool CEditJournal::Append(std::vector<JournalEntry> entries)
{
    if (m_state != JournalState::Open)
        return false;
    std::string bytes;
    for (JournalEntry& entry : entries) {
        entry.time = clock();
        bytes += EncodeEntry(entry);
    }
    if (platform::FileResult written = m_file.Append(bytes); !written) {
        m_failure = written;
        // m_failedBefore is never reset, even by Open, so only the first failure in this object's
        // life is reported as new.
        m_newFailure = !m_failedBefore;
        m_failedBefore = true;
        platform::DebugOutput("LinguaDesk! Edit journal not written: " + m_path + " (" + written.Reason() + ")");
        return false; // not on disk: it is not kept as if it were
    }
    for (JournalEntry& entry : entries)
        m_entries.push_back(std::move(entry));
    return true;
}

bool CEditJournal::RecordEdit(const std::string& code, const std::string& english, const std::string& newText,
                              bool machineMade)
{
    JournalEntry entry;
    entry.kind = JournalKind::Edit;
    entry.languageCode = code;
    entry.english = english;
    entry.newText = newText;
    entry.machineMade = machineMade;
    return Append({std::move(entry)});
}

bool CEditJournal::RecordRevert(const std::string& code, const std::string& english)
{
    return RecordReverts({{code, english, {}}});
}

bool CEditJournal::RecordReverts(const std::vector<JournalEdit>& edits)
{
    std::vector<JournalEntry> entries;
    entries.reserve(edits.size());
    for (const JournalEdit& edit : edits) {
        JournalEntry entry;
        entry.kind = JournalKind::Revert;
        entry.languageCode = edit.languageCode;
        entry.english = edit.english;
        entries.push_back(std::move(entry));
    }
    // An empty batch writes nothing and counts as success.
    return entries.empty() || Append(std::move(entries));
}

bool CEditJournal::RecordWentOut(OutputWay way, std::vector<SentEdit> edits, bool takeBack)
{
    JournalEntry entry;
    entry.kind = JournalKind::WentOut;
    entry.way = way;
    entry.takeBack = takeBack;
    entry.edits = std::move(edits);
    return Append({std::move(entry)});
}

bool CEditJournal::RecordDiscarded()
{
    JournalEntry entry;
    entry.kind = JournalKind::Discarded;
    return Append({std::move(entry)});
}

bool CEditJournal::RecordDrafts(const std::vector<JournalEdit>& drafts)
{
    std::vector<JournalEntry> entries;
    entries.reserve(drafts.size());
    for (const JournalEdit& draft : drafts) {
        JournalEntry entry;
        entry.kind = JournalKind::Draft;
        entry.languageCode = draft.languageCode;
        entry.english = draft.english;
        entry.newText = draft.newText;
        entries.push_back(std::move(entry));
    }
    return entries.empty() || Append(std::move(entries));
}

// The listener callbacks drop the result; a failed write shows through Failure and TakeNewFailure.
void CEditJournal::EditRecorded(const std::string& code, const std::string& english, const std::string& newText)
{
    RecordEdit(code, english, newText);
}

void CEditJournal::EditReverted(const std::string& code, const std::string& english)
{
    RecordRevert(code, english);
}

void CEditJournal::EditsWentOut(OutputWay way, const catalogue::RevisionRecord& delivered, bool takeBack)
{
    // The take-back's texts become newText, with no old texts and createdElement false.
    if (takeBack) {
        // A take-back carries old texts; what it undid is in its own entry.
        std::vector<SentEdit> edits;
        for (const auto& [code, texts] : delivered)
            for (const auto& [english, text] : texts)
                edits.push_back({code, english, text, {}, false});
        RecordWentOut(way, std::move(edits), true);
        return;
    }
    // An ordinary delivery is recorded only while a catalogue is attached, because the old texts
    // come from it.
    if (m_catalogue)
        RecordWentOut(way, SentEditsOf(*m_catalogue, delivered, way));
}

void CEditJournal::EditsDiscarded()
{
    RecordDiscarded();
}

// For Save, the map keeps, for each language and key, the text of the latest Save of this run,
// since later entries overwrite earlier ones. Example: an earlier Save wrote "Öffnen". Delivering
// "Öffnen" again is skipped, and delivering "Aufmachen" gets old text "Öffnen". Keys never saved
// get the catalogue's original texts, which also fill createdElement.
std::vector<SentEdit> CEditJournal::SentEditsOf(const catalogue::CTextCatalogue& catalogue,
                                                const catalogue::RevisionRecord& record, OutputWay way) const
{
    // What this run's Saves put into the installation, by language and key.
    std::map<std::pair<std::string, std::string>, std::string> saved;
    if (way == OutputWay::Save) {
        for (std::size_t k = m_runStart; k < m_entries.size(); ++k) {
            const JournalEntry& entry = m_entries[k];
            if (entry.kind == JournalKind::WentOut && entry.way == OutputWay::Save)
                for (const SentEdit& edit : entry.edits)
                    saved[{edit.languageCode, edit.english}] = edit.newText;
        }
    }
    std::vector<SentEdit> edits;
    for (const auto& [code, texts] : record) {
        for (const auto& [english, newText] : texts) {
            SentEdit edit{code, english, newText, {}, false};
            if (const auto earlier = saved.find({code, english}); earlier != saved.end()) {
                if (earlier->second == newText)
                    continue; // delivered already; the installation holds it
                edit.oldTexts = {earlier->second};
            } else {
                edit.oldTexts = catalogue.OriginalTexts(code, english, edit.createdElement);
            }
            edits.push_back(std::move(edit));
        }
    }
    return edits;
}

} // namespace lingua::editor::journal

#include "editor/journal/EditJournal.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <map>
#include <utility>

#include "platform/DebugOutput.h"
#include "platform/UserFolders.h"

namespace lingua::editor::journal {

namespace {

// Two folders whose names hash alike get the next free number.
constexpr int kMaxNameCollisions = 16;

std::string JournalName(const std::string& installationFolder, int collision)
{
    char name[48];
    std::snprintf(name, sizeof name, "%016" PRIx64, Fnv1a64(installationFolder));
    return std::string(name) + (collision ? "-" + std::to_string(collision) : std::string()) + ".journal";
}

} // namespace

CEditJournal::CEditJournal() : clock([] { return static_cast<std::int64_t>(std::time(nullptr)); }) {}

CEditJournal::~CEditJournal()
{
    Attach(nullptr);
}

void CEditJournal::Attach(catalogue::CTextCatalogue* catalogue)
{
    if (m_catalogue && m_catalogue->EditListener() == this)
        m_catalogue->SetEditListener(nullptr);
    m_catalogue = catalogue;
    if (m_catalogue)
        m_catalogue->SetEditListener(this);
}

std::string CEditJournal::DefaultFolder()
{
    const std::string state = platform::UserStateFolder();
    return state.empty() ? std::string() : state + "/linguadesk/journals";
}

JournalState CEditJournal::Open(const std::string& installationFolder, const std::string& journalFolder)
{
    m_file.Close();
    m_entries.clear();
    m_droppedTornTail = false;
    m_failure = platform::FileResult();
    if (journalFolder.empty())
        return m_state = JournalState::Unavailable;
    for (int collision = 0; collision < kMaxNameCollisions; ++collision) {
        m_path = journalFolder + "/" + JournalName(installationFolder, collision);
        const platform::JournalOpen opened = m_file.Open(m_path);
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
        if (!decoded.entries.empty() && (decoded.entries.front().kind != JournalKind::Folder ||
                                         decoded.entries.front().english != installationFolder)) {
            m_file.Close(); // another folder's journal under the same name
            continue;
        }
        if (decoded.tornTail) {
            // Whatever follows the last complete entry was never one: later
            // entries must not stand behind it.
            m_droppedTornTail = true;
            if (platform::FileResult cut = m_file.Truncate(decoded.completeLength); !cut) {
                m_failure = cut;
                m_file.Close();
                return m_state = JournalState::Unavailable;
            }
        }
        m_entries = std::move(decoded.entries);
        m_runStart = m_entries.size();
        m_state = JournalState::Open;
        if (m_entries.empty()) {
            JournalEntry folder;
            folder.kind = JournalKind::Folder;
            folder.english = installationFolder;
            Append(std::move(folder));
            m_runStart = m_entries.size();
        }
        return m_state;
    }
    m_failure = platform::FileResult::Failed(EEXIST);
    return m_state = JournalState::Unavailable;
}

bool CEditJournal::TakeNewFailure()
{
    return std::exchange(m_newFailure, false);
}

void CEditJournal::Append(JournalEntry entry)
{
    if (m_state != JournalState::Open)
        return;
    entry.time = clock();
    if (platform::FileResult written = m_file.Append(EncodeEntry(entry)); !written) {
        m_failure = written;
        m_newFailure = !m_failedBefore;
        m_failedBefore = true;
        platform::DebugOutput("LinguaDesk! Edit journal not written: " + m_path + " (" + written.Reason() + ")");
        return; // not on disk: it is not kept as if it were
    }
    m_entries.push_back(std::move(entry));
}

void CEditJournal::RecordEdit(const std::string& code, const std::string& english, const std::string& newText)
{
    JournalEntry entry;
    entry.kind = JournalKind::Edit;
    entry.languageCode = code;
    entry.english = english;
    entry.newText = newText;
    Append(std::move(entry));
}

void CEditJournal::RecordRevert(const std::string& code, const std::string& english)
{
    JournalEntry entry;
    entry.kind = JournalKind::Revert;
    entry.languageCode = code;
    entry.english = english;
    Append(std::move(entry));
}

void CEditJournal::RecordWentOut(OutputWay way, std::vector<SentEdit> edits, bool takeBack)
{
    JournalEntry entry;
    entry.kind = JournalKind::WentOut;
    entry.way = way;
    entry.takeBack = takeBack;
    entry.edits = std::move(edits);
    Append(std::move(entry));
}

void CEditJournal::RecordDiscarded()
{
    JournalEntry entry;
    entry.kind = JournalKind::Discarded;
    Append(std::move(entry));
}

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
    if (takeBack) {
        // A take-back carries old texts; what it undid is in its own entry.
        std::vector<SentEdit> edits;
        for (const auto& [code, texts] : delivered)
            for (const auto& [english, text] : texts)
                edits.push_back({code, english, text, {}, false});
        RecordWentOut(way, std::move(edits), true);
        return;
    }
    if (m_catalogue)
        RecordWentOut(way, SentEditsOf(*m_catalogue, delivered, way));
}

void CEditJournal::EditsDiscarded()
{
    RecordDiscarded();
}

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

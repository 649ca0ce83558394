#pragma once
// Applies a revision document to every language file below one folder:
// parse, clear, count, load, match, save.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/FileReading.h"
#include "platform/TrustedPath.h"
#include "reviser/FileFailure.h"
#include "reviser/RevisionEntries.h"

namespace lingua {
class CXmlDoc;
}

namespace lingua::reviser {

// What the progress window receives; the window posts these to itself.
class IApplierObserver {
public:
    virtual ~IApplierObserver() = default;
    // WM_FOLDER_STARTED: "label: folder", or only the folder.
    virtual void OnFolderStarted(const std::u16string& text) = 0;
    // WM_PROGRESS: percent, 0 to 100 (a value equal to the last one may be left out).
    virtual void OnProgress(std::uint32_t percent) = 0;
    // Another run holds `folder`; said once per folder before the wait.
    virtual void OnWaitingForFolder(const std::string& /*folder*/) {}
};

// One loaded language file.
struct LanguageFileDocument {
    std::unique_ptr<CXmlDoc> document;
    std::string path;
    bool modified = false;
    std::uint32_t changedStrings = 0; // strings whose texts the entries changed
    // Where it was read, and which file that was: it is written back into
    // that folder, in place of that file only.
    platform::SharedFolder folder;
    std::string name;
    FileIdentity identity;
};

// How the entries are matched against the loaded strings. Both give the
// same files; StepByStep visits every string for every entry and is kept as
// the reference for tests and the benchmark.
enum class MatchMethod {
    Indexed,
    StepByStep
};

// Write rewrites the changed files; Preview does everything else the same
// way but writes nothing, not even a temporary file.
enum class ApplyMode {
    Write,
    Preview
};

struct ChangedFile {
    std::string path;
    std::uint32_t changedStrings = 0; // may be 0: a matched string whose texts stay
    std::string refusal;              // why a run does not (or would not) write it; empty when it does
};

struct ApplyOutcome {
    bool parsed = false;                      // the revision document parsed
    std::vector<std::string> writtenFiles;    // language files rewritten
    std::vector<FileFailure> unwritableFiles; // changed but not written; their old bytes are kept
    bool folderFound = true;                  // the folder exists and is a folder
    std::vector<FileFailure> unreadableFiles; // files and folders below it that could not be read
    std::vector<ChangedFile> changedFiles;    // every file a run rewrites (or tries to), in load order
    std::uint64_t stringsWritten = 0;         // changed strings in the files written (Preview: in changedFiles)
    std::vector<bool> entryMatched;           // per entry: matched a string in this folder
    std::vector<FileFailure> linksPassedOver; // links not followed, to folders or language files, and why
    bool busy = false; // another run held the folder (or one its writes reach) longer than the wait
};

// The applier state: lives for the whole run, reused for every folder.
class ApplierState {
public:
    ApplierState();
    ~ApplierState();
    ApplierState(const ApplierState&) = delete;
    ApplierState& operator=(const ApplierState&) = delete;

    // May be null: then nothing is reported.
    void SetObserver(IApplierObserver* observer) { m_observer = observer; }
    IApplierObserver* Observer() const { return m_observer; }

    // Releases every loaded document and zeroes the counters.
    void Clear();

    std::vector<LanguageFileDocument>& LoadedDocuments() { return m_documents; }
    const std::vector<LanguageFileDocument>& LoadedDocuments() const { return m_documents; }

    std::uint32_t stepsTotal = 0;
    std::uint32_t stepsDone = 0;
    std::uint32_t filesFound = 0;
    // How long a run waits for another run's folder lock before it gives
    // the folder up as busy.
    std::chrono::milliseconds lockWait = std::chrono::seconds(60);

private:
    std::vector<LanguageFileDocument> m_documents;
    IApplierObserver* m_observer = nullptr;
};

// Applies the revisions to every language file below folder (UTF-8 path).
// The folder is opened once and everything below it is reached by handle;
// a link is followed only when root or this process's user owns it.
// outcome.parsed is false when the document did not parse; then nothing is
// reported, scanned or written. The loaded documents stay in the state until
// it is cleared.
ApplyOutcome ApplyRevisions(const Revisions& revisions, ApplierState& state, const std::string& folder,
                            const std::u16string& label, MatchMethod method = MatchMethod::Indexed,
                            ApplyMode mode = ApplyMode::Write);

// The same for a document text, parsed for this one folder.
ApplyOutcome ApplyRevisions(const std::string& documentText, ApplierState& state, const std::string& folder,
                            const std::u16string& label, MatchMethod method = MatchMethod::Indexed,
                            ApplyMode mode = ApplyMode::Write);

} // namespace lingua::reviser

/*
 * Adapts the reviser's free functions to the flow's IFlowCore, so the flow can read the package,
 * find the target folders, read the revisions and apply them folder by folder. One ApplierState
 * lives for the whole run, and the core registers itself as that state's observer. While
 * ApplyRevisions runs for a folder, the applier's progress and waiting notices are forwarded to
 * the flow UI passed in for that folder.
 */
#include "reviser/ReviserCore.h"

#include "common/TextCodec.h"
#include "platform/FolderLock.h"
#include "reviser/PackageReader.h"
#include "reviser/RevisionApplier.h"
#include "reviser/TargetFolders.h"
#include "reviser/UpdateReport.h"

#include <cstdlib>

namespace lingua::reviser {

namespace {

// Owns the applier state for the run and forwards the applier's progress to
// whichever flow UI the current folder reports to.
class ReviserCore : public IFlowCore, private IApplierObserver {
public:
    ReviserCore()
    {
        m_state.SetObserver(this);
        // The wait for another run's folder lock is taken from the LINGUA_LOCK_WAIT environment
        // variable.
        m_state.lockWait = platform::FolderLockWait(std::getenv("LINGUA_LOCK_WAIT"));
    }

    bool ReadPackage(const std::string& programPath, std::string& document, std::string& folderList) override
    {
        return ::lingua::reviser::ReadPackage(programPath, document, folderList);
    }

    std::vector<TargetFolder> FindTargetFolders(const std::string& folderList) override
    {
        return ::lingua::reviser::FindTargetFolders(folderList);
    }

    Revisions ReadRevisions(const std::string& document) override { return ::lingua::reviser::ReadRevisions(document); }

    FolderCounts ApplyRevisions(const Revisions& revisions, const TargetFolder& folder, IFlowUi& ui,
                                std::vector<FileFailure>& unwrittenFiles) override
    {
        // The UI pointer is held only for the length of this call, so observer calls arriving
        // outside it reach no UI and the caller's UI is never kept.
        m_ui = &ui;
        ApplyOutcome outcome = ::lingua::reviser::ApplyRevisions(revisions, m_state, folder.path, folder.label);
        m_ui = nullptr;
        unwrittenFiles = std::move(outcome.unwritableFiles);
        // The written-file list gives the file count, and the outcome's problem lists are moved
        // across into the counts.
        FolderCounts counts{outcome.writtenFiles.size(), outcome.stringsWritten, {}};
        counts.problems.revisionsRead = outcome.parsed;
        counts.problems.folderFound = outcome.folderFound;
        counts.problems.unreadable = std::move(outcome.unreadableFiles);
        counts.problems.linksPassedOver = std::move(outcome.linksPassedOver);
        counts.problems.busy = outcome.busy;
        return counts;
    }

    void ClearState() override { m_state.Clear(); }

private:
    void OnFolderStarted(const std::u16string& text) override
    {
        if (m_ui)
            m_ui->FolderStarted(text);
    }
    void OnProgress(std::uint32_t percent) override
    {
        if (m_ui)
            m_ui->Progress(percent);
    }
    // The status line says what the run waits for; console mode prints it.
    void OnWaitingForFolder(const std::string& folder) override
    {
        // The folder arrives as UTF-8 and is converted to UTF-16 together with the waiting prefix,
        // reusing the status line FolderStarted shows.
        if (m_ui)
            m_ui->FolderStarted(Utf8ToUtf16(kWaitingForAnotherRun + folder));
    }

    ApplierState m_state;
    IFlowUi* m_ui = nullptr;
};

} // namespace

std::unique_ptr<IFlowCore> MakeReviserCore()
{
    return std::make_unique<ReviserCore>();
}

} // namespace lingua::reviser

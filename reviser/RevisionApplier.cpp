#include "reviser/RevisionApplier.h"

#include "common/CXmlDoc.h"
#include "common/DocumentLoading.h"
#include "common/LanguageFile.h"
#include "platform/FolderLock.h"
#include "platform/FolderWalk.h"
#include "reviser/LanguageFileSaver.h"
#include "reviser/RevisionEntries.h"
#include "reviser/StringMatcher.h"
#include "reviser/TargetFolders.h"

#include <cerrno>
#include <optional>

namespace lingua::reviser {

namespace {

// Posts progress to the observer, leaving out a value equal to the last one.
class Progress {
public:
    explicit Progress(IApplierObserver* observer) : m_observer(observer) {}
    void Post(std::uint32_t percent)
    {
        if (!m_observer || m_last == percent)
            return;
        m_last = percent;
        m_observer->OnProgress(percent);
    }

private:
    IApplierObserver* m_observer;
    std::optional<std::uint32_t> m_last;
};

// The language files below `folder`, in walk order.
std::vector<std::string> Candidates(const std::string& folder)
{
    std::vector<std::string> paths;
    platform::WalkFolder(folder, [&](const std::string& path) {
        if (IsLanguageFileName(path))
            paths.push_back(path);
    });
    return paths;
}

void TakeCandidate(const std::string& path, std::unique_ptr<CXmlDoc> document, ApplierState& state, Progress& progress)
{
    if (!document || !document->RootElement())
        return;
    state.LoadedDocuments().push_back({std::move(document), path, false});
    state.stepsDone += 1;
    progress.Post(state.stepsDone * 50 / state.filesFound);
}

void SaveModified(ApplierState& state, ApplyMode mode, ApplyOutcome& outcome)
{
    for (LanguageFileDocument& file : state.LoadedDocuments()) {
        if (!file.modified)
            continue;
        outcome.changedFiles.push_back({file.path, file.changedStrings});
        if (mode == ApplyMode::Preview) {
            outcome.stringsWritten += file.changedStrings;
            continue;
        }
        std::string bytes;
        const platform::FileResult saved = LanguageFileBytes(*file.document, bytes) ? SaveLanguageFile(file.path, bytes)
                                                                                    : platform::FileResult::Failed(EIO);
        if (saved) {
            outcome.writtenFiles.push_back(file.path);
            outcome.stringsWritten += file.changedStrings;
        } else {
            outcome.unwritableFiles.push_back({file.path, saved.Reason()});
        }
    }
}

} // namespace

ApplyOutcome ApplyRevisions(const std::string& documentText, ApplierState& state, const std::string& folder,
                            const std::u16string& label, MatchMethod method, ApplyMode mode)
{
    ApplyOutcome outcome;
    CXmlDoc revisions;
    if (!revisions.Parse(documentText))
        return outcome;
    outcome.parsed = true;

    state.Clear();
    IApplierObserver* observer = state.Observer();
    if (observer)
        observer->OnFolderStarted(FolderStartedText(folder, label));
    Progress progress(observer);

    // From loading to saving, no other reviser may revise this folder.
    const platform::FolderLock lock(folder);
    const std::vector<std::string> candidates = Candidates(folder);
    state.filesFound = static_cast<std::uint32_t>(candidates.size());
    // Parsed side by side; taken, and counted for progress, in walk order.
    LoadDocumentsInOrder(candidates, [&](std::size_t k, std::unique_ptr<CXmlDoc> document) {
        TakeCandidate(candidates[k], std::move(document), state, progress);
    });

    state.stepsDone = 0;
    progress.Post(50);

    revisions.SetCursor(revisions.RootElement());
    const auto entryCount = static_cast<std::uint32_t>(revisions.CountChildren());
    state.stepsTotal = entryCount * static_cast<std::uint32_t>(state.LoadedDocuments().size());
    const std::vector<RevisionEntry> entries = ReadRevisionEntries(revisions);
    if (state.stepsTotal == 0) {
        outcome.entryMatched.assign(entries.size(), false);
        progress.Post(100);
        return outcome;
    }

    const MatchStep step = [&] {
        state.stepsDone += 1;
        progress.Post(state.stepsDone * 50 / state.stepsTotal + 50);
    };
    outcome.entryMatched = method == MatchMethod::Indexed ? MatchIndexed(entries, state.LoadedDocuments(), step)
                                                          : MatchStepByStep(entries, state.LoadedDocuments(), step);
    SaveModified(state, mode, outcome);
    return outcome;
}

} // namespace lingua::reviser

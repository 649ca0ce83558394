#include "reviser/RevisionApplier.h"

#include "common/CXmlDoc.h"
#include "common/DocumentLoading.h"
#include "common/LanguageFile.h"
#include "platform/FolderLock.h"
#include "platform/FolderWalk.h"
#include "platform/ReplacementTemporaries.h"
#include "platform/WholeFile.h"
#include "reviser/LanguageFileSaver.h"
#include "reviser/RevisionEntries.h"
#include "reviser/StringMatcher.h"
#include "reviser/TargetFolders.h"

#include <cerrno>
#include <optional>
#include <set>
#include <system_error>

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

// The language files below `folder`, in walk order; what could not be
// listed goes into the outcome.
std::vector<std::string> Candidates(const std::string& folder, ApplyOutcome& outcome)
{
    std::vector<std::string> paths;
    const std::string top = platform::WithTrailingSeparator(folder);
    platform::WalkFolder(
        folder,
        [&](const std::string& path) {
            if (IsLanguageFileName(path))
                paths.push_back(path);
        },
        [&](const std::string& unlisted, int error) {
            if (unlisted == top && (error == ENOENT || error == ENOTDIR))
                outcome.folderFound = false;
            else
                outcome.unreadableFiles.push_back({unlisted, std::generic_category().message(error)});
        });
    return paths;
}

// Temporaries a killed run left beside the files go with the next run that
// revises their folders.
void SweepStaleTemporariesBeside(const std::vector<std::string>& files)
{
    std::set<std::string> folders;
    for (const std::string& path : files)
        folders.insert(path.substr(0, path.rfind('/') + 1));
    for (const std::string& folder : folders)
        platform::SweepStaleTemporaries(folder);
}

void SaveFile(LanguageFileDocument& file, ApplyMode mode, ApplyOutcome& outcome)
{
    outcome.changedFiles.push_back({file.path, file.changedStrings});
    // Written back from the tree, such a file would lose part of itself.
    if (const char* loss = file.document->RewriteLoss()) {
        outcome.unwritableFiles.push_back({file.path, loss});
        return;
    }
    if (mode == ApplyMode::Preview) {
        outcome.stringsWritten += file.changedStrings;
        return;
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

// Files never affect one another: an entry changes only strings of the file
// it matches in. So each file is matched against every entry and saved as
// soon as it is loaded, which gives the files the whole matching loop would
// give, while the next files still parse. Its tree is released then, and
// its memory serves the next parse.
void ReviseFile(const std::vector<RevisionEntry>& entries, LanguageFileDocument& file, MatchMethod method,
                ApplyMode mode, ApplyOutcome& outcome)
{
    std::vector<LanguageFileDocument> one;
    one.push_back(std::move(file));
    const std::vector<bool> matched =
        method == MatchMethod::Indexed ? MatchIndexed(entries, one, {}) : MatchStepByStep(entries, one, {});
    file = std::move(one.front());
    for (std::size_t e = 0; e < matched.size(); ++e)
        if (matched[e])
            outcome.entryMatched[e] = true;
    if (file.modified)
        SaveFile(file, mode, outcome);
    file.document.reset();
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

    revisions.SetCursor(revisions.RootElement());
    const auto entryCount = static_cast<std::uint32_t>(revisions.CountChildren());
    const std::vector<RevisionEntry> entries = ReadRevisionEntries(revisions);
    outcome.entryMatched.assign(entries.size(), false);

    // From loading to saving, no other reviser may revise this folder.
    const platform::FolderLock lock(folder);
    const std::vector<std::string> candidates = Candidates(folder, outcome);
    state.filesFound = static_cast<std::uint32_t>(candidates.size());
    // Parsed side by side; taken, counted for progress and revised in walk order.
    LoadDocumentsInOrder(candidates, [&](std::size_t k, std::unique_ptr<CXmlDoc> document) {
        if (!document) {
            // A file that is no XML is no language file; one that cannot
            // even be opened may well be one.
            if (const int error = platform::OpenForReadingError(candidates[k]))
                outcome.unreadableFiles.push_back({candidates[k], std::generic_category().message(error)});
            return;
        }
        if (!document->RootElement())
            return;
        state.LoadedDocuments().push_back({std::move(document), candidates[k], false});
        state.stepsDone += 1;
        progress.Post(state.stepsDone * 50 / state.filesFound);
        if (entryCount > 0)
            ReviseFile(entries, state.LoadedDocuments().back(), method, mode, outcome);
    });
    if (mode == ApplyMode::Write)
        SweepStaleTemporariesBeside(candidates);

    state.stepsDone = 0;
    progress.Post(50);
    state.stepsTotal = entryCount * static_cast<std::uint32_t>(state.LoadedDocuments().size());
    if (state.stepsTotal == 0) {
        progress.Post(100);
        return outcome;
    }
    // The matching loop's steps, one per keyed entry and file, in its
    // order: the progress values stay those of that loop.
    std::uint32_t keyedEntries = 0;
    for (const RevisionEntry& entry : entries)
        keyedEntries += entry.hasKey ? 1 : 0;
    const std::uint32_t steps = keyedEntries * static_cast<std::uint32_t>(state.LoadedDocuments().size());
    for (std::uint32_t s = 0; s < steps; ++s) {
        state.stepsDone += 1;
        progress.Post(state.stepsDone * 50 / state.stepsTotal + 50);
    }
    return outcome;
}

} // namespace lingua::reviser

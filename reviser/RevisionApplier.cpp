#include "reviser/RevisionApplier.h"

#include "common/CXmlDoc.h"
#include "common/DocumentLoading.h"
#include "common/LanguageFile.h"
#include "platform/FolderWalk.h"
#include "platform/ReplacementTemporaries.h"
#include "platform/WholeFile.h"
#include "platform/WriteAccess.h"
#include "reviser/EntryEncoding.h"
#include "reviser/LanguageFileSaver.h"
#include "reviser/RevisionEntries.h"
#include "reviser/RevisionLocks.h"
#include "reviser/StringMatcher.h"
#include "reviser/TargetFolders.h"

#include <cerrno>
#include <fcntl.h>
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

// The language files below the open folder `top`, in walk order; what
// could not be listed and the links passed over go into the outcome.
std::vector<platform::FoundFile> Candidates(const platform::SharedFolder& top, const std::string& folder,
                                            ApplyOutcome& outcome)
{
    std::vector<platform::FoundFile> files;
    platform::WalkCalls calls;
    calls.onFile = [&](const platform::FoundFile& file) {
        if (IsLanguageFileName(file.path))
            files.push_back(file);
    };
    calls.onProblem = [&](const std::string& unlisted, int error) {
        outcome.unreadableFiles.push_back({unlisted, std::generic_category().message(error)});
    };
    calls.onLinkPassedOver = [&](const std::string& link, bool toFolder) {
        if (toFolder || IsLanguageFileName(link))
            outcome.linksPassedOver.push_back(link);
    };
    platform::FolderWalker(platform::LinkTrust::OwnerOrRoot).Walk(top, folder, calls);
    return files;
}

// The target folder itself, looked up as everything below it is; null when
// it cannot be opened, with the reason in the outcome.
platform::SharedFolder OpenTargetFolder(const std::string& folder, ApplyOutcome& outcome)
{
    const std::string top = platform::WithTrailingSeparator(folder);
    platform::ResolveProblem problem;
    const int fd = platform::OpenFolder(AT_FDCWD, top, platform::LinkTrust::OwnerOrRoot, problem);
    if (fd >= 0)
        return std::make_shared<const platform::FolderHandle>(fd);
    if (!problem.passedOverLink.empty())
        outcome.linksPassedOver.push_back(problem.passedOverLink);
    else if (problem.error == ENOENT || problem.error == ENOTDIR)
        outcome.folderFound = false;
    else
        outcome.unreadableFiles.push_back({top, std::generic_category().message(problem.error)});
    return nullptr;
}

// Temporaries a killed run left beside the files go with the next run that
// revises their folders, swept through the same handles.
void SweepStaleTemporariesBeside(const std::vector<platform::FoundFile>& files)
{
    std::set<const platform::FolderHandle*> swept;
    for (const platform::FoundFile& file : files)
        if (swept.insert(file.folder.get()).second)
            platform::SweepStaleTemporariesAt(file.folder->Fd());
}

// `unfit`: why the file's character set cannot hold its new texts, or empty.
void SaveFile(LanguageFileDocument& file, ApplyMode mode, ApplyOutcome& outcome, const std::string& unfit)
{
    outcome.changedFiles.push_back({file.path, file.changedStrings, {}});
    std::string& refusal = outcome.changedFiles.back().refusal;
    // Written back from the tree, such a file would lose part of itself.
    if (const char* loss = file.document->RewriteLoss())
        refusal = loss;
    else if (!unfit.empty())
        refusal = unfit;
    else if (mode == ApplyMode::Preview) {
        if (const int error = platform::ReplaceAccessErrorAt(file.folder->Fd(), file.name))
            refusal = std::generic_category().message(error);
    } else {
        std::string bytes;
        const platform::FileResult saved = LanguageFileBytes(*file.document, bytes)
                                               ? SaveLanguageFile(file.folder->Fd(), file.name, file.identity, bytes)
                                               : platform::FileResult::Failed(EIO);
        if (saved)
            outcome.writtenFiles.push_back(file.path);
        else
            refusal = saved.Reason();
    }
    if (!refusal.empty())
        outcome.unwritableFiles.push_back({file.path, refusal});
    else
        outcome.stringsWritten += file.changedStrings;
}

// Files never affect one another: an entry changes only strings of the file
// it matches in. So each file is matched against every entry and saved as
// soon as it is loaded, which gives the files the whole matching loop would
// give, while the next files still parse. Its tree is released then, and
// its memory serves the next parse.
void ReviseFile(const std::vector<RevisionEntry>& entries, LanguageFileDocument& file, MatchMethod method,
                ApplyMode mode, ApplyOutcome& outcome)
{
    // A file in another set than UTF-8 is matched and revised in its set.
    const std::string& encoding = file.document->DeclaredEncoding();
    EncodedEntries encoded;
    if (!encoding.empty())
        encoded = EntriesInEncoding(entries, encoding);
    const std::vector<RevisionEntry>& used = encoding.empty() ? entries : encoded.entries;
    std::vector<LanguageFileDocument> one;
    one.push_back(std::move(file));
    const std::vector<bool> matched =
        method == MatchMethod::Indexed ? MatchIndexed(used, one) : MatchStepByStep(used, one);
    file = std::move(one.front());
    for (std::size_t e = 0; e < matched.size(); ++e)
        if (matched[e])
            outcome.entryMatched[e] = true;
    if (file.modified)
        SaveFile(file, mode, outcome, UnfitReason(encoded, matched));
    file.document.reset();
}

} // namespace

ApplyOutcome ApplyRevisions(const std::string& documentText, ApplierState& state, const std::string& folder,
                            const std::u16string& label, MatchMethod method, ApplyMode mode)
{
    return ApplyRevisions(ReadRevisions(documentText), state, folder, label, method, mode);
}

ApplyOutcome ApplyRevisions(const Revisions& revisions, ApplierState& state, const std::string& folder,
                            const std::u16string& label, MatchMethod method, ApplyMode mode)
{
    ApplyOutcome outcome;
    if (!revisions.parsed)
        return outcome;
    outcome.parsed = true;

    state.Clear();
    IApplierObserver* observer = state.Observer();
    if (observer)
        observer->OnFolderStarted(FolderStartedText(folder, label));
    Progress progress(observer);

    // One entry per child the document's root counts.
    const std::vector<RevisionEntry>& entries = revisions.entries;
    const auto entryCount = static_cast<std::uint32_t>(entries.size());
    outcome.entryMatched.assign(entries.size(), false);

    const platform::SharedFolder top = OpenTargetFolder(folder, outcome);
    // From loading to saving, no other reviser may revise these folders; a
    // preview writes nothing and never waits.
    bool waited = false;
    RevisionLocks locks(state.lockWait, [&](const std::string& held) {
        waited = true;
        if (observer)
            observer->OnWaitingForFolder(held);
    });
    const bool locking = mode == ApplyMode::Write && top;
    if (locking && !locks.LockTarget(top, folder))
        outcome.busy = true;
    std::vector<platform::FoundFile> candidates =
        top && !outcome.busy ? Candidates(top, folder, outcome) : std::vector<platform::FoundFile>();
    if (locking && !outcome.busy && !locks.LockLinkedFolders(candidates))
        outcome.busy = true;
    // The status line names the folder again once the wait is over.
    if (waited && observer)
        observer->OnFolderStarted(FolderStartedText(folder, label));
    state.filesFound = static_cast<std::uint32_t>(candidates.size());
    std::vector<FileIdentity> identities(candidates.size());
    const auto read = [&](std::size_t k, std::string& bytes) {
        return ReadWholeFileAt(candidates[k].folder->Fd(), candidates[k].name, bytes, kNoFileSizeLimit, identities[k]);
    };
    // Parsed side by side; taken, counted for progress and revised in walk order.
    LoadDocumentsInOrder(candidates.size(), read, [&](std::size_t k, std::unique_ptr<CXmlDoc> document) {
        const platform::FoundFile& found = candidates[k];
        if (!document) {
            // A file that is no XML is no language file; one that cannot
            // even be opened may well be one.
            if (const int error = platform::OpenForReadingErrorAt(found.folder->Fd(), found.name))
                outcome.unreadableFiles.push_back({found.path, std::generic_category().message(error)});
            return;
        }
        if (!document->RootElement())
            return;
        LanguageFileDocument loaded;
        loaded.document = std::move(document);
        loaded.path = found.path;
        loaded.folder = found.folder;
        loaded.name = found.name;
        loaded.identity = identities[k];
        state.LoadedDocuments().push_back(std::move(loaded));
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
    // order: the progress values stay those of that loop. Each file was
    // matched as soon as it was parsed, before the number of files to divide
    // by was known, so the values follow once every file is in.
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

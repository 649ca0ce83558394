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
#include "reviser/UpdateReport.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <new>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <utility>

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

// The walk's reports of what it could not list and the links it passed over
// go into the outcome.
void ReportWalkProblems(platform::WalkCalls& calls, ApplyOutcome& outcome)
{
    calls.onProblem = [&](const std::string& unlisted, int error) {
        outcome.unreadableFiles.push_back({unlisted, std::generic_category().message(error)});
    };
    calls.onLinkPassedOver = [&](const std::string& link, bool toFolder, platform::LinkRefusal why) {
        if (toFolder || IsLanguageFileName(link))
            outcome.linksPassedOver.push_back(
                {link, why == platform::LinkRefusal::OwnedByAnother ? kLinkOwnedByAnother : kLinkInOpenFolder});
    };
}

// How many language files a walk of `top` finds, for the progress bar; no
// handle of the walk is kept.
std::uint32_t CountLanguageFiles(const platform::SharedFolder& top, const std::string& folder)
{
    std::uint32_t count = 0;
    platform::WalkCalls calls;
    calls.onFile = [&](const platform::FoundFile& file) { count += IsLanguageFileName(file.path) ? 1 : 0; };
    platform::FolderWalker(platform::LinkTrust::OwnerOrRoot).Walk(top, folder, calls);
    return count;
}

std::uint64_t SizeOf(const platform::FoundFile& file)
{
    struct stat info {};
    return fstatat(file.folder->Fd(), file.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0
               ? static_cast<std::uint64_t>(info.st_size)
               : 0;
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
        outcome.linksPassedOver.push_back({problem.passedOverLink, kLinkOwnedByAnother});
    else if (problem.error == ENOENT || problem.error == ENOTDIR)
        outcome.folderFound = false;
    else
        outcome.unreadableFiles.push_back({top, std::generic_category().message(problem.error)});
    return nullptr;
}

// Temporaries a killed run left beside the files go with the next run that
// revises their folders, swept through the same handles, each folder once.
void SweepStaleTemporariesBeside(const std::vector<platform::FoundFile>& files,
                                 std::set<std::pair<dev_t, ino_t>>& swept)
{
    for (const platform::FoundFile& file : files) {
        struct stat info {};
        if (fstat(file.folder->Fd(), &info) == 0 && swept.insert({info.st_dev, info.st_ino}).second)
            platform::SweepStaleTemporariesAt(file.folder->Fd());
    }
}

// Why a file with other hard links is not rewritten: the new file would
// take this name only, and the others would keep the old text unnoticed.
std::string HardLinkRefusal(std::uint64_t names)
{
    if (names == 2)
        return "also linked under another name, which would keep the old text";
    return "also linked under " + std::to_string(names - 1) + " other names, which would keep the old text";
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
    else if (file.identity.names > 1)
        refusal = HardLinkRefusal(file.identity.names);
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
    file.folder.reset();
}

// Files of one walk worked through a few at a time: their folders stay open
// only until they are saved, so a tree of any size needs a handful of
// handles, and the trees parsed side by side stay within a budget, so the
// memory a run needs follows its largest file, not the number of files.
class FileBatches {
public:
    static constexpr std::size_t kMaxFiles = 16;
    static constexpr std::uint64_t kMaxBytes = 32ull << 20;

    using Revise = std::function<void(std::vector<platform::FoundFile>&)>;
    explicit FileBatches(Revise revise) : m_revise(std::move(revise)) {}

    void Add(const platform::FoundFile& file)
    {
        const std::uint64_t size = SizeOf(file);
        if (!m_files.empty() && (m_files.size() >= kMaxFiles || m_bytes + size > kMaxBytes))
            Flush();
        m_files.push_back(file);
        m_bytes += size;
    }

    void Flush()
    {
        if (!m_files.empty())
            m_revise(m_files);
        m_files.clear();
        m_bytes = 0;
    }

private:
    Revise m_revise;
    std::vector<platform::FoundFile> m_files;
    std::uint64_t m_bytes = 0;
};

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
    state.filesFound = top ? CountLanguageFiles(top, folder) : 0;
    // From reading to saving, no other reviser may revise the folders of
    // the files at hand; a preview writes nothing and never waits.
    bool waited = false;
    RevisionLocks locks(state.lockWait, [&](const std::string& held) {
        waited = true;
        if (observer)
            observer->OnWaitingForFolder(held);
    });
    std::set<std::pair<dev_t, ino_t>> swept;
    const auto take = [&](const platform::FoundFile& found, std::unique_ptr<CXmlDoc> document,
                          const FileIdentity& identity, int problem) {
        if (!document) {
            // A file that is no XML is no language file; one that cannot
            // even be opened may well be one, and so may one too large.
            if (problem)
                outcome.unreadableFiles.push_back({found.path, LanguageFileProblemText(problem)});
            else if (const int error = platform::OpenForReadingErrorAt(found.folder->Fd(), found.name))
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
        loaded.identity = identity;
        state.LoadedDocuments().push_back(std::move(loaded));
        state.stepsDone += 1;
        // A file may have come since the count.
        progress.Post(state.stepsDone * 50 / std::max(state.filesFound, state.stepsDone));
        if (entryCount == 0)
            return;
        try {
            ReviseFile(entries, state.LoadedDocuments().back(), method, mode, outcome);
        } catch (const std::bad_alloc&) {
            LanguageFileDocument& file = state.LoadedDocuments().back();
            file.document.reset();
            file.folder.reset();
            outcome.unwritableFiles.push_back({found.path, std::generic_category().message(ENOMEM)});
        }
    };
    FileBatches batches([&](std::vector<platform::FoundFile>& files) {
        if (mode == ApplyMode::Write && !locks.LockFolders(files))
            outcome.busy = true;
        // The status line names the folder again once a wait is over.
        if (std::exchange(waited, false) && observer)
            observer->OnFolderStarted(FolderStartedText(folder, label));
        std::vector<FileIdentity> identities(files.size());
        std::vector<int> readProblems(files.size(), 0);
        const auto read = [&](std::size_t k, std::string& bytes) {
            if (ReadWholeFileAt(files[k].folder->Fd(), files[k].name, bytes, kMaxLanguageFileBytes, identities[k]))
                return true;
            readProblems[k] = errno == EFBIG || errno == ENOMEM ? errno : 0;
            return false;
        };
        // Parsed side by side; taken, counted for progress and revised in walk order.
        LoadDocumentsInOrder(files.size(), read, [&](std::size_t k, std::unique_ptr<CXmlDoc> document, int problem) {
            take(files[k], std::move(document), identities[k], problem ? problem : readProblems[k]);
        });
        if (mode == ApplyMode::Write)
            SweepStaleTemporariesBeside(files, swept);
        locks.Release();
    });
    if (top) {
        platform::WalkCalls calls;
        ReportWalkProblems(calls, outcome);
        calls.onFile = [&](const platform::FoundFile& file) {
            if (IsLanguageFileName(file.path))
                batches.Add(file);
        };
        platform::FolderWalker(platform::LinkTrust::OwnerOrRoot).Walk(top, folder, calls);
        batches.Flush();
    }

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

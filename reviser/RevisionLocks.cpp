#include "reviser/RevisionLocks.h"

#include <algorithm>
#include <map>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace lingua::reviser {

bool RevisionLocks::LockFolders(std::vector<platform::FoundFile>& files)
{
    using Identity = std::pair<dev_t, ino_t>;
    // By device and inode: the same folder reached by two ways is one lock,
    // and every run takes its locks in the same order, so two runs that
    // meet in two folders never hold one each while waiting for the other.
    std::map<Identity, const platform::FoundFile*> folders;
    std::vector<Identity> identities(files.size());
    for (std::size_t k = 0; k < files.size(); ++k) {
        struct stat info {};
        if (fstat(files[k].folder->Fd(), &info) != 0)
            continue;
        identities[k] = {info.st_dev, info.st_ino};
        folders.emplace(identities[k], &files[k]);
    }
    std::set<Identity> busy;
    for (const auto& [identity, file] : folders) {
        std::string named = platform::PathOfHandle(file->folder->Fd());
        if (named.empty())
            named = file->path.substr(0, file->path.rfind('/') + 1);
        const auto start = std::chrono::steady_clock::now();
        m_locks.push_back(std::make_unique<platform::FolderLock>(file->folder->Fd(), start + m_allowance, [&] {
            if (m_said.insert(named).second)
                m_onWaiting(named);
        }));
        m_allowance -= std::min(m_allowance, std::chrono::steady_clock::now() - start);
        if (m_locks.back()->Busy())
            busy.insert(identity);
    }
    if (busy.empty())
        return true;
    std::vector<platform::FoundFile> kept;
    for (std::size_t k = 0; k < files.size(); ++k)
        if (!busy.count(identities[k]))
            kept.push_back(std::move(files[k]));
    files = std::move(kept);
    return false;
}

} // namespace lingua::reviser

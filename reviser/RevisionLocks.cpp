#include "reviser/RevisionLocks.h"

#include <algorithm>
#include <set>

namespace lingua::reviser {

namespace {

// `path` is `folder` or lies below it.
bool Within(const std::string& path, const std::string& folder)
{
    if (folder == "/")
        return true;
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/');
}

} // namespace

bool RevisionLocks::LockTarget(const platform::SharedFolder& top, const std::string& shown)
{
    m_top = platform::PathOfHandle(top->Fd());
    m_locks.push_back(std::make_unique<platform::FolderLock>(m_top, m_maxWait, [&] { m_onWaiting(shown); }));
    return !m_locks.back()->Busy();
}

bool RevisionLocks::LockLinkedFolders(std::vector<platform::FoundFile>& files)
{
    std::vector<std::string> paths(files.size());
    std::set<std::string> outside;
    for (std::size_t k = 0; k < files.size(); ++k) {
        paths[k] = platform::PathOfHandle(files[k].folder->Fd());
        // The folders above the target are already held shared: a link that
        // leads up is covered as far as this run can cover it.
        if (!paths[k].empty() && !Within(paths[k], m_top) && !Within(m_top, paths[k]))
            outside.insert(paths[k]);
    }
    // In path order, the topmost of nested folders only: every run takes its
    // locks from the root down.
    std::vector<std::string> roots;
    for (const std::string& path : outside)
        if (roots.empty() || !Within(path, roots.back()))
            roots.push_back(path);
    std::vector<std::string> busy;
    for (const std::string& root : roots) {
        m_locks.push_back(std::make_unique<platform::FolderLock>(root, m_maxWait, [&] { m_onWaiting(root); }));
        if (m_locks.back()->Busy())
            busy.push_back(root);
    }
    if (busy.empty())
        return true;
    std::vector<platform::FoundFile> kept;
    for (std::size_t k = 0; k < files.size(); ++k)
        if (std::none_of(busy.begin(), busy.end(), [&](const std::string& root) { return Within(paths[k], root); }))
            kept.push_back(std::move(files[k]));
    files = std::move(kept);
    return false;
}

} // namespace lingua::reviser

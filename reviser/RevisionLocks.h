#pragma once
// The folder locks one folder's revision holds from loading to saving: the
// target folder's, and those of the folders outside it that followed links
// lead its writes to, so that packages on the same files through a link
// take turns too. No wait lasts for ever: a folder held longer is busy.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FolderLock.h"
#include "platform/FolderWalk.h"

namespace lingua::reviser {

class RevisionLocks {
public:
    // `onWaiting` hears once of each folder the revision has to wait for.
    RevisionLocks(std::chrono::milliseconds maxWait, std::function<void(const std::string& folder)> onWaiting)
        : m_maxWait(maxWait), m_onWaiting(std::move(onWaiting))
    {}

    // Locks the open target folder, which messages name `shown`; false when
    // it is busy.
    bool LockTarget(const platform::SharedFolder& top, const std::string& shown);
    // Locks the folders outside the target that `files` lie in, and leaves
    // out the files of a folder that is busy; false when one was.
    bool LockLinkedFolders(std::vector<platform::FoundFile>& files);

private:
    std::chrono::milliseconds m_maxWait;
    std::function<void(const std::string&)> m_onWaiting;
    std::string m_top; // the target folder's own path
    std::vector<std::unique_ptr<platform::FolderLock>> m_locks;
};

} // namespace lingua::reviser

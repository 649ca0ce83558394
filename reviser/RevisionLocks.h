#pragma once
// The folder locks a revision holds while it works through some language
// files: the folders those files lie in, inside the installation or where a
// followed link leads, from reading the files to saving them. Never a folder
// above them. No wait lasts for ever: the waits of one target folder share
// one allowance, and a folder held longer than what is left of it is busy.

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/FolderLock.h"
#include "platform/FolderWalk.h"

namespace lingua::reviser {

class RevisionLocks {
public:
    // `onWaiting` hears once of each folder the revision has to wait for.
    RevisionLocks(std::chrono::milliseconds maxWait, std::function<void(const std::string& folder)> onWaiting)
        : m_allowance(maxWait), m_onWaiting(std::move(onWaiting))
    {}

    // Locks each folder that `files` lie in, once and in one order for every
    // run, and leaves out the files of a folder that is busy; false when one
    // was.
    bool LockFolders(std::vector<platform::FoundFile>& files);
    // Lets every folder go.
    void Release() { m_locks.clear(); }

private:
    std::chrono::steady_clock::duration m_allowance; // what is left to wait, in all
    std::function<void(const std::string&)> m_onWaiting;
    std::vector<std::unique_ptr<platform::FolderLock>> m_locks;
    std::set<std::string> m_said; // folders already waited for
};

} // namespace lingua::reviser

#pragma once
// Whether this process could replace a file, asked without writing anything:
// a preview tells the user in advance which files a run would fail on.

#include <string>

namespace lingua::platform {

// 0 when the file (a link: the file it leads to) could be replaced the way
// the language-file writer does it: a new file in its folder renamed over
// it, with one retry after adding the owner's write bit. Otherwise the
// errno that stands in the way (EACCES, EROFS, ENOENT, ...).
int ReplaceAccessError(const std::string& path);

// The same for the regular file `name` of an open folder, never through a
// link (a link there is EPERM: a run does not follow it).
int ReplaceAccessErrorAt(int folderHandle, const std::string& name);

// 0 when this process may create files in `folder`, else the errno that
// stands in the way (EACCES for a folder owned by root, EROFS, ENOENT, ...).
int FolderWriteError(const std::string& folder);

// Whether `folder` (a link: the folder it leads to) belongs to this process's
// effective user. A program it writes there to run cannot be swapped by
// another user who may only write into the folder.
bool FolderOwnedByUser(const std::string& folder);

} // namespace lingua::platform

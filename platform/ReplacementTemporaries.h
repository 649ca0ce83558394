#pragma once
// The hidden temporary files FileReplacer names while it replaces a file,
// and the clean-up of those a process killed at the wrong moment left.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lingua::platform {

// "." + the replaced file's name + "." + 16 lowercase hex digits of `random`.
std::string ReplacementTemporaryName(std::string_view replacedName, std::uint64_t random);

// The 16 digits a writer names its temporaries with: its process id in the
// first eight, so that a later sweep can tell a writer that is gone, and
// eight of `random`.
std::uint64_t WriterSuffix(std::uint64_t random);

// The replaced file's name when `entry` is named like a replacement
// temporary; empty otherwise.
std::string ReplacedNameOf(std::string_view entry);

// No save takes this long; a temporary left unchanged for longer has lost
// its writer.
inline constexpr std::chrono::seconds kStaleTemporaryAge = std::chrono::minutes(10);

// Removes from `folder` the replacement temporaries nobody will commit: a
// name of the pattern above beside the file it names, a regular file with
// no other link, owned by this process's user, whose writer holds no lock on
// it (a writer locks its temporary until it is renamed or removed) and
// either named by a process that no longer runs, or, when that cannot be
// known (the process id is taken again, or older names), unchanged for at
// least `minimumAge`. Anything else, however alike, stays. Returns how many
// went.
std::size_t SweepStaleTemporaries(const std::string& folder, std::chrono::seconds minimumAge = kStaleTemporaryAge);
// The same in an open folder.
std::size_t SweepStaleTemporariesAt(int folderHandle, std::chrono::seconds minimumAge = kStaleTemporaryAge);

} // namespace lingua::platform

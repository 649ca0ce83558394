/*
 * Pulls the two texts out of a package file. The file is opened exclusively, with one delayed
 * retry when another opener holds it, and the fixed-size trailer at its end is read and decoded to
 * find where the texts lie. Only after the trailer checks out is the whole file mapped read-only.
 * Each text is then taken as the zero-terminated run of bytes starting at its offset, and the
 * outputs are assigned only when both texts are found.
 */
#include "reviser/PackageReader.h"

#include "common/ReviserPackageFormat.h"
#include "platform/DebugOutput.h"
#include "platform/ExclusiveFile.h"

#include <cstring>
#include <thread>

namespace lingua::reviser {

namespace {

using platform::DebugOutput;

// The zero-terminated text at `offset`; false when the offset lies outside
// the view or no zero byte follows inside it.
bool TextAt(const unsigned char* data, std::size_t size, std::uint64_t offset, std::string& text)
{
    if (offset >= size)
        return false;
    // The search stops at the end of the view, so a text with no terminator before the file ends
    // is refused rather than read past the mapping.
    const void* end = std::memchr(data + offset, 0, size - static_cast<std::size_t>(offset));
    if (!end)
        return false;
    // The length stops before the zero byte, so the terminator is not part of the text.
    text.assign(reinterpret_cast<const char*>(data + offset), static_cast<const unsigned char*>(end) - (data + offset));
    return true;
}

bool OpenWithRetry(platform::ExclusiveFile& file, const std::string& path, const PackageReadOptions& options)
{
    int error = 0;
    if (file.Open(path, error))
        return true;
    // Only the in-use error earns the single retry; every other open error fails at once, and the
    // error logged below is the one from the last attempt.
    if (error == platform::kErrorFileInUse) {
        std::this_thread::sleep_for(options.inUseRetryDelay);
        DebugOutput("revise! open failed1 with error 32");
        if (file.Open(path, error))
            return true;
    }
    DebugOutput("revise! open failed " + std::to_string(error));
    return false;
}

} // namespace

bool ReadPackage(const std::string& programPath, std::string& revisionDocument, std::string& folderListText,
                 const PackageReadOptions& options)
{
    revisionDocument.clear();
    platform::ExclusiveFile file;
    if (!OpenWithRetry(file, programPath, options))
        return false;

    std::uint64_t size = 0;
    unsigned char bytes[package::kTrailerSize] = {};
    package::Trailer trailer;
    // The size test comes before the subtraction, so a file shorter than the trailer never yields
    // a wrapped-around read offset.
    if (!file.Size(size) || size < package::kTrailerSize ||
        !file.ReadAt(size - package::kTrailerSize, bytes, sizeof bytes) || !package::DecodeTrailer(bytes, trailer)) {
        DebugOutput("revise! check failed");
        return false;
    }

    platform::ReadOnlyMapping view;
    if (!view.Map(file)) {
        DebugOutput("revise! mapping failed");
        return false;
    }
    std::string document;
    std::string folderList;
    // A text must start and end inside the file: anything else is no package
    // that the writer made.
    if (!TextAt(view.Data(), view.Size(), trailer.documentOffset, document) ||
        !TextAt(view.Data(), view.Size(), trailer.folderListOffset, folderList)) {
        DebugOutput("revise! check failed");
        return false;
    }
    revisionDocument = std::move(document);
    folderListText = std::move(folderList);
    return true;
}

} // namespace lingua::reviser

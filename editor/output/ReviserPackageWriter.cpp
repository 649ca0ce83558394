/*
 * Builds a reviser package as one buffer and stores it in a single replacement. FolderListText
 * normalises the program folder's folder-list file by loading and saving it, with CR LF line ends.
 * WriteReviserPackage sizes the package from its trailer, then copies the image, the document, a
 * zeroed terminator, the folder-list text and the encoded trailer into the FileReplacer's buffer
 * and commits it. Both refusals come before Begin, so a refused destination is never touched.
 * WriteReviserPackageFromImageFile first reads the image from disk.
 */
#include "editor/output/ReviserPackageWriter.h"

#include "common/FileReading.h"
#include "common/LineEnds.h"
#include "common/ReviserPackageFormat.h"
#include "platform/FileAttributes.h"
#include "platform/FileReplacer.h"
#include "platform/FolderListIni.h"
#include "platform/FolderWalk.h"

#include <cerrno>
#include <cstring>

namespace lingua::editor::output {

std::string FolderListText(const std::string& programFolder)
{
    std::string bytes;
    // A missing, unreadable or empty file gives an empty folder-list text, so the package then
    // carries a folder list of zero bytes.
    if (!ReadWholeFile(platform::WithTrailingSeparator(programFolder) + kFolderListFileName, bytes) || bytes.empty())
        return {};
    platform::FolderListIni folderList;
    folderList.SetSpaces(false);
    folderList.Load(bytes); // a load error leaves what was read
    std::string saved;
    folderList.Save(saved, false);
    // The reader ends the text at its first zero byte; nothing after it could travel.
    saved.resize(std::strlen(saved.c_str()));
    std::string text;
    AppendWithCrLf(text, saved);
    return text;
}

platform::FileResult WriteReviserPackage(const std::string& destination, std::string_view patchImage,
                                         const std::string& revisionDocument, const std::string& programFolder)
{
    // The document is followed by zero bytes as its terminator, so a zero byte inside it would end
    // it early for the reader.
    if (revisionDocument.find('\0') != std::string::npos)
        return platform::FileResult::Failed(EINVAL);
    // Replacing by rename would get past a read-only file; the user marked it
    // so to keep it as it is.
    if (!platform::IsWritableFile(destination))
        return platform::FileResult::Failed(EACCES);
    const std::string folderList = FolderListText(programFolder);
    // The buffer is exactly totalSize bytes, so the copies below must fill it in this order and
    // end where EncodeTrailer writes.
    const package::Trailer trailer = package::TrailerFor(patchImage.size(), revisionDocument.size(), folderList.size());

    platform::FileReplacer file;
    // The mode 0777, reduced by the process umask, makes a new package executable; a failed Begin
    // is returned unchanged and nothing has been written.
    if (platform::FileResult begun = file.Begin(destination, trailer.totalSize, 0777); !begun)
        return begun;
    unsigned char* out = file.Data();
    std::memcpy(out, patchImage.data(), patchImage.size());
    out += patchImage.size();
    std::memcpy(out, revisionDocument.data(), revisionDocument.size());
    out += revisionDocument.size();
    std::memset(out, 0, package::kDocumentTerminatorSize);
    out += package::kDocumentTerminatorSize;
    std::memcpy(out, folderList.data(), folderList.size());
    out += folderList.size();
    package::EncodeTrailer(trailer, out);
    // The destination is replaced only here, once every byte is in place.
    return file.Commit();
}

platform::FileResult WriteReviserPackageFromImageFile(const std::string& destination, const std::string& patchImagePath,
                                                      const std::string& revisionDocument,
                                                      const std::string& programFolder)
{
    std::string image;
    // The read failure is reported with the errno it left.
    if (!ReadWholeFile(patchImagePath, image))
        return platform::FileResult::FromErrno();
    return WriteReviserPackage(destination, image, revisionDocument, programFolder);
}

} // namespace lingua::editor::output

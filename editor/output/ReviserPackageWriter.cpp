#include "editor/output/ReviserPackageWriter.h"

#define SI_CONVERT_ICU
#include <SimpleIni.h>

#include "common/ReviserPackageFormat.h"
#include "platform/AnsiCodePage.h"
#include "platform/FileAttributes.h"
#include "platform/FileReplacer.h"
#include "platform/FolderWalk.h"
#include "platform/WholeFile.h"

#include <cerrno>
#include <cstring>

namespace lingua {

namespace {

std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

} // namespace

std::string FolderListText(const std::string& programFolder)
{
    std::string bytes;
    if (!platform::ReadWholeFile(platform::WithTrailingSeparator(programFolder) + kFolderListFileName, bytes) ||
        bytes.empty())
        return {};
    platform::UseAnsiCodePageForIni();
    CSimpleIniW folderList(false, false, false);
    folderList.SetSpaces(false);
    folderList.LoadData(bytes.data(), bytes.size()); // a load error leaves what was read
    std::string saved;
    folderList.Save(saved, false);
    // The reader ends the text at its first zero byte; nothing after it could travel.
    saved.resize(std::strlen(saved.c_str()));
    return WithCrLf(saved);
}

platform::FileResult WriteReviserPackage(const std::string& destination, std::string_view patchImage,
                                         const std::string& revisionDocument, const std::string& programFolder)
{
    if (revisionDocument.find('\0') != std::string::npos)
        return platform::FileResult::Failed(EINVAL);
    // Replacing by rename would get past a read-only file; the user marked it
    // so to keep it as it is.
    if (!platform::IsWritableFile(destination))
        return platform::FileResult::Failed(EACCES);
    const std::string folderList = FolderListText(programFolder);
    const package::Trailer trailer = package::TrailerFor(patchImage.size(), revisionDocument.size(), folderList.size());

    platform::FileReplacer file;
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
    return file.Commit();
}

platform::FileResult WriteReviserPackageFromImageFile(const std::string& destination, const std::string& patchImagePath,
                                                      const std::string& revisionDocument,
                                                      const std::string& programFolder)
{
    std::string image;
    if (!platform::ReadWholeFile(patchImagePath, image))
        return platform::FileResult::FromErrno();
    return WriteReviserPackage(destination, image, revisionDocument, programFolder);
}

} // namespace lingua

#include "reviser/LanguageFileSaver.h"

#include <cerrno>

#include "common/CXmlDoc.h"
#include "common/LineEnds.h"
#include "platform/FileAttributes.h"
#include "platform/FileReplacer.h"
#include "platform/MemoryStream.h"

namespace lingua::reviser {

namespace {

bool PrintDocument(const TiXmlDocument& document, std::string& printed)
{
    // TinyXML's language-file layout comes only from its FILE printer.
    return platform::CaptureStream([&](std::FILE* stream) { document.Print(stream); }, printed);
}

platform::FileResult WriteAttempt(const std::string& path, const std::string& bytes)
{
    // A read-only file refuses the write, as opening it for writing would;
    // a linked language file is revised where it lies.
    if (!platform::IsWritableFile(path))
        return platform::FileResult::Failed(EACCES);
    return platform::ReplaceFileContents(path, bytes, 0666, platform::LinkPolicy::ReplaceTarget);
}

} // namespace

bool LanguageFileBytes(CXmlDoc& document, std::string& bytes)
{
    std::string printed;
    bytes.clear();
    if (!PrintDocument(document.Document(), printed))
        return false;
    bytes.reserve(printed.size() + printed.size() / 8 + 3);
    if (document.HasByteOrderMark())
        bytes += "\xEF\xBB\xBF";
    AppendWithCrLf(bytes, printed);
    return true;
}

platform::FileResult SaveLanguageFile(const std::string& path, const std::string& bytes)
{
    const platform::FileResult first = WriteAttempt(path, bytes);
    if (first)
        return first;
    platform::FileAttributes original;
    if (!platform::ReadFileAttributes(path, original))
        return first;
    platform::FileAttributes inverted = original;
    inverted.readOnly = !original.readOnly;
    if (!platform::WriteFileAttributes(path, inverted))
        return first;
    const platform::FileResult second = WriteAttempt(path, bytes);
    // The file keeps the attributes it had: read-only stays read-only, and a
    // writable file that failed for another reason stays writable.
    platform::WriteFileAttributes(path, original);
    // The attempt on the writable file tells why the write failed.
    return original.readOnly ? second : first;
}

} // namespace lingua::reviser

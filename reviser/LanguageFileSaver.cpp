#include "reviser/LanguageFileSaver.h"

#include <cerrno>

#include "common/CXmlDoc.h"
#include "common/XmlPrinting.h"
#include "platform/FileAttributes.h"
#include "platform/FileReplacer.h"
#include "platform/MemoryStream.h"

namespace lingua::reviser {

namespace {

// Appends the document in TinyXML's language-file layout, which comes only
// from its FILE printer, with CR LF line ends.
bool PrintDocument(TiXmlDocument& document, std::string& bytes)
{
    return platform::CaptureStreamWithCrLf([&](std::FILE* stream) { PrintXmlDocument(document, stream); }, bytes);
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
    bytes.clear();
    if (document.HasByteOrderMark())
        bytes += "\xEF\xBB\xBF";
    if (PrintDocument(document.Document(), bytes))
        return true;
    bytes.clear();
    return false;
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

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
bool PrintDocument(CXmlDoc& document, std::string& bytes)
{
    return platform::CaptureStreamWithCrLf(
        [&](std::FILE* stream) { PrintXmlDocument(document.Document(), stream, document.ReadsUtf8()); }, bytes);
}

platform::FileResult WriteAttempt(int folder, const std::string& name, const FileIdentity& read,
                                  const std::string& bytes, FileIdentity& written)
{
    platform::FileAttributes attributes;
    if (!platform::ReadFileAttributesAt(folder, name, read, attributes))
        return platform::FileResult::NoLongerTheFileRead();
    // A read-only file refuses the write, as opening it for writing would;
    // an immutable one says so.
    if (const int error = platform::WritableFileErrorAt(folder, name))
        return platform::FileResult::Failed(error);
    platform::FileReplacer replacer;
    platform::FileResult result = replacer.BeginReplacing(folder, name, read, 0);
    if (result)
        result = replacer.Write(bytes);
    if (result)
        result = replacer.Commit();
    if (result)
        written = replacer.Written();
    return result;
}

} // namespace

bool LanguageFileBytes(CXmlDoc& document, std::string& bytes)
{
    bytes.clear();
    if (document.HasByteOrderMark())
        bytes += "\xEF\xBB\xBF";
    if (PrintDocument(document, bytes))
        return true;
    bytes.clear();
    return false;
}

platform::FileResult SaveLanguageFile(int folder, const std::string& name, const FileIdentity& read,
                                      const std::string& bytes)
{
    FileIdentity written;
    const platform::FileResult first = WriteAttempt(folder, name, read, bytes, written);
    if (first || first.Error() == platform::FileResult::NoLongerTheFileRead().Error())
        return first;
    platform::FileAttributes original;
    if (!platform::ReadFileAttributesAt(folder, name, read, original))
        return first;
    platform::FileAttributes inverted = original;
    inverted.readOnly = !original.readOnly;
    if (!platform::WriteFileAttributesAt(folder, name, read, inverted))
        return first;
    const platform::FileResult second = WriteAttempt(folder, name, read, bytes, written);
    // The file keeps the attributes it had: read-only stays read-only, and a
    // writable file that failed for another reason stays writable.
    platform::WriteFileAttributesAt(folder, name, second ? written : read, original);
    // The attempt on the writable file tells why the write failed.
    return original.readOnly ? second : first;
}

} // namespace lingua::reviser

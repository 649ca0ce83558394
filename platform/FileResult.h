#pragma once
// The outcome of writing a file: success, or the system's reason for the
// failure. Every layer of the write path hands it on unchanged, so the user
// sees why a file could not be written ("No space left on device") instead
// of only that it could not.

#include <string>
#include <system_error>

namespace lingua::platform {

class FileResult {
public:
    FileResult() = default; // written
    explicit FileResult(std::error_code error) : m_error(error) {}
    // A failure with an errno value, e.g. FileResult::Failed(EACCES).
    static FileResult Failed(int errorNumber);
    // The failure the last system call left in errno (EIO when it left none).
    static FileResult FromErrno();
    // The file to be replaced is no longer the one that was read: another
    // process renamed, removed or replaced it meanwhile.
    static FileResult NoLongerTheFileRead();
    // A file of the user's own is owned by another user.
    static FileResult OwnedByAnotherUser();

    // True when the file was written.
    explicit operator bool() const { return !m_error; }
    const std::error_code& Error() const { return m_error; }
    // The system's text for the failure; empty when the file was written.
    std::string Reason() const;

private:
    std::error_code m_error;
};

} // namespace lingua::platform

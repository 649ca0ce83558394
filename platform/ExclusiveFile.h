#pragma once
// A file opened for reading that no other opener may use while it is open,
// and a read-only mapping of it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace lingua::platform {

// The error code of "the file is in use by another opener" (the Windows
// sharing violation); other failures report the system's own error number.
constexpr int kErrorFileInUse = 32;

class ExclusiveFile {
public:
    ExclusiveFile() = default;
    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;

    // Opens an existing file for reading and locks it exclusively without
    // waiting. On failure `error` is kErrorFileInUse when another opener holds
    // it, else the system error number.
    bool Open(const std::string& path, int& error);
    void Close();

    // Size in bytes; false when it cannot be found out.
    bool Size(std::uint64_t& size) const;
    // Reads exactly `length` bytes at `offset`.
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length) const;

    int NativeHandle() const { return m_fd; }

private:
    int m_fd = -1;
};

// A read-only view of a whole open file. Empty files cannot be mapped.
class ReadOnlyMapping {
public:
    ReadOnlyMapping() = default;
    ~ReadOnlyMapping();
    ReadOnlyMapping(const ReadOnlyMapping&) = delete;
    ReadOnlyMapping& operator=(const ReadOnlyMapping&) = delete;

    bool Map(const ExclusiveFile& file);
    void Unmap();
    const unsigned char* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

private:
    const unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace lingua::platform

/*
 * Wraps libgettextpo so that it reads and writes only in-memory files and reports its problems
 * into a caller's list instead of ending the program. Each call into the library takes one
 * process-wide mutex, points the thread-local sink at the caller's list and sets a jump point. The
 * handlers record errors and fatal errors there and jump back on a fatal one, which the locked
 * helpers turn into a null file or false. MemoryFile supplies a memfd that the library opens by
 * its /proc/self/fd path, filled before reading and read back after writing.
 */
#include "editor/exchange/PoLibrary.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csetjmp>
#include <mutex>

namespace lingua::editor::exchange {

namespace {

// Owns a string the library allocated, releasing it with std::free.
struct TextRelease {
    void operator()(char* text) const { std::free(text); }
};
using LibraryText = std::unique_ptr<char, TextRelease>;

// problems is where the handlers append; fatal is the jump point of the locked helper currently
// inside the library.
struct ProblemSink {
    std::vector<ExchangeProblem>* problems;
    std::jmp_buf fatal;
};

// Set only while the library lock is held and cleared afterwards; while it is null the handlers
// record nothing and do not jump.
thread_local ProblemSink* t_sink = nullptr;

// The library keeps its error handler and its reader's state in globals.
std::mutex& LibraryLock()
{
    static std::mutex lock;
    return lock;
}

void Take(int severity, const char* filename, std::size_t line, const char* text)
{
    // Warnings are dropped; only errors and fatal errors reach the list.
    if (severity < PO_SEVERITY_ERROR || !t_sink)
        return;
    std::string reason = text ? text : "";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();
    // A problem gets a line only when the library names a file and a line other than (size_t)-1;
    // otherwise it gets 0.
    const int at = filename && line != static_cast<std::size_t>(-1) ? static_cast<int>(line) : 0;
    t_sink->problems->push_back({at, reason});
}

// The library frees a message after the handler returns; a fatal one it
// never frees, since it expects the program to end there. Those come only
// from failed reads and writes of its own stream, which here is memory.
void OnProblem(int severity, po_message_t, const char* filename, std::size_t line, std::size_t, int, const char* text)
{
    Take(severity, filename, line, text);
    if (severity == PO_SEVERITY_FATAL_ERROR && t_sink)
        std::longjmp(t_sink->fatal, 1);
}

void OnPairProblem(int severity, po_message_t, const char* filename1, std::size_t line1, std::size_t, int,
                   const char* text1, po_message_t, const char* filename2, std::size_t line2, std::size_t, int,
                   const char* text2)
{
    // Both messages of a pair are recorded, each with its own file and line.
    Take(severity, filename1, line1, text1);
    Take(severity, filename2, line2, text2);
    if (severity == PO_SEVERITY_FATAL_ERROR && t_sink)
        std::longjmp(t_sink->fatal, 1);
}

const po_xerror_handler kHandler = {OnProblem, OnPairProblem};

// A file in memory the library opens by name, so that it reads exactly the
// bytes already read and writes nothing but memory.
class MemoryFile {
public:
    // On failure m_handle is negative, and Open reports false; MFD_CLOEXEC keeps the descriptor
    // out of programs started with exec.
    MemoryFile() : m_handle(memfd_create("lingua-po", MFD_CLOEXEC)) {}
    ~MemoryFile()
    {
        if (m_handle >= 0)
            close(m_handle);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Also checks that the /proc/self/fd path exists, since the library opens the file by that
    // name rather than through the descriptor.
    bool Open() const { return m_handle >= 0 && access(Name().c_str(), F_OK) == 0; }
    std::string Name() const { return "/proc/self/fd/" + std::to_string(m_handle); }

    bool Fill(const std::string& bytes) const
    {
        // Loops because write may store fewer bytes than asked; a return of 0 or an error ends
        // with false.
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t written = write(m_handle, bytes.data() + at, bytes.size() - at);
            if (written <= 0)
                return false;
            at += static_cast<std::size_t>(written);
        }
        return true;
    }

    // pread reads from explicit offsets, starting at 0 whatever the descriptor's own offset; the
    // loop ends at end of file.
    bool Content(std::string& bytes) const
    {
        bytes.clear();
        char buffer[65536];
        for (off_t at = 0;;) {
            const ssize_t got = pread(m_handle, buffer, sizeof buffer, at);
            if (got < 0)
                return false;
            if (got == 0)
                return true;
            bytes.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
    }

private:
    int m_handle;
};

const char* const kNoMemoryFile = "no memory file can be made for the PO library";

// No object with a destructor lives in these frames between setjmp and the
// library's call, so the jump back out skips nothing.
po_file_t ReadLocked(const char* name, ProblemSink& sink)
{
    t_sink = &sink;
    // setjmp returns 0 when first called and nonzero when a handler jumps back after a fatal
    // error; then no file is returned, and the sink is cleared on both paths.
    if (setjmp(sink.fatal) != 0) {
        t_sink = nullptr;
        return nullptr;
    }
    po_file_t file = po_file_read(name, &kHandler);
    t_sink = nullptr;
    return file;
}

void CheckLocked(po_file_t file, ProblemSink& sink)
{
    t_sink = &sink;
    // After a fatal jump the check simply stops; the problems recorded so far, the fatal one
    // included, tell the caller.
    if (setjmp(sink.fatal) == 0)
        po_file_check_all(file, &kHandler);
    t_sink = nullptr;
}

bool WriteLocked(po_file_t file, const char* name, ProblemSink& sink)
{
    t_sink = &sink;
    if (setjmp(sink.fatal) != 0) {
        t_sink = nullptr;
        return false;
    }
    // A null result from the library counts as not written.
    const bool written = po_file_write(file, name, &kHandler) != nullptr;
    t_sink = nullptr;
    return written;
}

} // namespace

// The library's po_file_free leaves every message's msgctxt behind; setting
// it to none frees it.
void PoFileRelease::operator()(po_file* file) const
{
    if (!file)
        return;
    for (const char* const* domain = po_file_domains(file); domain && *domain; ++domain) {
        // Each iterator is released at the end of its pass, before po_file_free runs, and every
        // domain is walked, not only the default one.
        PoMessages messages(po_message_iterator(file, *domain));
        while (po_message_t message = po_next_message(messages.get()))
            po_message_set_msgctxt(message, nullptr);
    }
    po_file_free(file);
}

PoFile CreatePoFile()
{
    return PoFile(po_file_create());
}

PoMessages MessagesOf(po_file_t file)
{
    return PoMessages(po_message_iterator(file, nullptr));
}

std::string PoHeaderField(po_file_t file, const char* field)
{
    // a copy the caller frees, though declared const
    const LibraryText header(const_cast<char*>(po_file_domain_header(file, nullptr)));
    // A file without a header yields an empty string, as does a header without the field.
    if (!header)
        return {};
    const LibraryText value(po_header_field(header.get(), field));
    return value ? value.get() : "";
}

void SetPoHeaderField(std::string& header, const char* field, const std::string& value)
{
    const LibraryText changed(po_header_set_field(header.c_str(), field, value.c_str()));
    header = changed.get();
}

PoFile ReadPoBytes(const std::string& bytes, std::vector<ExchangeProblem>& problems)
{
    const MemoryFile memory;
    // The bytes are written before the library opens the file by name, so it reads exactly them.
    if (!memory.Open() || !memory.Fill(bytes)) {
        problems.push_back({0, kNoMemoryFile});
        return nullptr;
    }
    const std::string name = memory.Name();
    ProblemSink sink{&problems, {}};
    const std::lock_guard<std::mutex> locked(LibraryLock());
    // A fatal error makes ReadLocked return null, which becomes an empty PoFile.
    return PoFile(ReadLocked(name.c_str(), sink));
}

void CheckPoFile(po_file_t file, std::vector<ExchangeProblem>& problems)
{
    ProblemSink sink{&problems, {}};
    const std::lock_guard<std::mutex> locked(LibraryLock());
    CheckLocked(file, sink);
}

bool PoFileBytes(po_file_t file, std::string& bytes, std::vector<ExchangeProblem>& problems)
{
    const MemoryFile memory;
    if (!memory.Open()) {
        problems.push_back({0, kNoMemoryFile});
        return false;
    }
    const std::string name = memory.Name();
    ProblemSink sink{&problems, {}};
    bool written = false;
    {
        const std::lock_guard<std::mutex> locked(LibraryLock());
        // The lock is released before the bytes are read back, which needs no library call.
        written = WriteLocked(file, name.c_str(), sink);
    }
    // Any problem in the list, including one the caller put there earlier, makes this return false
    // with bytes left untouched.
    if (!written || !problems.empty())
        return false;
    if (!memory.Content(bytes)) {
        problems.push_back({0, "the PO text cannot be read back from memory"});
        return false;
    }
    return true;
}

} // namespace lingua::editor::exchange

/*
 * Builds a stdio stream whose writes land in a string through fopencookie, turning each LF into CR
 * LF on the way, for printers that only write to a FILE.
 */
#include "platform/MemoryStream.h"

#include "common/LineEnds.h"

namespace lingua::platform {

namespace {

ssize_t AppendWithCrLfCookie(void* cookie, const char* data, std::size_t size)
{
    AppendWithCrLf(*static_cast<std::string*>(cookie), std::string_view(data, size));
    // Reporting the full size as taken means stdio never sees a short write.
    return static_cast<ssize_t>(size);
}

} // namespace

bool CaptureStreamWithCrLf(const std::function<void(std::FILE*)>& print, std::string& out)
{
    cookie_io_functions_t functions{};
    functions.write = AppendWithCrLfCookie;
    std::FILE* stream = fopencookie(&out, "w", functions);
    if (!stream)
        return false;
    // The printer writes many small pieces; hand them over in large ones.
    std::setvbuf(stream, nullptr, _IOFBF, 1 << 16);
    print(stream);
    const bool failed = std::ferror(stream) != 0;
    // fclose flushes the last buffered block through the cookie, so its result also covers that
    // final write.
    const bool closed = std::fclose(stream) == 0;
    return closed && !failed;
}

} // namespace lingua::platform

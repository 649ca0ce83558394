#include "platform/MemoryStream.h"

#include <cstdlib>

namespace lingua::platform {

bool CaptureStream(const std::function<void(std::FILE*)>& print, std::string& out)
{
    out.clear();
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    if (!stream)
        return false;
    print(stream);
    const bool failed = std::ferror(stream) != 0;
    const bool closed = std::fclose(stream) == 0; // fixes buffer and size
    if (buffer && closed && !failed)
        out.assign(buffer, size);
    std::free(buffer);
    return closed && !failed;
}

} // namespace lingua::platform

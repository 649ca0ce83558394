#include "platform/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace lingua::platform {

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

FileResult WriteWholeFile(const std::string& path, std::string_view bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return FileResult::FromErrno();
    FileResult result;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0)
        result = FileResult::FromErrno();
    if (std::fclose(file) != 0 && result)
        result = FileResult::FromErrno();
    return result;
}

} // namespace lingua::platform

#pragma once
// Readers that take a path get the fuzzer's bytes through one file per
// process, rewritten for every input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

inline const std::string& FuzzInputPath()
{
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder && *folder ? folder : "/tmp") + "/lingua-fuzz-" + std::to_string(getpid()) + ".ini";
    }();
    return path;
}

// Writes the input to FuzzInputPath(); the file is removed at exit.
inline const std::string& WriteFuzzInput(const std::uint8_t* data, std::size_t size)
{
    static const bool removedAtExit = [] { return std::atexit([] { std::remove(FuzzInputPath().c_str()); }) == 0; }();
    (void)removedAtExit;
    const std::string& path = FuzzInputPath();
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

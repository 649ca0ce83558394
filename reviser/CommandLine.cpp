#include "reviser/CommandLine.h"

#include <cstring>

namespace lingua::reviser {

bool IsSilent(int argc, const char* const* argv)
{
    // The switch holds no blank, so testing each argument on its own finds
    // exactly what a search of the whole joined command line would find.
    for (int i = 0; i < argc; ++i)
        if (argv[i] && std::strstr(argv[i], "-silence"))
            return true;
    return false;
}

std::string ApplicationName(const std::string& programPath)
{
    const auto slash = programPath.find_last_of('/');
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

} // namespace lingua::reviser

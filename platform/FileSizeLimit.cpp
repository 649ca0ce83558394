/*
 * Makes a write past the file size limit fail with EFBIG instead of ending the process.
 */
#include "platform/FileSizeLimit.h"

#include <csignal>

namespace lingua::platform {

void ReportFileSizeLimitAsError()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace lingua::platform

#pragma once
// A file size limit (ulimit -f) ends a process that writes past it with
// SIGXFSZ, before it can say which file was too large.

namespace lingua::platform {

// From now on a write past the limit fails with EFBIG ("File too large"),
// which the writer reports like any other failed write.
void ReportFileSizeLimitAsError();

} // namespace lingua::platform

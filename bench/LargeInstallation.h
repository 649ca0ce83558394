#pragma once
// The installation the applier and start-up benchmarks share, and the
// revision document applied to it.

#include <string>

#include "bench/InstallationFixture.h"

namespace lingua::bench {

constexpr int kLargeFiles = 50;
constexpr int kLargeStringsPerFile = 10000;
constexpr int kRevisionEntries = 1000;

// 50 files of 10,000 strings each, made on first use.
const GeneratedInstallation& LargeInstallation();

// 1,000 entries spread over the English texts; nine in ten match one string
// per file, every tenth names a text that no file holds.
const std::string& LargeRevisionDocument();

} // namespace lingua::bench

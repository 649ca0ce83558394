#!/usr/bin/env bash
# The test command: installs what is missing, builds, runs every test.
#   scripts/test.sh [--sanitize]
# --sanitize builds into build-sanitize/ with AddressSanitizer (LeakSanitizer
# on) and UndefinedBehaviorSanitizer and runs every test there; any finding
# fails it. tests/support/lsan-suppressions.txt names the third-party leaks
# that are not ours to give back.
# Without it, the fuzz targets also run for 2,000 inputs each (scripts/fuzz.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
if [ "${1:-}" = --sanitize ]; then
  build="$root/build-sanitize"
  export LINGUA_SANITIZE=1
  export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_stack_use_after_return=1:detect_leaks=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/support/lsan-suppressions.txt:print_suppressions=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
elif [ -n "${1:-}" ]; then
  echo "usage: $0 [--sanitize]" >&2
  exit 2
fi
"$root/scripts/install-deps.sh"
"$root/scripts/check-rules.sh"
LINGUA_BUILD_DIR="$build" "$root/scripts/build.sh"
(cd "$build" && ctest --output-on-failure -j "$(nproc)")
# The Debian package, installed and started, then removed again.
if [ -z "${LINGUA_SANITIZE:-}" ]; then
  "$root/scripts/package-test.sh"
fi
# The fuzz targets, briefly, in their own clang build (build-fuzz/).
if [ -z "${LINGUA_SANITIZE:-}" ]; then
  "$root/scripts/fuzz.sh" --runs 2000
fi

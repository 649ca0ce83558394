#!/usr/bin/env bash
# Configures and builds everything into build/ (or $LINGUA_BUILD_DIR); with
# target names, builds only those. LINGUA_SANITIZE=1 builds with
# AddressSanitizer and UndefinedBehaviorSanitizer (use its own build folder).
#   scripts/build.sh [target...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LINGUA_BUILD_DIR:-$root/build}"
flags=()
if [ "${LINGUA_SANITIZE:-0}" = 1 ]; then
  sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
  flags=(-DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize"
         -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined")
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"

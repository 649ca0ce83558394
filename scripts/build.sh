#!/usr/bin/env bash
# Configures and builds everything into build/ (or $LINGUA_BUILD_DIR); with
# target names, builds only those.
#   scripts/build.sh [target...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LINGUA_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"

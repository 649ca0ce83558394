#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*_fuzz.cpp) with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer into build-fuzz/ and runs each one on its
# seed corpus (fuzz/corpus/<name>/) for a fixed number of inputs.
#   scripts/fuzz.sh [--runs N | --time SECONDS] [name...]
# Names: package_reader, language_file, language_reader, settings, xliff_reader, po_reader (default: all). New inputs
# the fuzzer finds go to build-fuzz/corpus/<name>/, never into the tree; a
# crash leaves its input in build-fuzz/ and fails the script.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LINGUA_FUZZ_BUILD_DIR:-$root/build-fuzz}"
limit=(-runs=2000)
names=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) limit=(-runs="$2"); shift 2 ;;
    --time) limit=(-max_total_time="$2"); shift 2 ;;
    -*) echo "usage: $0 [--runs N | --time SECONDS] [name...]" >&2; exit 2 ;;
    *) names+=("$1"); shift ;;
  esac
done
if [ ${#names[@]} -eq 0 ]; then
  for source in "$root"/fuzz/*_fuzz.cpp; do
    name="$(basename "$source" .cpp)"
    names+=("${name%_fuzz}")
  done
fi
targets=()
for name in "${names[@]}"; do targets+=(--target "fuzz_$name"); done

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DLINGUA_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1 >/dev/null
cmake --build "$build" -j "$(nproc)" "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/support/lsan-suppressions.txt:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for name in "${names[@]}"; do
  corpus="$build/corpus/$name"
  log="$build/fuzz_$name.log"
  mkdir -p "$corpus" "$build/crashes"
  seeds=("$root/fuzz/corpus/$name")
  # The differential reader target starts from every seed of the others too.
  [ "$name" = language_reader ] && seeds=("$root"/fuzz/corpus/*/)
  dict=()
  [ -f "$root/fuzz/$name.dict" ] && dict=(-dict="$root/fuzz/$name.dict")
  # libgettextpo has no frame pointers: its own leaks show the names the
  # suppressions give only with the slow unwinder.
  unwind=()
  [ "$name" = po_reader ] && unwind=(env "ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0")
  # Readers print a debug line for every refused input; sanitizer reports
  # still reach the log with standard error closed.
  if "${unwind[@]}" "$build/fuzz/fuzz_$name" "${limit[@]}" -close_fd_mask=2 -max_len=65536 -timeout=10 "${dict[@]}" \
       -artifact_prefix="$build/crashes/$name-" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    echo "fuzz_$name: $(grep -E '^Done [0-9]+ runs' "$log" || tail -n 1 "$log")"
  else
    tail -n 60 "$log"
    echo "fuzz_$name: FAILED (whole output: $log; the input is in $build/crashes/)" >&2
    exit 1
  fi
done

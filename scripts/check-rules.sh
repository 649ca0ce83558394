#!/usr/bin/env bash
# The house rules CI keeps before any test runs. Prints one line per
# violation, naming the file and the rule, and exits 1 if there is any.
#   scripts/check-rules.sh [--format-only]
#   scripts/check-rules.sh --format     rewrites every file in the house style
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
status=0

if [ "${1:-}" = "--format" ]; then
  git ls-files -z '*.cpp' '*.h' '*.cpp.in' | xargs -0 clang-format -i
  exit
fi

# Formatting: every C++ file as .clang-format lays it out.
while IFS= read -r file; do
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "$file: not formatted as .clang-format says (run: cmake --build build --target format)"
    status=1
  fi
done < <(git ls-files '*.cpp' '*.h' '*.cpp.in')

[ "${1:-}" = "--format-only" ] && exit $status
if [ -x "$root/scripts/check-layers.sh" ]; then
  "$root/scripts/check-layers.sh" || status=1
fi
exit $status

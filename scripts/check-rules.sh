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

if ! command -v clang-format >/dev/null; then
  echo "clang-format: not installed (run: scripts/install-deps.sh)"
  exit 1
fi

# Formatting: every C++ file as .clang-format lays it out. One clang-format
# run for the whole tree; it names each file that differs.
while IFS= read -r file; do
  echo "$file: not formatted as .clang-format says (run: cmake --build build --target format)"
  status=1
done < <(git ls-files -z '*.cpp' '*.h' '*.cpp.in' | xargs -0 clang-format --dry-run -Werror 2>&1 |
           sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | uniq)

[ "${1:-}" = "--format-only" ] && exit $status
if [ -x "$root/scripts/check-layers.sh" ]; then
  "$root/scripts/check-layers.sh" || status=1
fi
exit $status

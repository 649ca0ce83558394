#!/usr/bin/env bash
# The run command: installs what is missing, builds, lays out a copy of demo/
# with LinguaDesk inside it (LinguaDesk works on the folder it stands in) and
# starts LinguaDesk there. Without a display (or with --headless) it runs
# LinguaDesk under Xvfb, searches once, saves a screenshot and ends.
#
#   scripts/run.sh [--headless] [--screenshot FILE] [--search TEXT]
#
# LINGUADESK_DEMO_DIR chooses the folder of the copy, LINGUA_BUILD_DIR the
# build folder (build/ by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LINGUA_BUILD_DIR:-$root/build}"

headless=0
search="note"
base="${XDG_RUNTIME_DIR:-/tmp}"
[ -d "$base" ] && [ -w "$base" ] || base=/tmp
demo_dir="${LINGUADESK_DEMO_DIR:-$base/linguadesk-demo}"
screenshot="$base/linguadesk-screenshot.png"
while [ $# -gt 0 ]; do
  case "$1" in
    --headless) headless=1 ;;
    --screenshot) screenshot="${2:?--screenshot needs a file}"; shift ;;
    --search) search="${2?--search needs a text}"; shift ;;
    *) echo "usage: $0 [--headless] [--screenshot FILE] [--search TEXT]" >&2; exit 2 ;;
  esac
  shift
done
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || headless=1

"$root/scripts/install-deps.sh" --run
"$root/scripts/build.sh" LinguaDesk

# A fresh copy each run; only a folder this script made earlier is replaced.
marker=".linguadesk-demo-copy"
if [ -e "$demo_dir" ]; then
  if [ ! -e "$demo_dir/$marker" ]; then
    echo "run.sh: $demo_dir exists and was not made by this script; choose another LINGUADESK_DEMO_DIR" >&2
    exit 1
  fi
  rm -rf -- "$demo_dir"
fi
mkdir -p -- "$demo_dir"
cp -R -- "$root/demo/." "$demo_dir/"
touch -- "$demo_dir/$marker"
cp -- "$build/bin/LinguaDesk" "$demo_dir/LinguaDesk"
# Save's patch program finds the installation through the folder list, which
# names the copy by its real path.
real_demo_dir="$(cd "$demo_dir" && pwd -P)"
printf '; Where LinguaPatch finds the demo installation.\n[AP1]\nName=Quillmark demo\nPath=%s/\n' \
  "$real_demo_dir" >"$demo_dir/VxFolder.ini"
echo "Demo installation with LinguaDesk: $demo_dir"

if [ "$headless" -eq 0 ]; then
  cd "$demo_dir"
  exec "$demo_dir/LinguaDesk"
fi

# Headless: a private X server, LinguaDesk in it, one search, one screenshot.
. "$root/scripts/lib/xvfb.sh"
desk_pid=""
cleanup() {
  if [ -n "$desk_pid" ]; then kill "$desk_pid" 2>/dev/null || true; wait "$desk_pid" 2>/dev/null || true; fi
  stop_xvfb
}
trap cleanup EXIT

start_xvfb || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
(cd "$demo_dir" && exec "$demo_dir/LinguaDesk") &
desk_pid=$!
wait_main_window "$desk_pid" || { echo "run.sh: no main window" >&2; exit 1; }
echo "LinguaDesk's main window is open (display $DISPLAY)."

if [ -n "$search" ]; then
  xdotool windowfocus --sync "$main_window" 2>/dev/null || xdotool windowfocus "$main_window"
  sleep 0.5
  xdotool type --delay 50 -- "$search"
  xdotool key Return
  sleep 1
fi
mkdir -p -- "$(dirname -- "$screenshot")"
import -window "$main_window" "$screenshot"
echo "Screenshot of the main window: $screenshot"

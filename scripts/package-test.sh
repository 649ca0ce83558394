#!/usr/bin/env bash
# Builds the Debian package from a finished build, checks it (lintian, the
# desktop entry, the AppStream metadata), installs it with apt-get, starts
# the installed LinguaDesk on a copy of the demo as FOLDER (once as it is,
# once without its own LinguaDesk.ini and LinguaDesk.xml, so the shipped ones
# serve) under a private X server, and removes the package again.
#   scripts/package-test.sh        (LINGUA_BUILD_DIR: the build, build/ by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LINGUA_BUILD_DIR:-$root/build}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/linguadesk_*.deb)"
echo "package: $deb"
# --display-info: the hardening tags and other hints lintian has beside its
# errors and warnings are shown too, so what remains stays in sight.
lintian --display-info --fail-on error "$deb" || { echo "package-test: lintian reports errors" >&2; exit 1; }
desktop-file-validate "$root/packaging/org.linguasuite.LinguaDesk.desktop"
appstreamcli validate --no-net "$root/packaging/org.linguasuite.LinguaDesk.metainfo.xml" >/dev/null

if dpkg-query -W -f='${Status}' linguadesk 2>/dev/null | grep -q 'install ok installed'; then
  echo "package-test: linguadesk is installed already; remove it first" >&2
  exit 1
fi
work="$(mktemp -d)"
. "$root/scripts/lib/xvfb.sh"
desk_pid=""
cleanup() {
  if [ -n "$desk_pid" ]; then kill "$desk_pid" 2>/dev/null || true; wait "$desk_pid" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf -- "$work"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y --purge linguadesk >/dev/null 2>&1 || true
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "$deb" >/dev/null
for path in /usr/bin/LinguaDesk /usr/share/linguadesk/LinguaDesk.ini /usr/share/linguadesk/LinguaDesk.xml \
            /usr/share/applications/org.linguasuite.LinguaDesk.desktop /usr/share/man/man1/LinguaPatch.1.gz; do
  [ -e "$path" ] || { echo "package-test: $path is not installed" >&2; exit 1; }
done
/usr/bin/LinguaDesk --help | grep -q 'Usage: LinguaDesk \[FOLDER\]'

# The installed program from another folder, the demo named on the command
# line; the user's settings go to a folder of the test's own.
export XDG_CONFIG_HOME="$work/config"
start_xvfb
for variant in own shipped; do
  cp -R -- "$root/demo" "$work/$variant"
  [ "$variant" = shipped ] && rm -- "$work/$variant/LinguaDesk.ini" "$work/$variant/LinguaDesk.xml"
  (cd "$work" && exec /usr/bin/LinguaDesk "$work/$variant") &
  desk_pid=$!
  wait_main_window "$desk_pid" || { echo "package-test: no main window for the demo ($variant files)" >&2; exit 1; }
  echo "installed LinguaDesk opened the demo ($variant settings and texts)"
  kill "$desk_pid"; wait "$desk_pid" 2>/dev/null || true; desk_pid=""
  # The shipped list must not turn into a settings file of the installation.
  if [ "$variant" = shipped ] && [ -e "$work/$variant/LinguaDesk.ini" ]; then
    echo "package-test: LinguaDesk created a LinguaDesk.ini in the installation" >&2
    exit 1
  fi
done

DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y --purge linguadesk >/dev/null
for path in /usr/bin/LinguaDesk /usr/share/linguadesk; do
  [ ! -e "$path" ] || { echo "package-test: $path is left after removal" >&2; exit 1; }
done
echo "package-test: built, checked, installed, started and removed"

#!/bin/sh
# Runs a test program as an unprivileged user when started as root (as CI
# runs every test), so that the tests whose permissions do not hold for root
# run too instead of skipping. Started as another user it has nothing to add.
#   run-unprivileged.sh PROGRAM [ARGUMENT...]
set -eu
program="$1"
shift
if [ "$(id -u)" != 0 ]; then
  echo "not root: $program already runs unprivileged"
  exit 0
fi
user=nobody
if ! id "$user" >/dev/null 2>&1; then
  echo "no user $user to run $program as" >&2
  exit 1
fi
# A copy the user can surely reach, whatever the build folder's permissions.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
cp "$program" "$home/"
chmod 755 "$home" "$home/$(basename "$program")"
cd "$home"
HOME="$home" setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" --clear-groups -- \
  "$home/$(basename "$program")" "$@"

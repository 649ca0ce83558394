#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need.
# Does nothing when they are all present already.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libtinyxml-dev libsimpleini-dev libicu-dev
  qt6-base-dev qt6-qpa-plugins
  libsqlite3-dev libpq-dev libexpat1-dev postgresql
  # translation exchange: XLIFF through libxml2, PO through libgettextpo; the
  # tests check what is written with gettext and the Translate Toolkit
  libxml2-dev libgettextpo-dev gettext translate-toolkit
  # spelling: the library and the dictionaries of the demo's languages
  libnuspell-dev hunspell-en-us hunspell-de-de hunspell-fr hunspell-ar
  libgtest-dev libgmock-dev libbenchmark-dev
  xdg-utils
  # machine suggestions: the engine and one pair from English, so the tests run it
  apertium apertium-eng-spa
  clang-format git
  clang libclang-rt-dev
  # the package test: build, check, install and start the .deb
  dpkg-dev lintian desktop-file-utils appstream xvfb xdotool
)
if [ "${1:-}" = "--run" ]; then
  # the run command also needs a display server and fonts for CJK and RTL texts
  packages+=(xvfb xdotool x11-apps imagemagick fonts-noto-cjk fonts-dejavu-core fonts-noto-core)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs every package Zorva needs to build, run and test on Debian 12.
# Installs only what is missing; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins
  libxcb1-dev libxcb-keysyms1-dev libxkbcommon-dev libgl-dev
  gcc-mingw-w64-x86-64
  gettext libffi-dev clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  dbus dbus-x11 xvfb xauth xdotool imagemagick
  python3 lua5.4 python3-xlib
  libmaxminddb-dev libgeoip-dev geoip-database famfamfam-flag-png
  desktop-file-utils appstream lintian
  wine wine64  # a Camfrog client under Wine, for the tests that read its registry
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

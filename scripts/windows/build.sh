#!/usr/bin/env bash
# Builds Zorva for 64-bit Windows on this Debian machine and makes its
# installer:
#   1. installs the cross compilers, NSIS and Wine from Debian when missing;
#   2. builds the libraries Zorva needs for Windows from Debian's sources into
#      $ZORVA_WINDOWS_DEPS (scripts/windows/build-deps.sh; kept between runs);
#   3. builds Zorva and its tests into $ZORVA_WINDOWS_BUILD_DIR (default
#      build-windows/), installs it into the folder stage/ there and packs that
#      into build-windows/zorva-<version>-setup.exe with NSIS.
# scripts/windows/test.sh runs the Windows tests of that build under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZORVA_WINDOWS_BUILD_DIR:-$root/build-windows}

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
need=()
for package in nsis wine wine64 xvfb xauth pkg-config; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || need+=("$package")
done
if [ ${#need[@]} -gt 0 ]; then
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${need[@]}" >&2
fi

# The libraries' folders, one per line: qt-<version>, googletest-<version> and the rest.
mapfile -t deps < <("$root/scripts/windows/build-deps.sh")
qt=
prefixes=()
for folder in "${deps[@]}"; do
  case $(basename "$folder") in
    qt-*) qt=$folder ;;
  esac
  prefixes+=("$folder")
done
[ -n "$qt" ] || { echo "build-deps.sh gave no Qt folder" >&2; exit 1; }

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_PREFIX_PATH="$(IFS=';'; echo "${prefixes[*]}")" \
    -DZORVA_BUILD_BENCH=ON
fi
cmake --build "$build" --parallel "$(nproc)"

# The installer: what `cmake --install` puts into an empty folder, packed by NSIS.
version=$(sed -n 's/^project(Zorva VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
rm -rf "$build/stage"
cmake --install "$build" --prefix "$build/stage" >/dev/null
makensis -V2 -DVERSION="$version" -DSTAGE="$build/stage" -DOUTFILE="$build/zorva-$version-setup.exe" \
  "$root/dist/windows/zorva.nsi"
echo "$build/zorva-$version-setup.exe"

#!/usr/bin/env bash
# Builds the libraries Zorva needs on Windows, from Debian's own sources, with
# the MinGW-w64 cross compilers, into a cache folder outside the tree:
#   $ZORVA_WINDOWS_DEPS (default ~/.cache/zorva/windows-deps)/<library>-<version>/
# A library whose folder is there is not built again; a new version gets a new
# folder. Prints the folders, one per line, on standard output.
#   Qt base: the same version as the host's Qt tools (moc, rcc and the rest
#            come from the host), without the modules Zorva does not use on
#            Windows; TLS through Windows' Schannel.
#   GoogleTest: from the source Debian ships with libgtest-dev.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
deps=${ZORVA_WINDOWS_DEPS:-$HOME/.cache/zorva/windows-deps}
toolchain=$root/cmake/toolchains/mingw-w64-x86_64.cmake
jobs=$(nproc)

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
need=()
for package in g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools qt6-base-dev-tools \
  cmake ninja-build dpkg-dev xz-utils libgtest-dev; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || need+=("$package")
done
if [ ${#need[@]} -gt 0 ]; then
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${need[@]}" >&2
fi

# Configures SOURCE for Windows, builds it and installs it into PREFIX; the
# folder appears only once the install is complete.
build_into() {
  local prefix=$1 source=$2 build
  shift 2
  build=$(mktemp -d)
  cmake -G Ninja -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix.partial" -DCMAKE_BUILD_TYPE=Release "$@" >&2
  cmake --build "$build" --parallel "$jobs" >&2
  rm -rf "$prefix.partial"
  cmake --install "$build" >&2
  mv "$prefix.partial" "$prefix"
  rm -rf "$build"
}

# The host's Qt version decides which source is built.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools | sed 's/+.*//; s/-.*//')
qt=$deps/qt-$qt_version
if [ ! -f "$qt/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
  echo "building Qt $qt_version for Windows into $qt (about 25 minutes on two cores)" >&2
  # Source packages need a deb-src entry for the suites the machine's deb entries use.
  if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    list=/etc/apt/sources.list.d/zorva-sources.sources
    for file in /etc/apt/sources.list.d/*.sources; do
      [ "$file" = "$list" ] && continue
      sed -n 's/^Types: deb$/Types: deb-src/p; /^URIs:/p; /^Suites:/p; /^Components:/p; /^Signed-By:/p; /^$/p' "$file"
      echo
    done | "${sudo[@]}" tee "$list" >/dev/null
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  fi
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && apt-get source --download-only "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)" >&2 &&
    tar -xJf qt6-base_*.orig.tar.xz)
  # Debian's source leaves out the tablet header the Windows platform plug-in
  # includes, so tablet events are off; OpenGL stays on (the dynamic
  # opengl32, nothing to install), since the platform plug-in needs it.
  build_into "$qt" "$(echo "$work"/qtbase-everywhere-src-*)" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DINPUT_openssl=no -DFEATURE_tabletevent=OFF
  rm -rf "$work"
  trap - EXIT
fi
echo "$qt"

gtest_version=$(dpkg-query -W -f='${Version}' libgtest-dev | sed 's/-.*//')
gtest=$deps/googletest-$gtest_version
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  echo "building GoogleTest $gtest_version for Windows into $gtest" >&2
  build_into "$gtest" /usr/src/googletest
fi
echo "$gtest"

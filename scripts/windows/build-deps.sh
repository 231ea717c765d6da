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
#   libffi, libmaxminddb, GeoIP: the versions of the host's -dev packages,
#            from Debian's source packages, as DLLs only (in bin/, to ship
#            beside the program; they need nothing but Windows' own DLLs),
#            with pkg-config files that name the folder, for a cross build:
#              PKG_CONFIG_LIBDIR=<folder>/lib/pkgconfig[:<folder>/lib/pkgconfig...]
set -euo pipefail
shopt -s inherit_errexit
root=$(cd "$(dirname "$0")/../.." && pwd)
deps=${ZORVA_WINDOWS_DEPS:-$HOME/.cache/zorva/windows-deps}
toolchain=$root/cmake/toolchains/mingw-w64-x86_64.cmake
jobs=$(nproc)
# One run at a time: a second run waits for the first, then finds its folders.
mkdir -p "$deps"
exec 9>"$deps/.lock"
flock 9

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
need=()
for package in g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools qt6-base-dev-tools \
  cmake ninja-build dpkg-dev xz-utils libgtest-dev autoconf automake libtool make pkg-config \
  libffi-dev libmaxminddb-dev libgeoip-dev; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || need+=("$package")
done
if [ ${#need[@]} -gt 0 ]; then
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${need[@]}" >&2
fi

# Moves an install made with DESTDIR=PREFIX.partial into PREFIX: the folder
# appears only once the install is complete, and the installed files (the
# pkg-config files among them) name PREFIX, not the staging folder.
finish_install() {
  local prefix=$1
  rm -rf "$prefix"
  mv "$prefix.partial$prefix" "$prefix"
  rm -rf "$prefix.partial"
}

# Configures a CMake SOURCE for Windows, builds it and installs it into PREFIX.
build_into() {
  local prefix=$1 source=$2 build
  shift 2
  build=$(mktemp -d)
  cmake -G Ninja -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release "$@" >&2
  cmake --build "$build" --parallel "$jobs" >&2
  rm -rf "$prefix.partial"
  DESTDIR="$prefix.partial" cmake --install "$build" >&2
  finish_install "$prefix"
  rm -rf "$build"
}

# Configures an autotools SOURCE for Windows (DLLs only, no static archives),
# builds it and installs it into PREFIX.
autotools_into() {
  local prefix=$1 source=$2 build
  shift 2
  build=$(mktemp -d)
  (cd "$build" && "$source/configure" --host=x86_64-w64-mingw32 --prefix="$prefix" \
    --enable-shared --disable-static CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix \
    "$@" >&2 && make -j"$jobs" >&2)
  rm -rf "$prefix.partial"
  make -C "$build" install DESTDIR="$prefix.partial" >&2
  finish_install "$prefix"
  rm -rf "$build"
}

# Source packages need a deb-src entry for the suites the machine's deb
# entries use; adds them once when apt knows no source package.
enable_debian_sources() {
  apt-get source --print-uris qt6-base >/dev/null 2>&1 && return
  local list=/etc/apt/sources.list.d/zorva-sources.sources file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ "$file" = "$list" ] && continue
    sed -n 's/^Types: deb$/Types: deb-src/p; /^URIs:/p; /^Suites:/p; /^Components:/p; /^Signed-By:/p; /^$/p' "$file"
    echo
  done | "${sudo[@]}" tee "$list" >/dev/null
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
}

# Downloads Debian's source package PACKAGE at VERSION into the folder WORK
# and unpacks it there with Debian's patches applied (or, with
# --skip-patches, the upstream source alone); prints the source folder.
debian_source() {
  local work=$1 package=$2 version=$3
  shift 3
  enable_debian_sources
  (cd "$work" && apt-get source --download-only "$package=$version" >&2 &&
    dpkg-source "$@" -x "${package}_${version#*:}.dsc" "$package" >&2)
  echo "$work/$package"
}

# The Debian version of the source package a host package was built from,
# and the upstream version inside it (which names the folder in the cache).
source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}
upstream_version() {
  sed 's/^[0-9]*://; s/-[^-]*$//' <<<"$1"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Qt base, the same version as the host's Qt tools. Debian's source leaves out
# the tablet header the Windows platform plug-in includes, so tablet events
# are off; OpenGL stays on (the dynamic opengl32, nothing to install), since
# the platform plug-in needs it.
build_qt() {
  local version prefix source
  version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
  prefix=$deps/qt-$(sed 's/+.*//; s/-.*//' <<<"$version")
  if [ ! -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
    echo "building Qt for Windows into $prefix (about 25 minutes on two cores)" >&2
    source=$(debian_source "$work" qt6-base "$version" --skip-patches)
    build_into "$prefix" "$source" \
      -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
      -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DINPUT_openssl=no -DFEATURE_tabletevent=OFF
  fi
  echo "$prefix"
}

build_googletest() {
  local prefix
  prefix=$deps/googletest-$(dpkg-query -W -f='${Version}' libgtest-dev | sed 's/-.*//')
  if [ ! -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
    echo "building GoogleTest for Windows into $prefix" >&2
    build_into "$prefix" /usr/src/googletest
  fi
  echo "$prefix"
}

# libffi from the upstream source alone: Debian's one patch takes the -L out
# of libffi.pc, which only suits a library in the linker's default path.
build_libffi() {
  local version prefix source
  version=$(source_version libffi-dev)
  prefix=$deps/libffi-$(upstream_version "$version")
  if [ ! -f "$prefix/lib/pkgconfig/libffi.pc" ]; then
    echo "building libffi for Windows into $prefix" >&2
    source=$(debian_source "$work" libffi "$version" --skip-patches)
    autotools_into "$prefix" "$source" --disable-docs --disable-multi-os-directory
  fi
  echo "$prefix"
}

# libmaxminddb through its CMake build (the source package carries no
# configure script); the lookup tool comes along, the tests do not.
build_libmaxminddb() {
  local version prefix source
  version=$(source_version libmaxminddb-dev)
  prefix=$deps/libmaxminddb-$(upstream_version "$version")
  if [ ! -f "$prefix/lib/pkgconfig/libmaxminddb.pc" ]; then
    echo "building libmaxminddb for Windows into $prefix" >&2
    source=$(debian_source "$work" libmaxminddb "$version")
    build_into "$prefix" "$source" -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF
  fi
  echo "$prefix"
}

# The legacy GeoIP library; its configure script is generated first, as
# Debian's build does. No database files: Zorva opens the file it is given.
build_geoip() {
  local version prefix source
  version=$(source_version libgeoip-dev)
  prefix=$deps/geoip-$(upstream_version "$version")
  if [ ! -f "$prefix/lib/pkgconfig/geoip.pc" ]; then
    echo "building GeoIP for Windows into $prefix" >&2
    source=$(debian_source "$work" geoip "$version")
    (cd "$source" && autoreconf -fi >&2)
    autotools_into "$prefix" "$source" --disable-data-files
  fi
  echo "$prefix"
}

build_qt
build_googletest
build_libffi
build_libmaxminddb
build_geoip

#!/usr/bin/env bash
# Builds the Debian package of a built tree (default build/) with CPack and
# shows what it holds and depends on; the dependencies are worked out by
# dpkg-shlibdeps from the shared libraries the programs link.
#   scripts/package.sh [BUILD_DIR]    -> BUILD_DIR/zorva_<version>_<arch>.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${ZORVA_BUILD_DIR:-$root/build}}
(cd "$build" && cpack -G DEB --config CPackConfig.cmake >/dev/null)
deb=$(ls -t "$build"/zorva_*.deb | head -n 1)
depends=$(dpkg-deb -f "$deb" Depends)
echo "package: $deb"
echo "depends: $depends"
# The programs link Qt and the C++ library: a package without them has lost its shlibdeps.
for library in libqt6core6 libqt6widgets6 libstdc++6; do
  grep -q "$library" <<<"$depends" || { echo "package: $library is missing from Depends" >&2; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/zorva ./usr/bin/camfrog-sim ./usr/share/applications/zorva.desktop; do
  grep -q " $file\$" <<<"$contents" || { echo "package: $file is missing" >&2; exit 1; }
done

#!/usr/bin/env bash
# Builds Zorva for Windows (scripts/windows/build.sh) and runs its tests under
# Wine: CTest starts each Windows test program through scripts/windows/wine-run.sh,
# in the Wine prefix $ZORVA_WINE_PREFIX (default ~/.cache/zorva/wine-tests), on
# a virtual X display. Arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZORVA_WINDOWS_BUILD_DIR:-$root/build-windows}
"$root/scripts/windows/build.sh" >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
status=0
xvfb-run -a ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@" || status=$?
# Wine's server of the prefix ends with the tests.
WINEPREFIX=${ZORVA_WINE_PREFIX:-$HOME/.cache/zorva/wine-tests} wineserver -k 2>/dev/null || true
exit $status

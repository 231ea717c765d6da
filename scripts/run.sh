#!/usr/bin/env bash
# Installs what is missing, builds and starts Zorva.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${ZORVA_BUILD_DIR:-$root/build}
exec "$build/bin/zorva" "$@"

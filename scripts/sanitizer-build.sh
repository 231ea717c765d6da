#!/usr/bin/env bash
# Configures and builds the one clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer that serves both the sanitizer test run and the
# libFuzzer targets: build-san/ (or $ZORVA_SANITIZER_BUILD_DIR). With target
# names as arguments only those are built; without, everything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVA_SANITIZER_BUILD_DIR:-$root/build-san}
# -O1 with line tables: quick enough to compile, fast enough to run, and the
# sanitizer reports still name files and lines.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DZORVA_BUILD_FUZZ=ON -DZORVA_BUILD_BENCH=OFF >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$build" --parallel "$(nproc)" --target "$@"
else
  cmake --build "$build" --parallel "$(nproc)"
fi

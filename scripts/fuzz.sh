#!/usr/bin/env bash
# Builds the script compiler's libFuzzer target with clang and runs it for a
# while (default 60 seconds), seeded with the language test programs (statement_forms.pas
# holds every statement form, also with empty bodies) and guided by a dictionary of its words.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${ZORVA_FUZZ_BUILD_DIR:-$root/build-fuzz}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZORVA_BUILD_FUZZ=ON -DZORVA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target script_compiler_fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$build/bin/script_compiler_fuzz" -max_total_time="$seconds" -dict="$root/tests/scripting/fuzz/pascal.dict" -print_final_stats=1 "$corpus" "$root/tests/scripting/programs"

#!/usr/bin/env bash
# Runs every test of the sanitizer build (scripts/sanitizer-build.sh builds it)
# under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer. Any
# finding stops the test program, so the test fails. Arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVA_SANITIZER_BUILD_DIR:-$root/build-san}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The programs the system tests start are sanitized too and inherit these.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:check_initialization_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Leaks inside third-party libraries (never in Zorva's own frames) are listed there.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0}
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"

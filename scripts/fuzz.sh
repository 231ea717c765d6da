#!/usr/bin/env bash
# Builds the libFuzzer targets in the shared sanitizer build (scripts/sanitizer-build.sh)
# and runs each for a while (default 60 seconds each) from its seed corpus:
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Without target names every target runs. An input that crashes a target, or
# breaks one of its checks, fails the run and is kept in <build>/fuzz-findings/;
# turn it into a regression test of the unit tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
export ZORVA_SANITIZER_BUILD_DIR=${ZORVA_FUZZ_BUILD_DIR:-${ZORVA_SANITIZER_BUILD_DIR:-$root/build-san}}
build=$ZORVA_SANITIZER_BUILD_DIR

seeds_of() {
  case "$1" in
    script_compiler_fuzz) echo "$root/tests/scripting/programs" ;;
    *) echo "$root/tests/fuzz/corpus/$1" ;;
  esac
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(script_compiler_fuzz receive_buffer_fuzz packet_decoder_fuzz inbound_dispatch_fuzz
           profile_file_fuzz rich_text_fuzz plugin_requests_fuzz)
fi
"$root/scripts/sanitizer-build.sh" "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
findings="$build/fuzz-findings"
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=()
for target in "${targets[@]}"; do
  echo "== $target: $seconds s"
  mkdir -p "$work/$target"
  # New inputs go to a scratch corpus; the seeds in the repository are only read.
  dict=()
  # The script compiler is guided by a dictionary of the language's words.
  [ "$target" = script_compiler_fuzz ] && dict=(-dict="$root/tests/scripting/fuzz/pascal.dict")
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 "${dict[@]}" \
      -artifact_prefix="$findings/$target-" "$work/$target" "$(seeds_of "$target")"; then
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (inputs in $findings)" >&2
  exit 1
fi
echo "fuzz: no findings in ${#targets[@]} targets"

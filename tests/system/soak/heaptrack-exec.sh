#!/bin/sh
# Runs a program under heaptrack while the program keeps this process: the
# soak run reads zorva's resident memory by process id and stops it with a
# termination signal, which the "heaptrack" launcher (a parent shell) would take.
# heaptrack's preload library writes into a pipe; its interpreter turns that
# into $HEAPTRACK_OUTPUT.zst (.gz without zstd), for heaptrack_print or heaptrack_gui.
#
#   HEAPTRACK_OUTPUT=/tmp/zorva-300k tests/system/soak/heaptrack-exec.sh build/bin/zorva
set -eu
out="${HEAPTRACK_OUTPUT:-$PWD/zorva-heaptrack}"
launcher="$(command -v heaptrack)" || { echo "heaptrack-exec.sh: heaptrack is not installed" >&2; exit 127; }
lib="${HEAPTRACK_LIB:-$(dirname "$(readlink -f "$launcher")")/../lib/heaptrack}"
[ -x "$lib/libexec/heaptrack_interpret" ] || lib=/usr/lib/heaptrack
if command -v zstd >/dev/null; then pack="zstd -q -c" suffix=zst; else pack="gzip -c" suffix=gz; fi
pipe="$out.fifo"
rm -f "$pipe"
mkfifo "$pipe"
("$lib/libexec/heaptrack_interpret" <"$pipe" | $pack >"$out.$suffix"; rm -f "$pipe") &
exec env LD_PRELOAD="$lib/libheaptrack_preload.so${LD_PRELOAD:+:$LD_PRELOAD}" DUMP_HEAPTRACK_OUTPUT="$pipe" "$@"

#!/bin/sh
# Builds each program with the Free Pascal compiler in Delphi mode and keeps what it prints
# as the expected output of the engine's language tests.
set -e
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for src in ${*:-*.pas}; do
  name=${src%.pas}
  fpc -Mdelphi -v0 -FE"$work" "$src" >/dev/null
  "$work/$name" > "$name.expected"
done

#!/usr/bin/env bash
# Installs a built tree into a fresh prefix and checks the result: every file
# in its place, the desktop entry and the AppStream metainfo valid, and the
# installed zorva following the demo room of the installed camfrog-sim, with
# its data (the default pack) found under the prefix.
#   scripts/install-check.sh [BUILD_DIR]     (default: build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${ZORVA_BUILD_DIR:-$root/build}}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "install-check: $*" >&2
  exit 1
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/zorva bin/camfrog-sim bin/zorva-script lib/zorva/modules/zorva-sound.so \
  share/zorva/icon.png share/zorva/packs/default.zvk share/zorva/sim-scenarios/demo_room.txt \
  include/zorva/zorva_plugin.h share/applications/zorva.desktop share/metainfo/com.tarnbeck.zorva.metainfo.xml \
  share/icons/hicolor/16x16/apps/zorva.png share/icons/hicolor/48x48/apps/zorva.png \
  share/icons/hicolor/64x64/apps/zorva.png \
  share/doc/zorva/copyright share/doc/zorva/changelog.gz share/doc/zorva/sdk/README.md \
  share/man/man1/zorva.1.gz share/man/man1/zorva-script.1.gz share/man/man1/camfrog-sim.1.gz; do
  [ -e "$prefix/$file" ] || fail "$file was not installed"
done
[ "$(ls "$prefix/share/doc")" = zorva ] || fail "share/doc holds more than zorva: $(ls "$prefix/share/doc")"
desktop-file-validate "$prefix/share/applications/zorva.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.tarnbeck.zorva.metainfo.xml" >/dev/null ||
  fail "the metainfo file is not valid"
"$prefix/bin/zorva-script" --help >/dev/null 2>&1 || fail "the installed zorva-script does not start"

# The installed programs in a home of their own, the room log on.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/Tarnbeck" "$XDG_RUNTIME_DIR" "$HOME/Documents"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Settings]\r\nlog_room=1\r\n' >"$XDG_CONFIG_HOME/Tarnbeck/Zorva.ini"

"$prefix/bin/camfrog-sim" --demo --pause-scale 0.05 --record "$work/sent.jsonl" 2>"$work/sim.err" &
pids+=($!)
for _ in $(seq 100); do
  grep -qs CurrentCommPort "$XDG_CONFIG_HOME/Camfrog/Camfrog.ini" && break
  sleep 0.1
done
grep -qs CurrentCommPort "$XDG_CONFIG_HOME/Camfrog/Camfrog.ini" || fail "camfrog-sim did not announce its port"
"$prefix/bin/zorva" 2>"$work/zorva.err" &
pids+=($!)

# The demo room's own line reaches the room log once Zorva follows the room.
logs="$HOME/Documents/Zorva Data/Logs/Night Owls Lounge"
for _ in $(seq 600); do
  grep -rqs "good to see you all" "$logs" && break
  sleep 0.1
done
if ! grep -rqs "good to see you all" "$logs"; then
  cat "$work/sim.err" "$work/zorva.err" >&2
  fail "the installed zorva did not follow the demo room"
fi
cmp -s "$prefix/share/zorva/packs/default.zvk" "$HOME/Documents/Zorva Data/Packs/default.zvk" ||
  fail "the installed zorva did not find its default pack under the prefix"
kill -0 "${pids[1]}" 2>/dev/null || fail "the installed zorva stopped"
echo "install-check: installed into a fresh prefix; the installed zorva follows the demo room"

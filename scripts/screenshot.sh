#!/usr/bin/env bash
# Takes a screenshot of Zorva in the simulated client's demo room, on a virtual
# X display (Xvfb). Usage: scripts/screenshot.sh [--messages] [output.png]
# With --messages the picture shows the messages box, opened with the main
# window's "Messages" button, after the demo room's first messages arrived.
set -euo pipefail
messages=false
if [ "${1:-}" = "--messages" ]; then messages=true; shift; fi
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || [ ! -x /usr/bin/import ]; then
  sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get install -y -qq xvfb xdotool imagemagick >/dev/null
fi
build=${ZORVA_BUILD_DIR:-$root/build}
out=${1:-$root/zorva-screenshot.png}
home=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
display=:$((90 + RANDOM % 100))
screen=1024x520; $messages && screen=1380x520
Xvfb "$display" -screen 0 "$screen"x24 -nolisten tcp &
sleep 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb
"$build/bin/camfrog-sim" --demo --pause-scale 0.2 --record /dev/null 2>/dev/null &
sleep 1
"$build/bin/zorva" &
zorva=$!
sleep "${ZORVA_SCREENSHOT_DELAY:-8}"
if $messages; then
  # Click "Messages" in the main window's button bar, as a user opens the box.
  window=$(xdotool search --name 'Zorva 6.3' | head -n 1)
  xdotool mousemove --window "$window" 148 15 click 1
  sleep 1
  # There is no window manager to place it: put it beside the main window.
  box=$(xdotool search --onlyvisible --name '^Messages Box$' | head -n 1)
  xdotool windowsize "$box" 450 390 windowmove "$box" 925 0
  sleep 1
  /usr/bin/import -window root "$out"
  kill "$zorva"
  echo "$out"
  exit 0
fi
# Open the connection tab's "Room" page, then capture the screen.
window=$(xdotool search --name 'Zorva 6.3' | head -n 1)
xdotool mousemove --window "$window" 60 47 click 1
sleep 0.5
sleep 0.5
xdotool mousemove --window "$window" 120 103 click 1
sleep 1
/usr/bin/import -window root "$out"
kill "$zorva"
echo "$out"

#!/usr/bin/env bash
# Takes a screenshot of Zorva in the simulated client's demo room, on a virtual
# X display (Xvfb). Usage: scripts/screenshot.sh [--messages | --settings] [output.png]
# With --messages the picture shows the messages box, opened with the main
# window's keyboard accelerator Ctrl+M, after the demo room's first messages
# arrived. With --settings the settings window is opened by a script calling
# ZorvaSettings() (handed over by a second start, as a user's script would do)
# and each of its eight pages is taken in turn, stepping with Ctrl+PgDown:
# output-general.png,
# output-operation.png, ... (the example plug-ins are installed first, so the
# "Plugins" page lists them).
set -euo pipefail
messages=false
settings=false
if [ "${1:-}" = "--messages" ]; then messages=true; shift; fi
if [ "${1:-}" = "--settings" ]; then settings=true; shift; fi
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
screen=1024x520; $messages && screen=1380x520; $settings && screen=1024x700
if $settings; then
  mkdir -p "$home/Documents/Zorva Data/Plugins"
  cp "$build"/plugins/*.zvp "$home/Documents/Zorva Data/Plugins/" 2>/dev/null || true
fi
Xvfb "$display" -screen 0 "$screen"x24 -nolisten tcp &
sleep 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb
"$build/bin/camfrog-sim" --demo --pause-scale 0.2 --record /dev/null 2>/dev/null &
sleep 1
"$build/bin/zorva" &
zorva=$!
sleep "${ZORVA_SCREENSHOT_DELAY:-8}"
if $settings; then
  printf 'begin\n  ZorvaSettings();\nend.\n' > "$home/settings.zvs"
  "$build/bin/zorva" "-runscript:$home/settings.zvs"
  sleep 2
  # There is no window manager: the main window, kept above the others, is
  # moved out of the way and the settings window taken on its own.
  main=$(xdotool search --onlyvisible --name '^Zorva [0-9]' | head -n 1)
  xdotool windowmove "$main" 1100 0
  # The settings window's title is in the chosen language: it is the shown
  # window that is not the main window.
  dialog=
  for window in $(xdotool search --onlyvisible --name '.'); do
    [ "$window" != "$main" ] && [ "$(xdotool getwindowname "$window")" != "" ] && dialog=$window
  done
  base=${out%.png}
  # The pages in the navigation column's order, from General on, where it opens.
  xdotool windowfocus "$dialog"
  for page in general operation reasons-ads shortcuts events advanced features plugins; do
    sleep 0.5
    /usr/bin/import -window "$dialog" "$base-$page.png"
    echo "$base-$page.png"
    xdotool key ctrl+Next
  done
  kill "$zorva"
  exit 0
fi
if $messages; then
  # Ctrl+M in the main window, as a user opens the box from the keyboard.
  window=$(xdotool search --onlyvisible --name '^Zorva [0-9]' | head -n 1)
  xdotool windowfocus "$window"
  sleep 0.3
  xdotool key ctrl+m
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
window=$(xdotool search --onlyvisible --name '^Zorva [0-9]' | head -n 1)
xdotool mousemove --window "$window" 60 47 click 1
sleep 0.5
sleep 0.5
xdotool mousemove --window "$window" 120 103 click 1
sleep 1
/usr/bin/import -window root "$out"
kill "$zorva"
echo "$out"

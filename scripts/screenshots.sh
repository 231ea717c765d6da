#!/usr/bin/env bash
# Takes screenshots of Zorva in the simulated client's demo room on a virtual X
# display (Xvfb), in three looks, into OUTDIR:
#   normal.png  the main window at scale 1, on the desktop's usual light palette
#   scale2.png  the same at scale 2 (QT_SCALE_FACTOR=2), as on a HiDPI screen
#   dark.png    the same on a dark desktop palette (a KDE colour scheme given
#               to Qt's own KDE desktop support), with the "System" skin
# and for each look <look>-users.png: the nickname box's drop-down with the
# room's users and their pictures.
# Usage: scripts/screenshots.sh [--look normal|scale2|dark]... [--window TITLE]...
#                               [--open SCRIPT] OUTDIR
#   --look     take only the named looks (repeatable; all three by default)
#   --window   also capture each shown window whose title is TITLE (an extended
#              regular expression matched against the whole title), into
#              OUTDIR/<look>-<title in lower case, blanks as dashes>.png
#   --open     a Zorva script (.zvs) run by a second start before the windows
#              are captured, as a user's script would open them
# ZORVA_BUILD_DIR names the build folder (default: build/ of the checkout).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVA_BUILD_DIR:-$root/build}
looks=()
windows=()
open_script=
while [ $# -gt 1 ]; do
  case $1 in
    --look) looks+=("$2"); shift 2 ;;
    --window) windows+=("$2"); shift 2 ;;
    --open) open_script=$(realpath "$2"); shift 2 ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || { sed -n '2,20p' "$0" >&2; exit 2; }
out=$(mkdir -p "$1" && cd "$1" && pwd)
[ ${#looks[@]} -gt 0 ] || looks=(normal scale2 dark)
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || [ ! -x /usr/bin/import ]; then
  sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq xvfb xdotool imagemagick >/dev/null
fi

# A dark colour scheme in the form KDE keeps it; Qt reads it when the desktop is KDE.
dark_scheme() {
  cat <<'EOF'
[Colors:Window]
BackgroundNormal=42,46,50
ForegroundNormal=232,232,232
[Colors:View]
BackgroundNormal=27,30,32
BackgroundAlternate=35,38,41
ForegroundNormal=232,232,232
ForegroundLink=90,170,255
ForegroundVisited=180,140,255
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=232,232,232
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=255,255,255
[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=232,232,232
EOF
}

pids=()
home=
stop_all() {
  # Last started first: Zorva, the simulated client, then the display.
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  pids=()
  [ -n "$home" ] && rm -rf "$home"
  home=
}
trap stop_all EXIT

# Waits up to 20 seconds for a shown window whose title matches; prints its id.
wait_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  echo "no window titled '$1' appeared" >&2
  return 1
}

take() {
  local look=$1 scale=1 screen=1280x800
  [ "$look" = scale2 ] && { scale=2; screen=2560x1600; }
  home=$(mktemp -d)
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run
  mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" && chmod 700 "$XDG_RUNTIME_DIR"
  local env=(QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale)
  if [ "$look" = dark ]; then
    dark_scheme > "$XDG_CONFIG_HOME/kdeglobals"
    env+=(QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5 XDG_CURRENT_DESKTOP=KDE)
  fi
  local display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp &
  pids+=($!)
  export DISPLAY=$display
  sleep 1
  "$build/bin/camfrog-sim" --demo --pause-scale 0.2 --record /dev/null 2>/dev/null &
  pids+=($!)
  sleep 1
  env "${env[@]}" "$build/bin/zorva" &
  pids+=($!)
  local main
  main=$(wait_window '^Zorva [0-9]')
  # The splash screen goes and the demo room fills the user list.
  sleep "${ZORVA_SCREENSHOT_DELAY:-6}"
  if [ -n "$open_script" ]; then
    env "${env[@]}" "$build/bin/zorva" "-runscript:$open_script"
    sleep 2
  fi
  /usr/bin/import -window "$main" "$out/$look.png"
  echo "$out/$look.png"
  # The nickname box's drop-down with the room's users and their pictures: a
  # click on its arrow, then the screen where the main window is.
  local x y width height
  eval "$(xdotool getwindowgeometry --shell "$main" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr 'A-Z' 'a-z')"
  xdotool mousemove --window "$main" $((width * 817 / 920)) $((14 * scale)) click 1
  sleep 1
  /usr/bin/import -window root -crop "${width}x${height}+$x+$y" +repage "$out/$look-users.png"
  echo "$out/$look-users.png"
  xdotool key Escape
  local title id name
  for title in "${windows[@]}"; do
    name=$(echo "$title" | tr -cd '[:alnum:] ' | tr ' A-Z' '-a-z')
    if id=$(wait_window "^($title)\$"); then
      # There is no window manager: the main window, kept above the others,
      # goes off the screen and the window to its corner, to be seen whole.
      xdotool windowmove "$main" "${screen%x*}" 0 windowmove "$id" 0 0
      sleep 0.5
      /usr/bin/import -window "$id" "$out/$look-$name.png"
      echo "$out/$look-$name.png"
    fi
  done
  stop_all
}

for look in "${looks[@]}"; do
  case $look in
    normal | scale2 | dark) take "$look" ;;
    *) echo "unknown look: $look" >&2; exit 2 ;;
  esac
done

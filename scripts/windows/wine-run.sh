#!/usr/bin/env bash
# Runs a Windows program of the Windows build under Wine: the way CTest starts
# the Windows test programs (the build's cross-compiling emulator) and the way
# people can start the built programs from Linux.
#   wine-run.sh DLL-FOLDERS PROGRAM [ARGUMENTS...]
# DLL-FOLDERS: the folders of the libraries the programs load (Qt, the
# libraries built beside it, the compiler's run-time), separated by ':'. The Wine prefix is $ZORVA_WINE_PREFIX (default
# ~/.cache/zorva/wine-tests), made on first use.
set -euo pipefail
dll_folders=$1
shift
export WINEPREFIX=${ZORVA_WINE_PREFIX:-$HOME/.cache/zorva/wine-tests}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: nothing here needs them, and Wine would ask to install them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree=d;mshtml=d}
# Wine's search path takes Windows paths: the Linux root is drive Z:.
path=
IFS=: read -ra folders <<<"$dll_folders"
for folder in "${folders[@]}"; do
  path+="Z:${folder//\//\\};"
done
export WINEPATH="$path${WINEPATH:-}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  # One first start makes the prefix; programs started meanwhile wait for it.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
  flock -u 9
fi
exec wine "$@"

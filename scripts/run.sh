#!/usr/bin/env bash
# Installs what is missing, builds and starts Zorva. When no Camfrog client is
# listening, the simulated client plays its demo room beside it, so there is a
# live room to look at; it stops when Zorva ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${ZORVA_BUILD_DIR:-$root/build}

client_listening() {
  local key="${XDG_CONFIG_HOME:-$HOME/.config}/Camfrog/Camfrog.ini" port
  port=$(sed -n 's/^CurrentCommPort=\([0-9][0-9]*\)\r\{0,1\}$/\1/p' "$key" 2>/dev/null | head -n 1)
  [ -n "$port" ] && (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null
}

sim=
if ! client_listening; then
  echo "No Camfrog client is running: starting the simulated client's demo room." >&2
  "$build/bin/camfrog-sim" --demo --loop --record /dev/null &
  sim=$!
  trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do client_listening && break; sleep 0.1; done
fi
"$build/bin/zorva" "$@"

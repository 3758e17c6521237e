#!/usr/bin/env bash
# The game with the host's console on two screens side by side: the console on the first,
# the players' window full-screen on the second (host_console.py plays and checks).
#
#   host_console.sh READY_DIR CONSOLE_WxH PLAYERS_WxH
#
# Xvfb alone lays its Xinerama screens over each other at 0,0, and Qt finds screens only
# through RandR: so a nested Xephyr shows two Xinerama screens side by side (-origin), and a
# RandR monitor tells Qt where the second one is. The console's screenshots of every phase
# are left in $E2E_ARTIFACTS_DIR/host-console-CONSOLE_WxH/.
set -euo pipefail

[ $# -eq 3 ] && [ -x "$1/vagyonka" ] || {
  echo "usage: $0 READY_DIR CONSOLE_WxH PLAYERS_WxH" >&2
  exit 2
}
ready=$(cd "$1" && pwd)
console=$2 players=$3
for tool in Xvfb Xephyr xrandr xdotool import dbus-run-session /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (see scripts/install-deps.sh)"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' || { echo "FAIL: python3-pyatspi is not installed"; exit 1; }

cw=${console%x*} ch=${console#*x} pw=${players%x*} ph=${players#*x}
shots=${E2E_ARTIFACTS_DIR:-$PWD/e2e-artifacts}/host-console-$console
rm -rf "$shots" && mkdir -p "$shots"

work=$(mktemp -d "${TMPDIR:-/tmp}/vagyonka-host.XXXXXX")
pids=()
cleanup() {
  local i
  # The nested server first, then the one it shows on.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/play" "$work/runtime" "$work/config"
chmod 700 "$work/runtime"
for media in "$ready"/*.bmp "$ready"/*.wav; do ln -s "$media" "$work/play/"; done
cp "$ready/Vagyonka.qst" "$work/play/"

# start_server NAME COMMAND...: starts an X server that reports its display on -displayfd,
# and makes it DISPLAY.
start_server() {
  local name=$1 dfd display
  shift
  exec {dfd}>"$work/$name.display"
  "$@" -displayfd "$dfd" -nolisten tcp -noreset >"$work/$name.log" 2>&1 &
  pids+=($!)
  exec {dfd}>&-
  for _ in $(seq 200); do
    [ -s "$work/$name.display" ] && break
    sleep 0.05
  done
  display=$(head -n1 "$work/$name.display" | tr -dc 0-9)
  [ -n "$display" ] || { echo "FAIL: $name did not start"; cat "$work/$name.log"; exit 1; }
  export DISPLAY=:$display
}

width=$((cw + pw)) height=$((ch > ph ? ch : ph))
start_server xvfb Xvfb -screen 0 "${width}x${height}x24"
start_server xephyr Xephyr -screen "${cw}x${ch}x24" -origin "$cw,0" -screen "${pw}x${ph}x24" +xinerama
xrandr --setmonitor second "$pw/$((pw * 254 / 960))x$ph/$((ph * 254 / 960))+$cw+0" none 2>/dev/null
xrandr --output default --primary 2>/dev/null || true
xrandr --listmonitors

export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XAUTHORITY
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/host_console.py" "$ready/vagyonka" \
  "$work/play" "$cw" "$ch" "$pw" "$ph" "$shots" \
  2> >(grep -v -e 'fd limit' -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry' >&2)

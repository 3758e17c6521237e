#!/usr/bin/env bash
# Plays the game through the accessibility bus on a private X server and a private D-Bus
# session (screen_reader.py does the playing and the checks).
#   screen_reader.sh READY_DIR
set -euo pipefail

ready=$(cd "$1" && pwd)
for tool in Xvfb xdotool dbus-run-session /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (see scripts/install-deps.sh)"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' || { echo "FAIL: python3-pyatspi is not installed"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vagyonka-a11y.XXXXXX")
xvfb=""
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The game plays in a folder of its own, where it may write its "A.qst".
mkdir "$work/play" "$work/runtime"
chmod 700 "$work/runtime"
for media in "$ready"/*.bmp "$ready"/*.wav; do ln -s "$media" "$work/play/"; done
cp "$ready/Vagyonka.qst" "$work/play/"

exec {dfd}>"$work/display"
Xvfb -displayfd "$dfd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec {dfd}>&-
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
display=$(head -n1 "$work/display" | tr -dc 0-9)
[ -n "$display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

export DISPLAY=:$display XDG_RUNTIME_DIR=$work/runtime
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XAUTHORITY
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$ready/vagyonka" "$work/play" \
  2> >(grep -v -e 'fd limit' -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry' >&2)

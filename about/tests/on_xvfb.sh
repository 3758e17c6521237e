#!/usr/bin/env bash
# Runs a test program on a private X server, with Qt showing real X11 windows: what the
# window system does with a window (who owns it) cannot be seen off screen.
set -u
command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is not installed (see scripts/install-deps.sh)"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/about-x11.XXXXXX") || exit 1
exec {fd}>"$work/display"
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec {fd}>&-
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 $xvfb 2>/dev/null || break
  sleep 0.05
done
number=$(head -n 1 "$work/display" 2>/dev/null | tr -dc 0-9)
[ -n "$number" ] || { echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
unset XAUTHORITY WAYLAND_DISPLAY
DISPLAY=:$number QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work "$@"

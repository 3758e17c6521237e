#!/usr/bin/env bash
# Runs the real editor on a private X server and drives it with xdotool: the main
# window opens centred at its designed size, "Szintek..." opens the prize levels
# dialog, Esc closes it, "Kilépés" ends the program at once.
#
#   edit_and_exit.sh READY_DIR
set -u -o pipefail
export LC_ALL=C.UTF-8

if [ $# -ne 1 ] || [ ! -x "$1/quizwright" ]; then
  echo "usage: $0 READY_DIR   (a folder with quizwright)" >&2
  exit 2
fi
for tool in Xvfb xdotool timeout; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (see scripts/install-deps.sh)"; exit 1; }
done

READY_DIR=$(cd "$1" && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/quizwright-e2e.XXXXXX") || exit 1
XVFB_PID=""
EDITOR_PID=""

cleanup() {
  local rc=$?
  trap - EXIT INT TERM HUP
  for pid in "$EDITOR_PID" "$XVFB_PID"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$WORK"
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
  echo "FAIL: $*"
  [ -s "$WORK/editor.log" ] && sed 's/^/  | /' "$WORK/editor.log"
  exit 1
}

# A free display number: the first whose lock file is not there.
for n in $(seq 70 99); do
  [ -e "/tmp/.X$n-lock" ] || { DISPLAY_NUMBER=$n; break; }
done
[ -n "${DISPLAY_NUMBER:-}" ] || fail "no free X display"
export DISPLAY=:$DISPLAY_NUMBER
# A real window on that server, whatever the test run set for the other tests.
export QT_QPA_PLATFORM=xcb
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start"

# The user's component registry stays out of the run: the editor finds About.so beside it.
export XDG_DATA_HOME=$WORK/data XDG_DATA_DIRS=$WORK/system XDG_RUNTIME_DIR=$WORK
(cd "$READY_DIR" && exec ./quizwright) >"$WORK/editor.log" 2>&1 &
EDITOR_PID=$!

# Waits until a visible window of that name exists; prints its id.
wait_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# "X Y W H" of a window.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

main=$(wait_window 'Zorvik Kérdésszerkesztő') || fail "the main window did not appear"
read -r x y w h <<<"$(geometry "$main")"
[ "$w" = 766 ] && [ "$h" = 338 ] || fail "main window is ${w}x${h}, not 766x338"
[ $((x + w / 2 - 512)) -ge -2 ] && [ $((x + w / 2 - 512)) -le 2 ] &&
  [ $((y + h / 2 - 384)) -ge -2 ] && [ $((y + h / 2 - 384)) -le 2 ] ||
  fail "main window at $x,$y is not centred"
echo "ok: main window 766x338 centred"

# The pane's items: "Szintek..." and "Kilépés", at their place in the pane.
xdotool mousemove $((x + 60)) $((y + 214)) click 1
levels=$(wait_window 'Szintszerkesztő') || fail "\"Szintek...\" did not open the levels dialog"
echo "ok: levels dialog opened"
xdotool key --window "$levels" Escape
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Szintszerkesztő$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Szintszerkesztő$' >/dev/null 2>&1 && fail "Esc did not close the dialog"
echo "ok: Esc closed it"

xdotool mousemove $((x + 60)) $((y + 297)) click 1
for _ in $(seq 50); do kill -0 "$EDITOR_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$EDITOR_PID" 2>/dev/null && fail "\"Kilépés\" did not end the program"
wait "$EDITOR_PID"
rc=$?
EDITOR_PID=""
[ "$rc" = 0 ] || fail "the program ended with status $rc"
echo "ok: \"Kilépés\" ended the program"

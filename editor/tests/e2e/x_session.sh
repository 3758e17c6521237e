# Sourced by the scripts that drive the editor on a private X server: a work folder
# WORK, the editor's and the server's processes ended and WORK removed when the
# script ends, `fail`, and helpers to start the server and wait for windows. The
# caller starts the editor with its output in $WORK/editor.log and its process id
# in EDITOR_PID.
export LC_ALL=C.UTF-8

for tool in Xvfb xdotool timeout; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (see scripts/install-deps.sh)"; exit 1; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quizwright-e2e.XXXXXX") || exit 1
# The editor keeps its window's size and place here, not among the user's settings.
export XDG_CONFIG_HOME=$WORK/config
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
  # What the screen showed, beside the pictures of the other failed screen tests.
  if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
    local shot=/tmp/vagyonka-failed-screens/$(basename "$0" .sh)-$$.png
    mkdir -p /tmp/vagyonka-failed-screens && import -window root "$shot" 2>/dev/null &&
      echo "  the screen: $shot"
  fi
  [ -s "$WORK/editor.log" ] && sed 's/^/  | /' "$WORK/editor.log"
  exit 1
}

# Starts the X server and exports DISPLAY, with Qt set to show real windows on it
# whatever the test run set for the other tests. Xvfb picks a free display itself (a
# lock file left by a killed server does not confuse it), and does not reset when
# its first client leaves, so the program started next never meets a server in the
# middle of a reset.
start_xvfb() {
  local fd number log=$WORK/xvfb.log
  exec {fd}>"$log.display"
  Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$log" 2>&1 &
  XVFB_PID=$!
  exec {fd}>&-
  for _ in $(seq 200); do
    [ -s "$log.display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  number=$(head -n 1 "$log.display" 2>/dev/null | tr -dc 0-9)
  [ -n "$number" ] || fail "Xvfb did not start: $(cat "$log")"
  export DISPLAY=:$number QT_QPA_PLATFORM=xcb
  unset XAUTHORITY WAYLAND_DISPLAY
  xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb does not answer: $(cat "$log")"
}

# Waits until a visible window of that name exists; prints its id.
wait_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits until no visible window of that name is left; false if one stays.
wait_gone() {
  for _ in $(seq 150); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

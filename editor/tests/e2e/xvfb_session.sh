# Sourced by the editor's end-to-end scripts, whose one argument is READY_DIR, a
# folder with quizwright: a private X server, the editor started from READY_DIR on
# it, and helpers to wait for its windows. Everything goes away when the script ends.
export LC_ALL=C.UTF-8

if [ $# -ne 1 ] || [ ! -x "$1/quizwright" ]; then
  echo "usage: $0 READY_DIR   (a folder with quizwright)" >&2
  exit 2
fi
READY_DIR=$(cd "$1" && pwd)

for tool in Xvfb xdotool timeout; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (see scripts/install-deps.sh)"; exit 1; }
done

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

. "$(dirname "${BASH_SOURCE[0]}")/start_xvfb.sh"
start_xvfb "$WORK/xvfb.log" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
# A real window on that server, whatever the test run set for the other tests.
export QT_QPA_PLATFORM=xcb

# The user's component registry stays out of the run: the editor finds About.so beside it.
export XDG_DATA_HOME=$WORK/data XDG_DATA_DIRS=$WORK/system XDG_RUNTIME_DIR=$WORK

# Starts the editor with these arguments.
start_editor() {
  (cd "$READY_DIR" && exec ./quizwright "$@") >"$WORK/editor.log" 2>&1 &
  EDITOR_PID=$!
}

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

# Waits until no visible window of that name is left; false if one stays.
wait_gone() {
  for _ in $(seq 150); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Waits until the editor has ended; false if it is still running. A sanitizer build
# on a busy machine takes seconds to check its memory on the way out.
wait_editor_end() {
  for _ in $(seq 300); do kill -0 "$EDITOR_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$EDITOR_PID" 2>/dev/null && return 1
  wait "$EDITOR_PID"
  local rc=$?
  EDITOR_PID=""
  [ "$rc" = 0 ] || fail "the program ended with status $rc"
}

# Sourced by the editor's end-to-end scripts, whose one argument is READY_DIR, a
# folder with quizwright: a private X server, the editor started from READY_DIR on
# it, and the helpers of x_session.sh. Everything goes away when the script ends.
if [ $# -ne 1 ] || [ ! -x "$1/quizwright" ]; then
  echo "usage: $0 READY_DIR   (a folder with quizwright)" >&2
  exit 2
fi
READY_DIR=$(cd "$1" && pwd)

. "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
start_xvfb

# The user's component registry stays out of the run: the editor finds About.so beside it.
export XDG_DATA_HOME=$WORK/data XDG_DATA_DIRS=$WORK/system XDG_RUNTIME_DIR=$WORK

# Starts the editor with these arguments.
start_editor() {
  (cd "$READY_DIR" && exec ./quizwright "$@") >"$WORK/editor.log" 2>&1 &
  EDITOR_PID=$!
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

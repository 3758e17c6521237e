#!/usr/bin/env bash
# An author's session in the editor beside Orca (orca_editor.py does the keys and checks).
#   orca_editor.sh EDITOR_DIR QUESTION_FILE
set -euo pipefail
editor=$(cd "$1" && pwd)/quizwright
here=$(cd "$(dirname "$0")" && pwd)
/usr/bin/python3 -c 'import pyatspi' || { echo "FAIL: python3-pyatspi is not installed"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/quizwright-orca.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$2" "$work/session.qst"
status=0
bash "$here/../../../scripts/orca/orca_session.sh" "$work/session" \
  /usr/bin/python3 "$here/orca_editor.py" "$editor" "$work/session.qst" || status=$?
if [ "$status" -ne 0 ] && [ -n "${ORCA_ARTIFACTS_DIR:-}" ]; then
  mkdir -p "$ORCA_ARTIFACTS_DIR"
  cp "$work/session/orca.log" "$work/session/editor.log" "$work/session/screen.png" \
    "$ORCA_ARTIFACTS_DIR/" 2>/dev/null || true
  echo "Orca's log, the editor's output and the screen are in $ORCA_ARTIFACTS_DIR"
fi
exit $status

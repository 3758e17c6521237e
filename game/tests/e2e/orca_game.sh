#!/usr/bin/env bash
# The game played by keys beside Orca (orca_game.py does the playing and the checks).
#   orca_game.sh READY_DIR [--whole]
set -euo pipefail
ready=$(cd "$1" && pwd)
shift
here=$(cd "$(dirname "$0")" && pwd)
/usr/bin/python3 -c 'import pyatspi' || { echo "FAIL: python3-pyatspi is not installed"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/vagyonka-orca.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/play"
for media in "$ready"/*.bmp "$ready"/*.wav; do ln -s "$media" "$work/play/"; done
cp "$ready/Vagyonka.qst" "$work/play/"
status=0
bash "$here/../../../scripts/orca/orca_session.sh" "$work/session" \
  /usr/bin/python3 "$here/orca_game.py" "$ready/vagyonka" "$work/play/Vagyonka.qst" "$work/play" "$@" ||
  status=$?
if [ "$status" -ne 0 ] && [ -n "${ORCA_ARTIFACTS_DIR:-}" ]; then
  mkdir -p "$ORCA_ARTIFACTS_DIR"
  cp "$work/session/orca.log" "$work/play/game.log" "$ORCA_ARTIFACTS_DIR/" 2>/dev/null || true
  echo "Orca's log and the game's output are in $ORCA_ARTIFACTS_DIR"
fi
exit $status

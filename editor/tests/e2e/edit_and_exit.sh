#!/usr/bin/env bash
# Runs the real editor on a private X server and drives it with xdotool: the main
# window opens centred at its designed size, "Szintek..." opens the prize levels
# dialog, Esc closes it, "Kilépés" ends the program at once.
#
#   edit_and_exit.sh READY_DIR
set -u -o pipefail
. "$(dirname "$0")/xvfb_session.sh"
start_editor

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
xdotool mousemove $((x + 60)) $((y + 197)) click 1
levels=$(wait_window 'Szintszerkesztő') || fail "\"Szintek...\" did not open the levels dialog"
echo "ok: levels dialog opened"
xdotool key --window "$levels" Escape
wait_gone 'Szintszerkesztő' || fail "Esc did not close the dialog"
echo "ok: Esc closed it"

xdotool mousemove $((x + 60)) $((y + 319)) click 1
wait_editor_end || fail "\"Kilépés\" did not end the program"
echo "ok: \"Kilépés\" ended the program"

# What an author's keyboard session does again and again, for the scripts that type
# questions into the real editor; $main is the main window.

# There is no window manager to hand the focus back when a dialog closes; then the
# editor puts its own focus back on the control that had it, which a busy machine
# may take a moment to do.
focus_main() { xdotool windowfocus --sync "$main"; sleep 0.6; }
keys() { xdotool key --delay 40 "$@"; }
typed() { xdotool type --delay 20 "$1"; }

# Types a question into the open dialog: two lines, the correct answer, three wrong
# ones and the level (the number of Down presses from the level-0 prize); then Tab to
# "OK" and Enter.
question() {
  local dialog
  dialog=$(wait_window 'Kérdés szerkesztése') || fail "$1: the question dialog did not open"
  xdotool windowfocus --sync "$dialog"
  keys ctrl+a; typed "$2"; keys Tab ctrl+a; typed "$3"
  keys alt+h ctrl+a; typed "$4"
  keys alt+r ctrl+a; typed "$5"; keys Tab ctrl+a; typed "$6"; keys Tab ctrl+a; typed "$7"
  keys alt+s Home
  for _ in $(seq "$8"); do keys Down; done
  keys Tab Return
  wait_gone 'Kérdés szerkesztése' || fail "$1: Enter on \"OK\" did not accept the dialog"
  focus_main
}

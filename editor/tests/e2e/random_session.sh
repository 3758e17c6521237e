#!/usr/bin/env bash
# Random input on the real editor under a private X server: pane commands, answers to
# whatever dialog or message box comes up, typed text (";", accents, very long lines)
# and keys, from a seed, so a failing run can be replayed. The editor must stay alive
# and keep answering; at the end the list is saved, and both programs' readers must
# take the saved file (QUESTION_FILE_CHECK names the checker).
#
#   RANDOM_SEED=N RANDOM_STEPS=M random_session.sh READY_DIR
set -u -o pipefail
# The checks click the pane's items where the accessibility bus says they are, so the
# run has a D-Bus session of its own, in a folder of its own.
if [ -z "${RANDOM_SESSION_BUS:-}" ]; then
  for tool in dbus-run-session dbus-send /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (see scripts/install-deps.sh)"; exit 1; }
  done
  /usr/bin/python3 -c 'import pyatspi' || { echo "FAIL: python3-pyatspi is not installed"; exit 1; }
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/quizwright-bus.XXXXXX") || exit 1
  # Without the buses' own notices of starting up.
  XDG_RUNTIME_DIR=$runtime RANDOM_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@" 2>&1 |
    grep --line-buffered -v -e 'fd limit' -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry'
  rc=${PIPESTATUS[0]}
  rm -rf "$runtime"
  exit $rc
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
. "$(dirname "$0")/xvfb_session.sh"
seed=${RANDOM_SEED:-2026}
steps=${RANDOM_STEPS:-60}
check=${QUESTION_FILE_CHECK:?the question file checker}
RANDOM=$seed
echo "seed $seed, $steps steps"
# The accessibility bus is started before the editor, which joins it only if it is there.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
  fail "the accessibility bus did not start"
start_editor

main=$(wait_window 'Zorvik Kérdésszerkesztő') || fail "the main window did not appear"
eval "$(xdotool getwindowgeometry --shell "$main")"
mx=$X my=$Y

keys() { xdotool key --delay 15 "$@" 2>/dev/null; }
typed() { xdotool type --delay 1 -- "$1" 2>/dev/null; }
alive() { kill -0 "$EDITOR_PID" 2>/dev/null || fail "the editor died (seed $seed, step $step)"; }
pick() { local a=("$@"); echo "${a[RANDOM % ${#a[@]}]}"; }

# Clicks a pane item found by its name, its group opened first should a random key
# have folded it.
click_item() {
  local place
  place=$(/usr/bin/python3 "$(dirname "$0")/pane_item.py" "$EDITOR_PID" "$1") || return 1
  xdotool windowfocus --sync "$main" 2>/dev/null
  xdotool mousemove $place click 1 2>/dev/null
}

# What the pane's groups show, for the log.
pane_states() {
  /usr/bin/python3 "$(dirname "$0")/pane_item.py" "$EDITOR_PID" --states 2>&1 | sed 's/^/  pane: /'
}

# Pane items by their place (group headers, which fold a group, and "Kilépés" left out).
items=("38 Új kérdés" "56 Szerkesztés" "74 Törlés" "125 Új kérdéssor" "143 Megnyitás"
  "161 Mentés" "179 Mentés, mint" "197 Szintek" "215 Ellenőrzés" "301 Névjegy")
texts=("Mi a főváros?" "a;b;c" ";;;" "árvíztűrő tükörfúrógép ŐŰ" "x" "" "12" "-1" "99999"
  "$(printf 'hosszú;%.0s' $(seq 50))" "$(printf 'Árvíz %.0s' $(seq 70))" "  " "[1]" "|")
dialog_keys=(Tab Tab Tab shift+Tab Return Escape space Down Up Home End alt+h alt+r alt+s ctrl+a BackSpace Delete)
# No Return or space: on a group header they fold it, and every item below it would
# move from the place it is clicked at.
main_keys=(Down Up Home End Delete Tab shift+Tab Escape Page_Down)

# The visible windows of the editor other than its main window.
others() { xdotool search --onlyvisible --pid "$EDITOR_PID" --name '.' 2>/dev/null | grep -vx "$main"; }

# Names the editor's windows open above the main one, for the log.
open_windows() {
  local w
  for w in $(others); do echo "  open: $(xdotool getwindowname "$w" 2>/dev/null)"; done
}

# Answers whatever is open, a few random moves each, until nothing is left above the
# main window. File dialogs get a name in the work folder, or Esc.
answer_dialogs() {
  local rounds=0 w name
  while w=$(others | tail -n 1) && [ -n "$w" ]; do
    rounds=$((rounds + 1))
    # Past 40 rounds only Esc, each given time to take effect: a sanitizer build on a
    # busy machine closes a window slowly, and a window still going counts as open.
    # Every window gets it: the one on top may wait behind a modal one (a file's sheet
    # that came up after the window it was asked from had closed).
    if [ $rounds -gt 40 ]; then
      [ $rounds -gt 100 ] && fail "a window does not close: $(xdotool getwindowname "$w") (seed $seed)"
      for w in $(others); do keys --window "$w" Escape; done
      sleep 0.3
      continue
    fi
    name=$(xdotool getwindowname "$w" 2>/dev/null)
    xdotool windowfocus --sync "$w" 2>/dev/null
    case "$name" in
      'Kérdés szerkesztése')
        # Half the time a whole question through the access keys, as an author types it
        # (with whatever the texts hold); otherwise the random moves below.
        if [ $((RANDOM % 2)) = 0 ]; then
          keys ctrl+a; typed "$(pick "${texts[@]}")"; keys Tab ctrl+a; typed "$(pick "${texts[@]}")"
          keys alt+h ctrl+a; typed "$(pick "${texts[@]}")"
          keys alt+r ctrl+a; typed "$(pick "${texts[@]}")"
          keys Tab ctrl+a; typed "$(pick "${texts[@]}")"; keys Tab ctrl+a; typed "$(pick "${texts[@]}")"
          keys alt+s Home
          for _ in $(seq $((RANDOM % 17))); do keys Down; done
          keys Tab Return
        else
          keys "$(pick "${dialog_keys[@]}")"; typed "$(pick "${texts[@]}")"; keys "$(pick "${dialog_keys[@]}")"
        fi ;;
      *mentése*|*megnyitása*|*Megnyitás*)
        if [ $((RANDOM % 3)) = 0 ]; then keys Escape
        else keys ctrl+a; typed "$WORK/f$((RANDOM % 4))"; keys Return; fi ;;
      *)
        case $((RANDOM % 4)) in
          0) keys ctrl+a; typed "$(pick "${texts[@]}")" ;;
          1) keys "$(pick "${dialog_keys[@]}")" "$(pick "${dialog_keys[@]}")" ;;
          2) keys "$(pick "${dialog_keys[@]}")" ;;
          3) keys "$(pick Return Escape)" ;;
        esac ;;
    esac
    sleep 0.05
    alive
  done
}

for step in $(seq "$steps"); do
  alive
  xdotool windowfocus --sync "$main" 2>/dev/null
  if [ $((RANDOM % 3)) = 0 ]; then
    keys "$(pick "${main_keys[@]}")"
  else
    read -r dy _ <<<"$(pick "${items[@]}")"
    xdotool mousemove $((mx + 60)) $((my + dy)) click 1 2>/dev/null
  fi
  sleep 0.1
  answer_dialogs
  # Still answering: every so often "Szintek..." must open its dialog.
  # A dialog that comes up late takes the click; then it is answered and the click
  # given again.
  if [ $((step % 25)) = 0 ]; then
    w=""
    for _ in 1 2 3; do
      click_item "Szintek..." || pane_states
      w=$(wait_window 'Szintszerkesztő') && break
      open_windows
      pane_states
      answer_dialogs
    done
    [ -n "$w" ] || fail "the editor no longer answers (seed $seed, step $step)"
    keys --window "$w" Escape
    wait_gone 'Szintszerkesztő' || fail "the levels dialog does not close (seed $seed)"
    echo "ok: step $step, still answering"
  fi
done

# The end goes through the save path, so a question about unsaved changes cannot block it.
# Should the name go astray (typed before the dialog took it) or a window come up
# late, what is open is answered and the save tried again.
rm -f "$WORK/final.qst"
for attempt in 1 2 3; do
  answer_dialogs
  click_item "Mentés, mint..." || pane_states
  save=$(wait_window 'Kérdésfájl mentése') || { open_windows; pane_states; continue; }
  xdotool windowfocus --sync "$save"
  keys ctrl+a
  typed "$WORK/final"
  keys Return
  for _ in $(seq 200); do [ -s "$WORK/final.qst" ] && break; sleep 0.1; done
  [ -s "$WORK/final.qst" ] && break
  echo "  not saved at attempt $attempt"
  open_windows
done
[ -s "$WORK/final.qst" ] || fail "the list was not saved (seed $seed)"
"$check" "$WORK/final.qst" || fail "a reader does not take the saved file (seed $seed)"
echo "ok: the saved file reads in both programs"

click_item "Kilépés" || pane_states
# Should the editor ask about unsaved changes, Enter takes its default answer and
# "Kilépés" is asked again; what counts is that the program ends cleanly.
for _ in 1 2 3; do
  wait_editor_end && break
  for w in $(others); do
    echo "  open at the end: $(xdotool getwindowname "$w" 2>/dev/null)"
    xdotool windowfocus --sync "$w" 2>/dev/null
    keys Return
  done
  click_item "Kilépés" || pane_states
done
[ -z "$EDITOR_PID" ] || fail "the editor did not end after \"Kilépés\""
echo "ok: the editor ended"

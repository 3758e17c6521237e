#!/usr/bin/env bash
# An author's session on the real editor under a private X server: two questions
# typed, one found with the search box and edited through the filtered list, the
# edit saved with Ctrl+S (which asks for a file the first time), undone with Ctrl+Z
# and saved again in place; "Kilépés" then ends the program without a question.
# Opened again, a new question makes closing ask "Mented a változásokat?": Esc
# keeps the window, Enter ("Igen") saves in place and ends the program.
#
#   search_undo_save.sh READY_DIR
set -u -o pipefail
. "$(dirname "$0")/xvfb_session.sh"
start_editor

TITLE='Zorvik Kérdésszerkesztő'
FILE=$WORK/session.qst
main=$(wait_window "$TITLE") || fail "the main window did not appear"
. "$(dirname "$0")/author_keys.sh"

# The question lines of the file, with their levels, one per line.
questions_in() {
  awk 'BEGIN { RS = "\r\n" } /^\[[0-9]+\]$/ { level = $0; getline; next }
       level != "[0]" && /^[1-4];/ { print level " " substr($0, 3) }' "$1"
}

# Ctrl+F, then Shift+Tab from the search box reaches "Kilépés", the pane's last item.
press_exit() { focus_main; keys ctrl+f shift+Tab Return; }

focus_main
keys Tab Return
question "first add" "Capital of Austria" "" "Vienna" "Graz" "Linz" "Salzburg" 1
keys Return
question "second add" "Longest river" "of Europe" "Volga" "Danube" "Rhine" "Elbe" 2
wait_window "\\*$TITLE" >/dev/null || fail "the title does not show the unsaved change"
echo "ok: two questions typed; the title shows the unsaved change"

# The search keeps the second question only; Tab goes to the list, Down selects its
# one row and Enter opens it: the dialog must show the second question.
keys ctrl+f; typed "EUROPE"
keys Tab Down Return
dialog=$(wait_window 'Kérdés szerkesztése') || fail "Enter on the found row did not open it"
xdotool windowfocus --sync "$dialog"
keys ctrl+a; typed "Longest river, edited"
keys alt+s Tab Return
wait_gone 'Kérdés szerkesztése' || fail "Enter on \"OK\" did not accept the edit"
focus_main

keys ctrl+s
save=$(wait_window 'Kérdésfájl mentése') || fail "the first Ctrl+S did not ask for a file"
xdotool windowfocus --sync "$save"
typed "$FILE"
keys Return
for _ in $(seq 50); do [ -s "$FILE" ] && break; sleep 0.1; done
[ -s "$FILE" ] || fail "Ctrl+S did not save the file"
focus_main
expected=$'[1] Capital of Austria;;\n[2] Longest river, edited;of Europe;'
[ "$(questions_in "$FILE")" = "$expected" ] || fail "after the edit the file holds: $(questions_in "$FILE")"
wait_window "$TITLE" >/dev/null || fail "the title still shows a change after saving"
echo "ok: the found row was edited and Ctrl+S saved it"

keys ctrl+z
wait_window "\\*$TITLE" >/dev/null || fail "undo did not mark the list changed"
keys ctrl+s
wait_window "$TITLE" >/dev/null || fail "the second Ctrl+S did not save"
xdotool search --onlyvisible --name '^Kérdésfájl mentése$' >/dev/null 2>&1 &&
  fail "the second Ctrl+S asked for a file"
expected=$'[1] Capital of Austria;;\n[2] Longest river;of Europe;'
[ "$(questions_in "$FILE")" = "$expected" ] || fail "after undo the file holds: $(questions_in "$FILE")"
echo "ok: Ctrl+Z undid the edit and Ctrl+S saved in place"

press_exit
wait_editor_end || fail "\"Kilépés\" after saving did not end the program at once"
echo "ok: closed without a question"

start_editor "$FILE"
main=$(wait_window "$TITLE") || fail "the main window did not appear again"
focus_main
keys Tab Return
question "third add" "Added later" "" "a" "b" "c" "d" 3
press_exit
sleep 0.5
box=$(xdotool search --onlyvisible --name "^$TITLE\$" | grep -vx "$main" | head -n 1)
[ -n "$box" ] || fail "closing with a change did not ask"
xdotool windowfocus --sync "$box"
keys Escape
sleep 0.5
kill -0 "$EDITOR_PID" 2>/dev/null || fail "\"Mégse\" let the program end"
wait_window "\\*$TITLE" >/dev/null || fail "\"Mégse\" lost the change"
echo "ok: closing with a change asked, and Esc kept the window"

press_exit
sleep 0.5
box=$(xdotool search --onlyvisible --name "^$TITLE\$" | grep -vx "$main" | head -n 1)
[ -n "$box" ] || fail "closing again did not ask"
xdotool windowfocus --sync "$box"
keys Return
wait_editor_end || fail "\"Igen\" did not save and end the program"
expected=$'[1] Capital of Austria;;\n[2] Longest river;of Europe;\n[3] Added later;;'
[ "$(questions_in "$FILE")" = "$expected" ] || fail "after \"Igen\" the file holds: $(questions_in "$FILE")"
echo "ok: \"Igen\" saved in place and ended the program"

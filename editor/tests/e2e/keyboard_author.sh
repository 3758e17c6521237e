#!/usr/bin/env bash
# An author's session with the keyboard only, on the real editor under a private X
# server: from the start, Tab and Enter reach "Új kérdés"; the question dialog is
# filled through its access keys and accepted with Enter on "OK"; a row is edited
# with Enter and another removed with Delete; "Mentés, mint..." writes the file;
# "Kilépés" ends the program.
#
#   keyboard_author.sh READY_DIR
set -u -o pipefail
. "$(dirname "$0")/xvfb_session.sh"
start_editor

main=$(wait_window 'Zorvik Kérdésszerkesztő') || fail "the main window did not appear"
. "$(dirname "$0")/author_keys.sh"

# The pane's first group has the focus at start: Tab reaches "Új kérdés", and the
# focus comes back to it after each question.
focus_main
keys Tab Return
question "first add" "What is 2 + 2" "in your head" "4" "3" "5" "22" 1
keys Return
question "second add" "Which one is even" "" "8" "7" "9" "11" 2
keys Return
question "third add" "Remove me" "" "a" "b" "c" "d" 3
echo "ok: three questions typed with the keyboard"

# Shift+Tab twice goes round to the list; Down and Up select its first row (level 1),
# Down the second (level 2), which Enter opens for editing.
keys shift+Tab shift+Tab Down Up Down Return
dialog=$(wait_window 'Kérdés szerkesztése') || fail "Enter on a row did not open it"
xdotool windowfocus --sync "$dialog"
keys ctrl+a; typed "Which one is even, edited"
keys alt+s Tab Return
wait_gone 'Kérdés szerkesztése' || fail "Enter on \"OK\" did not accept the edit"
focus_main
echo "ok: the second question edited"

# The edited row stays selected; Down selects the level-3 row and Delete removes it
# after its question, answered with Enter ("Igen" is the default).
keys Down Delete
sleep 0.5
box=$(xdotool search --onlyvisible --name '^Zorvik Kérdésszerkesztő$' | grep -vx "$main" | head -n 1)
[ -n "$box" ] || fail "Delete did not ask about the selected question"
xdotool windowfocus --sync "$box"
keys Return
focus_main
echo "ok: the third question removed"

# From the list, Shift+Tab nine times (the search box, then the pane from its end)
# reaches "Mentés, mint...".
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Return
save=$(wait_window 'Kérdésfájl mentése') || fail "\"Mentés, mint...\" did not open the save dialog"
xdotool windowfocus --sync "$save"
typed "$WORK/author"
keys Return
for _ in $(seq 50); do [ -s "$WORK/author.qst" ] && break; sleep 0.1; done
[ -s "$WORK/author.qst" ] || fail "no file was saved as author.qst"
focus_main

# The questions in the file, level and the text after the position, one per line.
saved=$(awk 'BEGIN { RS = "\r\n" } /^\[[0-9]+\]$/ { level = $0; getline; next }
             level != "[0]" && /^[1-4];/ { print level " " substr($0, 3) }' "$WORK/author.qst")
expected=$'[1] What is 2 + 2;in your head;\n[2] Which one is even, edited;;'
[ "$saved" = "$expected" ] || fail "the file holds: $saved"
# The correct answer stands at the position the question line names.
awk 'BEGIN { RS = "\r\n"; FS = ";" } /^\[1\]$/ { getline; getline; p = substr($0, 1, 1); getline
     exit ($p == "4" ? 0 : 1) }' "$WORK/author.qst" || fail "the first question's correct answer is misplaced"
echo "ok: the file holds the two questions at their levels"

# "Mentés, mint..." has the focus again; Tab seven times reaches "Kilépés".
keys Tab Tab Tab Tab Tab Tab Tab Return
wait_editor_end || fail "\"Kilépés\" did not end the program"
echo "ok: \"Kilépés\" ended the program"

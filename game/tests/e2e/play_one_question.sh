#!/usr/bin/env bash
# Plays one question of Vagyonka in a real window on a private X server and
# checks each screen the player meets on the way, from the title screen to the
# program's own exit after "Kilépés".
#
#   play_one_question.sh READY_DIR
#
# READY_DIR is the folder with the built game, its pictures, sounds and
# Vagyonka.qst. Screens are recognised by the exact colours the game paints
# (box fills, frame lines, amber letters) at known places of a 1024x768 screen.
#
# Environment:
#   E2E_ARTIFACTS_DIR  where the failure screenshot, the poll trace and the
#                      game's output go (default: ./e2e-artifacts)
#   E2E_SAVE_STEPS=1   also save a PNG of the screen at every step there
#   E2E_DEADLINE_S     the most the whole run may take (default 160 s)
#   E2E_KEYS=1         play with the keyboard alone: Enter for "Új játék", the keypad's
#                      1 for answer A, I for "Igen", K for "Kilépés"
#   E2E_LAUNCH         a command that starts the game instead of READY_DIR's
#                      ./vagyonka Vagyonka.qst (the installed game's launcher);
#                      READY_DIR is then not needed
set -u -o pipefail
export LC_ALL=C

readonly W=1024 H=768
readonly NAME=e2e_play_one_question${E2E_KEYS:+_by_keys}
# The whole run must end inside the test's CTest timeout, so that the clean-up
# below always gets to run.
readonly DEADLINE_S=${E2E_DEADLINE_S:-160}

LAUNCH=${E2E_LAUNCH:-}
if [ -n "$LAUNCH" ]; then
  [ -x "$LAUNCH" ] || { echo "E2E_LAUNCH is not a program: $LAUNCH" >&2; exit 2; }
  set -- "$PWD"
elif [ $# -ne 1 ] || [ ! -x "$1/vagyonka" ] || [ ! -f "$1/Vagyonka.qst" ]; then
  echo "usage: $0 READY_DIR   (a folder with vagyonka and Vagyonka.qst)" >&2
  echo "   or: E2E_LAUNCH=PROGRAM $0" >&2
  exit 2
fi
for tool in Xvfb xdotool xwd convert od awk timeout; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (see scripts/install-deps.sh)"; exit 1; }
done

READY_DIR=$(cd "$1" && pwd)
ART_DIR=${E2E_ARTIFACTS_DIR:-$PWD/e2e-artifacts}
mkdir -p "$ART_DIR" && ART_DIR=$(cd "$ART_DIR" && pwd) || exit 1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vagyonka-e2e.XXXXXX") || exit 1
readonly SHOT=$WORK/shot.xwd
readonly GAME_LOG=$ART_DIR/$NAME-game.log
readonly TRACE=$ART_DIR/$NAME-trace.log
rm -f "$ART_DIR/$NAME"-*.png
: >"$TRACE"
XVFB_PID=""
GAME_PID=""
WID=""
STEP="start"
STEP_NO=0
SEEN=""

# ---------------------------------------------------------------- time and output
# Polls run many times a second, so the helpers they use avoid subshells.

NOW=0  # milliseconds since the epoch, set by tick
tick() { local t=${EPOCHREALTIME/./}; NOW=$((t / 1000)); }
tick
readonly START_MS=$NOW
fmt_s() { printf -v "$1" '%d.%02d' $(($2 / 1000)) $(($2 % 1000 / 10)); }

# trace MESSAGE: into the trace file only; log MESSAGE: on the output and the trace.
trace() {
  local s
  tick
  fmt_s s $((NOW - START_MS))
  printf '[%7ss] %s\n' "$s" "$*" >>"$TRACE"
}
log() {
  local s
  tick
  fmt_s s $((NOW - START_MS))
  printf '[%7ss] %s\n' "$s" "$*" | tee -a "$TRACE"
}

step() {
  STEP=$*
  STEP_NO=$((STEP_NO + 1))
  log "step $STEP_NO: $STEP"
}

# Saves the screen as a PNG; takes a screenshot when there is none yet.
save_png() {
  [ -s "$SHOT" ] || grab || return 1
  convert "xwd:$SHOT" "png:$1" 2>/dev/null
}

fail() {
  local png=$ART_DIR/$NAME-failure.png w
  echo
  echo "FAIL in step $STEP_NO ($STEP)"
  echo "  expected: $1"
  echo "  saw:      ${2:-$SEEN}"
  trace "FAIL: expected $1; saw ${2:-$SEEN}"
  if save_png "$png"; then
    echo "  last screenshot: $png"
  else
    echo "  (no screenshot could be saved)"
  fi
  echo "  what every screenshot showed: $TRACE"
  if [ -n "${DISPLAY:-}" ]; then
    echo "  visible windows:"
    for w in $(timeout 5 xdotool search --onlyvisible --name '' 2>/dev/null); do
      echo "    $w '$(timeout 5 xdotool getwindowname "$w" 2>/dev/null)' $(timeout 5 xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/^ *Geometry: //p')"
    done
  fi
  if [ -s "$GAME_LOG" ]; then
    echo "  the game's output ($GAME_LOG), last lines:"
    tail -n 15 "$GAME_LOG" | sed 's/^/    | /'
  fi
  exit 1
}

save_step() {
  [ "${E2E_SAVE_STEPS:-0}" = 1 ] || return 0
  local png
  printf -v png '%s/%s-%02d-%s.png' "$ART_DIR" "$NAME" "$STEP_NO" "$1"
  save_png "$png" && log "  saved $png"
}

# ---------------------------------------------------------------- processes and clean-up

# The state letter of a process (Z once it has ended but is not yet waited for).
proc_state() {
  local -n _state=$1
  local rest
  _state=""
  [ -n "$2" ] && [ -r "/proc/$2/stat" ] || return 0
  read -r rest <"/proc/$2/stat" 2>/dev/null || return 0
  rest=${rest##*) }
  _state=${rest%% *}
}

game_alive() {
  local s
  proc_state s "$GAME_PID"
  [ -n "$s" ] && [ "$s" != Z ]
}

# Waits for the ended game and returns its exit status.
game_status() {
  local rc
  wait "$GAME_PID"
  rc=$?
  GAME_PID=""
  return $rc
}

stop_pid() {
  local pid=$1 s _
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 30); do
    proc_state s "$pid"
    [ -z "$s" ] || [ "$s" = Z ] && break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

cleanup() {
  local rc=$?
  trap - EXIT INT TERM HUP
  stop_pid "$GAME_PID"
  stop_pid "$XVFB_PID"
  rm -rf "$WORK"
  exit "$rc"
}
trap cleanup EXIT
trap 'echo "interrupted"; exit 130' INT TERM HUP

# ---------------------------------------------------------------- screenshots

# Screenshots are XWD files of the root window. The header (big-endian 32-bit
# fields) tells the layout, which is not always the same: with only windows of
# the default visual a pixel is 4 bytes, while with others on the screen (a Qt
# message box) xwd writes 3.
PIX_OFF=0 BPL=0 PX=0 R_AT=0 G_AT=0 B_AT=0
SHOT_ERROR=""

read_shot_header() {
  local -a f
  read -r -a f < <(od -An -v -t u4 --endian=big -w80 -N 80 "$SHOT")
  # depth, width, height, bits per pixel, red, green and blue masks
  if [ "${#f[@]}" -lt 20 ] || [ "${f[3]}" != 24 ] || [ "${f[4]}" != $W ] || [ "${f[5]}" != $H ] ||
    { [ "${f[11]}" != 32 ] && [ "${f[11]}" != 24 ]; } ||
    [ "${f[14]}" != 16711680 ] || [ "${f[15]}" != 65280 ] || [ "${f[16]}" != 255 ]; then
    SHOT_ERROR="not a ${W}x${H} 24-bit XWD picture: header ${f[*]}"
    return 1
  fi
  PIX_OFF=$((f[0] + f[19] * 12)) # the header, then the colour map of 12-byte entries
  BPL=${f[12]}
  PX=$((f[11] / 8))
  # The byte order: least significant (blue) byte first, or last.
  if [ "${f[7]}" = 0 ]; then
    R_AT=2 G_AT=1 B_AT=0
  else
    R_AT=$((PX - 3)) G_AT=$((PX - 2)) B_AT=$((PX - 1))
  fi
}

grab() {
  SHOT_ERROR="xwd failed"
  timeout 15 xwd -root -silent -out "$SHOT" 2>/dev/null || return 1
  read_shot_header
}

# read_pixels X,Y...: the pixels at those points of the last screenshot into
# PIX, as "r,g,b" ("?" for a point that could not be read). One od per row of
# points and one awk for all, as starting programs is what takes the time on a
# busy machine.
PIX=()
read_pixels() {
  local -A low=() high=() line_of=()
  local -a rows=()
  local p x y i picks="" out
  for p in "$@"; do
    x=${p%,*} y=${p#*,}
    if [ -z "${low[$y]:-}" ]; then
      rows+=("$y") low[$y]=$x high[$y]=$x line_of[$y]=${#rows[@]}
    else
      [ "$x" -ge "${low[$y]}" ] || low[$y]=$x
      [ "$x" -le "${high[$y]}" ] || high[$y]=$x
    fi
  done
  for p in "$@"; do
    x=${p%,*} y=${p#*,}
    picks+="${line_of[$y]}:$(((x - low[$y]) * PX)) "
  done
  out=$(
    for y in "${rows[@]}"; do
      i=$(((high[$y] - low[$y] + 1) * PX))
      od -An -v -t u1 -w$i -j $((PIX_OFF + y * BPL + low[$y] * PX)) -N $i "$SHOT" 2>/dev/null
    done | awk -v picks="$picks" -v ro=$R_AT -v go=$G_AT -v bo=$B_AT '
      BEGIN { n = split(picks, pick, " ") }
      { for (k = 1; k <= n; ++k) {
          split(pick[k], at, ":")
          if (at[1] == NR && NF >= at[2] + 3) got[k] = $(at[2] + 1 + ro) "," $(at[2] + 1 + go) "," $(at[2] + 1 + bo)
        } }
      END { for (k = 1; k <= n; ++k) print (k in got) ? got[k] : "?" }'
  )
  mapfile -t PIX <<<"$out"
  while [ ${#PIX[@]} -lt $# ]; do PIX+=("?"); done
}

# pixels_are X,Y=R,G,B...: true when every point has its colour; what it saw goes to SEEN.
pixels_are() {
  local -a points=() wanted=()
  local item i ok=0
  for item in "$@"; do
    points+=("${item%%=*}")
    wanted+=("${item#*=}")
  done
  read_pixels "${points[@]}"
  SEEN=""
  for ((i = 0; i < ${#points[@]}; i++)); do
    SEEN+="(${points[i]})=${PIX[i]} "
    [ "${PIX[i]}" = "${wanted[i]}" ] || ok=1
  done
  SEEN=${SEEN% }
  return $ok
}

# count_colour R,G,B X Y WIDTH HEIGHT: how many pixels of that colour the area has.
count_colour() {
  local colour=$1 x=$2 y=$3 w=$4 h=$5
  od -An -v -t u1 -w"$BPL" -j $((PIX_OFF + y * BPL)) -N $((h * BPL)) "$SHOT" |
    awk -v c="$colour" -v x0="$x" -v x1=$((x + w - 1)) -v px=$PX -v ro=$R_AT -v go=$G_AT -v bo=$B_AT '
      { for (x = x0; x <= x1; ++x) {
          i = px * x + 1
          if ($(i + ro) "," $(i + go) "," $(i + bo) == c) ++n
        } }
      END { print n + 0 }'
}

# ---------------------------------------------------------------- the screens

readonly BLACK=0,0,0 WHITE=255,255,255 FRAME=128,128,255 AMBER=255,192,0 GREEN=0,255,0 GREY=128,128,128

# Points just inside the left end of the answer boxes, before their letters.
readonly BOX_A=30,$((H - 51)) BOX_B=$((W / 2 + 30)),$((H - 51)) BOX_C=30,$((H - 22)) BOX_D=$((W / 2 + 30)),$((H - 22))

# The title screen: the credit line white on black, centred at the top, and no menu.
is_title() {
  local black white
  black=$(count_colour $BLACK $((W / 2 - 150)) 10 300 17)
  white=$(count_colour $WHITE $((W / 2 - 150)) 10 300 17)
  pixels_are "5,$((H - 60))=$FRAME"
  local menu_line=$?
  SEEN="credit line area x $((W / 2 - 150))..$((W / 2 + 149)) y 10..26: $black black, $white white pixels; menu line $SEEN"
  [ "$black" -ge 1500 ] && [ "$white" -ge 150 ] && [ $menu_line != 0 ]
}

# The main menu: the three black boxes and the two frame-coloured lines.
is_menu() {
  pixels_are "28,$((H - 60))=$BLACK" "$((W / 2 + 28)),$((H - 60))=$BLACK" "$((W - 34)),$((H - 60))=$BLACK" \
    "$((W / 4 + 14)),$((H - 20))=$BLACK" "$((W / 2 + 150)),$((H - 20))=$BLACK" \
    "5,$((H - 60))=$FRAME" "$((W - 5)),$((H - 60))=$FRAME" "$((W / 2)),$((H - 60))=$FRAME" \
    "5,$((H - 20))=$FRAME" "$((W - 5)),$((H - 20))=$FRAME"
}

# The ladder of 15 levels: the row of a level, and the panel with the amber bar on `level` only.
ladder_y() { echo $((H - 150 - $1 * ((H - 250) / 16))); }
ladder_at() {
  local level=$1 other=$(($1 == 1 ? 2 : 1))
  pixels_are "$((W - 300)),300=$FRAME" "$((W - 20)),300=$FRAME" "$((W - 150)),110=$FRAME" \
    "$((W - 150)),$((H - 150))=$FRAME" "$((W - 256)),$(ladder_y "$level")=$AMBER"
  local ok=$? seen=$SEEN
  pixels_are "$((W - 256)),$(ladder_y $other)=$AMBER" && ok=1
  SEEN="$seen; level $other row $SEEN"
  return $ok
}

# Waiting for Space: the hint at the top left over the game picture, with the ladder at `level`.
is_space_wait() {
  local black white ladder
  black=$(count_colour $BLACK 10 10 110 17)
  white=$(count_colour $WHITE 10 10 110 17)
  ladder_at "$1"
  ladder=$?
  SEEN="hint area x 10..119 y 10..26: $black black, $white white pixels; ladder: $SEEN"
  [ "$black" -ge 300 ] && [ "$white" -ge 80 ] && [ $ladder = 0 ]
}

# A question: the black question box and answer boxes, amber letters A: B: C: D:
# in them, and the ladder at `level`.
is_question() {
  local level=$1 ok=0 seen n letter x y
  pixels_are "30,$((H - 100))=$BLACK" "$BOX_A=$BLACK" "$BOX_B=$BLACK" "$BOX_C=$BLACK" "$BOX_D=$BLACK" || ok=1
  seen="boxes: $SEEN; amber letter pixels:"
  for letter in A B C D; do
    case $letter in
      A) x=38 y=$((H - 60)) ;;
      B) x=$((W / 2 + 38)) y=$((H - 60)) ;;
      C) x=38 y=$((H - 31)) ;;
      D) x=$((W / 2 + 38)) y=$((H - 31)) ;;
    esac
    n=$(count_colour $AMBER "$x" "$y" 20 18)
    seen+=" $letter=$n"
    [ "$n" -ge 4 ] || ok=1
  done
  ladder_at "$level" || ok=1
  SEEN="$seen; ladder: $SEEN"
  return $ok
}

# The confirmation: grey "Megjelöljük?", "Igen" and "Nem" boxes over the question.
is_confirm() {
  local ask yes no
  ask=$(count_colour $GREY 20 $((H - 208)) 181 17)
  yes=$(count_colour $GREY 30 $((H - 178)) 71 17)
  no=$(count_colour $GREY 120 $((H - 178)) 71 17)
  SEEN="grey pixels: question box $ask, Igen box $yes, Nem box $no"
  [ "$ask" -ge 1500 ] && [ "$yes" -ge 400 ] && [ "$no" -ge 400 ]
}

# The prize screen: the amber box across the bottom.
readonly PRIZE_POINTS=("30,$((H - 50))" "$((W - 30)),$((H - 50))" "100,$((H - 70))" "$((W - 100)),$((H - 30))")
is_prize() {
  local p
  local -a wanted=()
  for p in "${PRIZE_POINTS[@]}"; do wanted+=("$p=$AMBER"); done
  pixels_are "${wanted[@]}"
}

# The evaluation: an answer box blinks green. Also stops at the prize screen,
# which must not come before a green box was seen. One read for both, as this
# check runs as often as it can. Sets GREEN_BOX and ANSWERS.
readonly LETTERS=(A B C D)
GREEN_BOX="" ANSWERS=()
is_evaluation_or_prize() {
  local i
  # On the prize screen the amber box covers the row of A and B, right up to
  # the right end of B, which is never amber while the question shows.
  read_pixels "$BOX_A" "$BOX_B" "$BOX_C" "$BOX_D" "$((W - 30)),$((H - 51))" "$((W - 100)),$((H - 51))"
  ANSWERS=("${PIX[@]:0:4}")
  GREEN_BOX=""
  SEEN="answer boxes:"
  for i in 0 1 2 3; do
    SEEN+=" ${LETTERS[i]}=${ANSWERS[i]}"
    [ "${ANSWERS[i]}" = $GREEN ] && GREEN_BOX+=${LETTERS[i]}
  done
  SEEN+="; prize box points: ${PIX[*]:4}"
  [ -n "$GREEN_BOX" ] && return 0
  [ "${PIX[0]}" = $AMBER ] && [ "${PIX[4]}" = $AMBER ] && [ "${PIX[5]}" = $AMBER ] && GREEN_BOX=none && return 0
  return 1
}

is_menu_or_space_wait() {
  local seen
  if is_menu; then NEXT=menu; return 0; fi
  seen="menu: $SEEN"
  if is_space_wait 2; then NEXT=space; return 0; fi
  SEEN="$seen | waiting for Space: $SEEN"
  return 1
}

# ---------------------------------------------------------------- polling and input

# wait_for TIMEOUT_S WHAT CHECK [ARGS...]: takes screenshots until CHECK passes.
# FOUND_MS is the time of the screenshot that passed. POLL_SLEEP is the pause
# between screenshots (0 for screens that show only briefly).
FOUND_MS=0
wait_for() {
  local timeout_s=$1 what=$2 t0 shot_ms
  shift 2
  tick
  t0=$NOW
  while :; do
    tick
    [ $((NOW - START_MS)) -le $((DEADLINE_S * 1000)) ] ||
      fail "$what (the whole test went over its ${DEADLINE_S} s)"
    if ! game_alive; then
      game_status
      fail "$what" "the game ended by itself with status $?"
    fi
    shot_ms=$NOW
    if grab; then
      if "$@"; then
        FOUND_MS=$shot_ms
        trace "$* yes: $SEEN"
        return 0
      fi
    else
      SEEN="(no screenshot: $SHOT_ERROR)"
    fi
    trace "$* no: $SEEN"
    tick
    [ $((NOW - t0)) -le $((timeout_s * 1000)) ] || fail "$what within $timeout_s s"
    [ "${POLL_SLEEP:-0.05}" = 0 ] || sleep "${POLL_SLEEP:-0.05}"
  done
}

click() {
  log "  click at ($1,$2)"
  timeout 10 xdotool mousemove --sync "$1" "$2" click 1 || fail "xdotool to click at ($1,$2)" "xdotool failed"
}

key() {
  log "  key $1"
  timeout 10 xdotool windowfocus --sync "$WID" 2>/dev/null || true
  timeout 10 xdotool key "$1" || fail "xdotool to press $1" "xdotool failed"
}

# press_or_click KEY X Y: the key with E2E_KEYS=1, otherwise a click on its box.
press_or_click() {
  if [ "${E2E_KEYS:-0}" = 1 ]; then key "$1"; else click "$2" "$3"; fi
}

since() { local s; fmt_s s $(($1 - $2)); echo "$s"; }

# ---------------------------------------------------------------- X server

step "start a private X server (Xvfb ${W}x${H}x24)"
exec {dfd}>"$WORK/display"
# Screens that show for only 200 ms must be seen even when parallel tests load
# the machine: the X server, and from when the game runs this script with all
# it starts, get a higher priority than the game (if we may give it).
nice -n -10 Xvfb -displayfd "$dfd" -screen 0 "${W}x${H}x24" -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec {dfd}>&-
for _ in $(seq 200); do
  [ -s "$WORK/display" ] && break
  kill -0 "$XVFB_PID" 2>/dev/null || break
  sleep 0.05
done
DISPLAY_NO=$(head -n1 "$WORK/display" 2>/dev/null | tr -dc 0-9)
[ -n "$DISPLAY_NO" ] || fail "Xvfb to report its display number" "$(cat "$WORK/xvfb.log")"
export DISPLAY=:$DISPLAY_NO
unset XAUTHORITY WAYLAND_DISPLAY
log "  Xvfb (pid $XVFB_PID) on $DISPLAY"

# ---------------------------------------------------------------- the game

step "start the game ${LAUNCH:-from $READY_DIR}"
: >"$GAME_LOG"
mkdir -m 700 "$WORK/runtime"
(
  cd "$READY_DIR" || exit 127
  unset QT_QPA_PLATFORM
  export VAGYONKA_AUDIO=silent
  # No session bus here, and none may be started for our X server: without an
  # address, D-Bus would try to launch one for the display (and leaks in that
  # failing path, which a sanitizer build reports at exit).
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$WORK/no-session-bus
  export XDG_RUNTIME_DIR=$WORK/runtime
  [ -z "$LAUNCH" ] || exec "$LAUNCH"
  exec ./vagyonka Vagyonka.qst
) >>"$GAME_LOG" 2>&1 </dev/null &
GAME_PID=$!
tick
GAME_START_MS=$NOW
log "  game pid $GAME_PID"
if renice -n -10 -p $$ >/dev/null 2>&1; then
  log "  screenshots taken at a higher priority than the game's"
else
  log "  screenshots taken at the game's priority (no right to raise it)"
fi

step "wait for the game's window"
tick
t0=$NOW
while [ -z "$WID" ]; do
  game_alive || { game_status; fail "the window 'Vagyonka!'" "the game ended with status $? before showing it"; }
  tick
  [ $((NOW - t0)) -le 30000 ] || fail "a visible window 'Vagyonka!' within 30 s" "none"
  WID=$(xdotool search --onlyvisible --name '^Vagyonka!$' 2>/dev/null | head -n1)
  [ -n "$WID" ] && break
  # The game's messages come in boxes titled "Vagyonka".
  [ -z "$(xdotool search --onlyvisible --name '^Vagyonka$' 2>/dev/null)" ] ||
    fail "the window 'Vagyonka!'" "a message box of the game instead (see the screenshot)"
  sleep 0.05
done
tick
WINDOW_MS=$NOW
log "  window $WID appeared"

geometry=$(xdotool getwindowgeometry "$WID" 2>&1)
position=$(sed -n 's/^ *Position: \([0-9]*,[0-9]*\).*/\1/p' <<<"$geometry")
size=$(sed -n 's/^ *Geometry: \([0-9]*x[0-9]*\).*/\1/p' <<<"$geometry")
[ "$position" = 0,0 ] && [ "$size" = "${W}x${H}" ] ||
  fail "the window at 0,0 covering the screen, ${W}x${H}" "$(tr '\n' ' ' <<<"$geometry")"
log "  window at $position, $size: covers the screen"

step "title screen while the intro plays"
wait_for 5 "the title screen (credit line white on black at the top)" is_title
save_step title
log "  title screen shown ($SEEN)"

step "the intro ends and the main menu appears"
wait_for 25 "the main menu (black boxes, frame lines at y $((H - 60)) and $((H - 20)))" is_menu
save_step menu
log "  menu shown $(since "$FOUND_MS" "$WINDOW_MS") s after the window appeared," \
  "$(since "$FOUND_MS" "$GAME_START_MS") s after the game started"
# The intro starts before the window shows and after the program starts: 6 s
# after the start is the earliest its end can come, and it must not be much
# later than 6 s after the window appeared.
[ $((FOUND_MS - GAME_START_MS)) -ge 5800 ] ||
  fail "the menu at the end of the 6 s intro, not before 5.8 s after the game started" \
    "it came $(since "$FOUND_MS" "$GAME_START_MS") s after"
[ $((FOUND_MS - WINDOW_MS)) -le 8000 ] ||
  fail "the menu at the end of the 6 s intro, at most 8 s after the window appeared" \
    "it came $(since "$FOUND_MS" "$WINDOW_MS") s after"

step "choose 'Új játék'"
press_or_click Return $((W / 2 + 150)) $((H - 60))
wait_for 10 "the game picture with the hint 'Szóköz - folytatás' and the ladder at level 1" is_space_wait 1
save_step space-wait
log "  waiting for Space ($SEEN)"

step "press Space for the first question"
key space
wait_for 10 "the question with its four answer boxes and the ladder at level 1" is_question 1
save_step question
log "  question shown ($SEEN)"

step "choose answer A"
press_or_click KP_1 100 $((H - 50))
wait_for 10 "the confirmation 'Megjelöljük?' with 'Igen' and 'Nem'" is_confirm
save_step confirm
log "  confirmation shown ($SEEN)"

step "choose 'Igen' and wait for the evaluation"
press_or_click i 65 $((H - 170))
tick
CONFIRMED_MS=$NOW
# The right box is green for 200 ms of every 400 ms for 2 s: screenshots follow
# each other without a pause so that none of those 200 ms goes unseen.
POLL_SLEEP=0 wait_for 15 "a green (0,255,0) answer box after the suspense sound (3 s)" is_evaluation_or_prize
save_step evaluation
[ "$GREEN_BOX" != none ] ||
  fail "a green answer box before the prize screen" "the prize screen came without one being seen"
GREEN_MS=$FOUND_MS
log "  box $GREEN_BOX is green $(since "$GREEN_MS" "$CONFIRMED_MS") s after 'Igen' ($SEEN)"
# The evaluation waits for the end of the 3 s suspense sound.
[ $((GREEN_MS - CONFIRMED_MS)) -ge 2500 ] && [ $((GREEN_MS - CONFIRMED_MS)) -le 6000 ] ||
  fail "the evaluation 3 s after 'Igen', when the suspense sound ends" \
    "it began $(since "$GREEN_MS" "$CONFIRMED_MS") s after"
[ ${#GREEN_BOX} = 1 ] || fail "one green answer box" "$SEEN"
if [ "$GREEN_BOX" = A ]; then
  CORRECT=1
  log "  A is the right answer"
else
  CORRECT=0
  # The chosen box stays amber while the right one blinks.
  [ "${ANSWERS[0]}" = $AMBER ] || fail "the chosen box A amber while $GREEN_BOX blinks green" "$SEEN"
  log "  A was wrong, the right answer is $GREEN_BOX"
fi

step "the prize screen"
POLL_SLEEP=0 wait_for 15 "the prize screen (an amber box across the bottom)" is_prize
save_step prize
log "  prize screen shown $(since "$FOUND_MS" "$GREEN_MS") s after the first green box seen ($SEEN)"
# The answer blinks for 2 s (less the part before the first green box seen).
[ $((FOUND_MS - GREEN_MS)) -ge 1000 ] && [ $((FOUND_MS - GREEN_MS)) -le 5000 ] ||
  fail "the prize screen after the 2 s of blinking" "it came $(since "$FOUND_MS" "$GREEN_MS") s after the first green box seen"

step "after the prize screen"
NEXT=""
wait_for 15 "the main menu (wrong answer) or the hint and the ladder at level 2 (right answer)" is_menu_or_space_wait
save_step after-prize
if [ "$NEXT" = menu ]; then
  [ $CORRECT = 0 ] || fail "the game to go on to level 2 after a right answer" "the main menu"
  log "  back at the main menu after the wrong answer"
else
  [ $CORRECT = 1 ] || fail "the main menu after a wrong answer" "the game waiting for Space at level 2"
  log "  the game waits for Space before question 2"

  step "press Space for the second question"
  key space
  wait_for 10 "the second question with the ladder at level 2" is_question 2
  save_step question2
  log "  question 2 shown ($SEEN)"

  step "press Esc to leave the game"
  key Escape
  wait_for 10 "the main menu after Esc" is_menu
  save_step menu-after-esc
  log "  back at the main menu"
fi

step "choose 'Kilépés'"
press_or_click k $((W / 2)) $((H - 20))
wait_for 10 "the title screen while the farewell plays" is_title
QUIT_MS=$FOUND_MS
save_step farewell
log "  title screen shown"

step "wait for the game to end by itself"
while game_alive; do
  tick
  [ $((NOW - QUIT_MS)) -le 25000 ] || fail "the game to exit within 25 s of 'Kilépés'" "it is still running"
  if grab && is_menu; then
    fail "the title screen until the game ends" "the main menu again"
  fi
  sleep 0.2
done
tick
exit_after=$((NOW - QUIT_MS))
game_status
status=$?
log "  the game exited with status $status $(since "$NOW" "$QUIT_MS") s after the title screen came back"
[ $status = 0 ] || fail "exit status 0" "exit status $status"
[ $exit_after -ge 9000 ] ||
  fail "the game to stay until the farewell (10.5 s) is over" "it ended $(since "$NOW" "$QUIT_MS") s after"

log "PASS"

# Sourced by the editor's scripts that need a private X server.
#
#   start_xvfb LOG   starts one, sets XVFB_PID and exports DISPLAY; false when it
#                    does not come up.
#
# Xvfb picks a free display itself (a lock file left by a killed server does not
# confuse it), and does not reset when its first client leaves, so the program
# started next never meets a server in the middle of a reset.
start_xvfb() {
  local log=$1 fd number
  exec {fd}>"$log.display"
  Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$log" 2>&1 &
  XVFB_PID=$!
  exec {fd}>&-
  for _ in $(seq 200); do
    [ -s "$log.display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  number=$(head -n 1 "$log.display" 2>/dev/null | tr -dc 0-9)
  [ -n "$number" ] || return 1
  export DISPLAY=:$number
  unset XAUTHORITY WAYLAND_DISPLAY
  xdotool getdisplaygeometry >/dev/null 2>&1
}

#!/usr/bin/env bash
# Runs a command beside a real screen reader, as a blind user has it: Orca on a private X
# server and a private D-Bus session (with its accessibility bus), Hungarian, its default
# settings, speech through speech-dispatcher's dummy module. What Orca says is in its
# debug log, one "SPEECH OUTPUT: '...'" line each (orca_speech.py reads them).
#   orca_session.sh WORK_DIR COMMAND [ARGS...]
# Inside COMMAND: DISPLAY, ORCA_LOG (the debug log) and ORCA_WORK (WORK_DIR) are set.
set -euo pipefail

work=$1
shift
for tool in Xvfb xdotool dbus-run-session orca speech-dispatcher; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (see scripts/install-deps.sh)"; exit 1; }
done
[ -x /usr/lib/speech-dispatcher-modules/sd_dummy ] || { echo "FAIL: speech-dispatcher's dummy module is missing"; exit 1; }

mkdir -p "$work"/{home,config/speech-dispatcher,runtime,data,cache,prefs}
chmod 700 "$work/runtime"
# The dummy module only says that there is no synthesizer; libao's null driver takes
# its sound, so no sound card is needed.
cat >"$work/config/speech-dispatcher/speechd.conf" <<'EOF'
LogLevel 2
LogDir "default"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
DefaultLanguage "hu"
AudioOutputMethod "libao"
EOF
echo "default_driver=null" >"$work/home/.libao"
# Orca writes its debug log through a buffer; line by line, a test can follow it.
cat >"$work/prefs/orca-customizations.py" <<'EOF'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF

xvfb=""
cleanup() { [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT
exec {dfd}>"$work/display"
Xvfb -displayfd "$dfd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec {dfd}>&-
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
display=$(head -n1 "$work/display" | tr -dc 0-9)
[ -n "$display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

export DISPLAY=:$display HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache ORCA_LOG=$work/orca.log ORCA_WORK=$work
# Orca's own words in Hungarian (its messages and role names come from gettext).
export LANG=C.UTF-8 LANGUAGE=hu
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XAUTHORITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON

# Orca turns accessibility on for the session (org.a11y.Status), as it does on a desktop;
# the programs started after it see that.
dbus-run-session -- bash -c '
  orca --user-prefs "$ORCA_WORK/prefs" --debug-file "$ORCA_LOG" >"$ORCA_WORK/orca.out" 2>&1 &
  orca=$!
  for _ in $(seq 300); do
    grep -q "Startup complete notification made" "$ORCA_LOG" 2>/dev/null && break
    sleep 0.1
  done
  grep -q "Startup complete notification made" "$ORCA_LOG" 2>/dev/null ||
    { echo "FAIL: Orca did not start"; tail -20 "$ORCA_WORK/orca.out"; kill $orca; exit 1; }
  status=0
  "$@" || status=$?
  # Orca may hang on its way out: a few seconds, then it is ended for good. The speech
  # server it started stops with the session when it has no client left.
  kill $orca 2>/dev/null || true
  for _ in $(seq 50); do kill -0 $orca 2>/dev/null || break; sleep 0.1; done
  kill -9 $orca 2>/dev/null || true
  pid=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null || true)
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  exit $status
' orca_session "$@" 2> >(grep -v -e 'fd limit' -e 'Activating service' -e 'Successfully activated' \
  -e 'SpiRegistry' -e 'X connection to' >&2)

#!/usr/bin/env bash
# The installed editor creates the About class through the system-wide component registry.
#
#   installed_editor.sh BUILD_DIR
#
# Installs into a staging folder with prefix /usr and runs the staged editor on a private X
# server with the staging folder's share/ as the only system data folder and an empty user
# registry. Installed, the editor has no About.so beside it, so only the registry can lead
# it to the library. First without the library registered: "Névjegy" must show the editor's
# message instead of the about window (so the check can fail); then registered system-wide
# with comreg, as the package's maintainer script does: "Névjegy" shows the about window.
# A question file on the command line (as the desktop entry passes it) opens quietly.
set -u -o pipefail

build=$(cd "$1" && pwd)
. "$(dirname "$0")/../../editor/tests/e2e/x_session.sh"
stage=$WORK/stage
usr=$stage/usr

DESTDIR=$stage cmake --install "$build" --prefix /usr >"$WORK/install.log" 2>&1 ||
    { cat "$WORK/install.log"; fail "cmake --install"; }
[ ! -e "$usr/bin/About.so" ] || fail "About.so beside the installed editor would hide the registry"

start_xvfb

mkdir -p "$WORK/home" "$WORK/runtime"
chmod 700 "$WORK/runtime"
export HOME=$WORK/home XDG_DATA_HOME=$WORK/home/.local/share XDG_DATA_DIRS=$usr/share
export XDG_RUNTIME_DIR=$WORK/runtime DBUS_SESSION_BUS_ADDRESS=unix:path=$WORK/no-bus

visible_windows() { xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l; }

# Starts the staged editor on the bundled questions and clicks "Névjegy"; `seen` tells what
# came up: the about window, or the editor's message box.
seen=""
start_and_ask_about() {
    local main windows X Y WIDTH HEIGHT SCREEN WINDOW
    "$usr/bin/quizwright" "$usr/share/games/vagyonka/Vagyonka.qst" >"$WORK/editor.log" 2>&1 &
    EDITOR_PID=$!
    main=$(wait_window 'Zorvik Kérdésszerkesztő') || fail "the editor's window did not appear"
    sleep 1
    windows=$(visible_windows)
    [ "$windows" = 1 ] || fail "opening the question file showed $windows windows, not the editor's alone"
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove $((X + 60)) $((Y + 301)) click 1
    seen=nothing
    for _ in $(seq 100); do
        if xdotool search --onlyvisible --name '^Névjegy$' >/dev/null 2>&1; then
            seen=about
            break
        fi
        if [ "$seen" = message ]; then break; fi
        # Another window that is not the about window: a second look, in case it is.
        [ "$(visible_windows)" -gt 1 ] && seen=message && sleep 1 && continue
        sleep 0.1
    done
}

stop_editor() {
    kill "$EDITOR_PID" 2>/dev/null
    wait "$EDITOR_PID" 2>/dev/null
    EDITOR_PID=""
}

start_and_ask_about
[ "$seen" = message ] || fail "without a registry entry \"Névjegy\" showed '$seen', not the editor's message"
echo "ok: not registered, \"Névjegy\" tells why"
stop_editor

"$usr/lib/zorvik/comreg" --data-dir "$usr/share" register "$usr/lib/zorvik/About.so" ||
    fail "comreg could not register the installed About.so"
grep -q "^Library = $usr/lib/zorvik/About.so\$" "$usr/share/zorvik/components.reg" ||
    fail "the system-wide registry does not name the installed library"
[ ! -e "$XDG_DATA_HOME/zorvik/components.reg" ] || fail "registering system-wide wrote the user's registry"

start_and_ask_about
[ "$seen" = about ] || fail "registered system-wide, \"Névjegy\" showed '$seen', not the about window"
echo "ok: registered system-wide, \"Névjegy\" shows the about window"
stop_editor

"$usr/lib/zorvik/comreg" --data-dir "$usr/share" unregister "$usr/lib/zorvik/About.so" ||
    fail "comreg could not unregister the installed About.so"
! grep -q '^\[' "$usr/share/zorvik/components.reg" || fail "unregistering left entries behind"
echo "ok: unregistered, nothing left in the registry"

#!/usr/bin/env bash
# Checks the installed suite from outside.
#
#   check_install.sh files BUILD_DIR MIME_LOOKUP   what lands in a staging folder, validated
#                                                  with the desktop's own tools
#   check_install.sh game BUILD_DIR E2E_SCRIPT     the installed game, started as its menu
#                                                  entry starts it, plays a question under Xvfb
#
# Each run installs into a staging folder of its own with prefix /usr, as the package does.
set -euo pipefail
export LC_ALL=C.UTF-8

mode=$1
build=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vagyonka-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
stage=$work/stage
usr=$stage/usr

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
ok() { echo "ok: $*"; }

install_staging() {
    DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || {
        cat "$work/install.log"
        echo "FAIL: cmake --install"
        exit 1
    }
}

# ---------------------------------------------------------------- files
check_files() {
    local lookup=$1 f size
    install_staging

    local expected=(
        games/vagyonka
        libexec/vagyonka/vagyonka
        share/games/vagyonka/Vagyonka.qst
        share/applications/example.zorvik.Vagyonka.desktop
        share/applications/example.zorvik.Quizwright.desktop
        share/metainfo/example.zorvik.Vagyonka.metainfo.xml
        share/metainfo/example.zorvik.Quizwright.metainfo.xml
        share/mime/packages/vagyonka-qst.xml
        bin/quizwright
        lib/zorvik/About.so
        lib/zorvik/License.txt
        lib/zorvik/libcomrt.so
        lib/zorvik/comreg
        share/man/man6/vagyonka.6.gz
        share/man/man1/quizwright.1.gz
        bin/qst
        share/man/man1/qst.1.gz
        share/bash-completion/completions/qst
    )
    for f in Hatter.bmp Jatek.bmp Studio.bmp Eleje.wav Ujjatek.wav Gondolkodas.wav Megjelol.wav \
        Szakasz1.wav Jo.wav Szakasz2.wav Nyer.wav Rossz.wav Szamitogep.wav Telefon.wav \
        Kozonseg.wav Sorba1.wav Sorba2.wav Sorba3.wav Vege.wav; do
        expected+=("share/games/vagyonka/$f")
    done
    for size in 16 32 48 256; do
        expected+=("share/icons/hicolor/${size}x${size}/apps/example.zorvik.Vagyonka.png")
        expected+=("share/icons/hicolor/${size}x${size}/apps/example.zorvik.Quizwright.png")
    done
    for f in "${expected[@]}"; do
        [ -f "$usr/$f" ] || fail "not installed: /usr/$f"
    done
    for f in games/vagyonka libexec/vagyonka/vagyonka bin/quizwright lib/zorvik/comreg; do
        [ -x "$usr/$f" ] || fail "not executable: /usr/$f"
    done
    # The pictures must be what they say: the icon of each size that size.
    for size in 16 32 48 256; do
        for app in Vagyonka Quizwright; do
            f=$usr/share/icons/hicolor/${size}x${size}/apps/example.zorvik.$app.png
            [ -f "$f" ] || continue
            got=$(identify -format '%wx%h' "$f" 2>/dev/null || echo "?")
            [ "$got" = "${size}x${size}" ] || fail "$f is $got, not ${size}x${size}"
        done
    done
    # The editor finds libcomrt in the private folder, not beside itself or in the build.
    local comrt
    comrt=$(ldd "$usr/bin/quizwright" | sed -n 's/.*libcomrt.so => \(.*\) (0x.*/\1/p')
    [ -n "$comrt" ] && [ "$(readlink -f "$comrt")" = "$usr/lib/zorvik/libcomrt.so" ] ||
        fail "the installed editor does not load the installed libcomrt: $(ldd "$usr/bin/quizwright" | grep comrt)"
    # Nothing may be installed outside the prefix, and no build folder may leak into it.
    if [ -n "$(find "$stage" -mindepth 1 -maxdepth 1 ! -name usr)" ]; then
        fail "files outside /usr: $(find "$stage" -mindepth 1 -maxdepth 1 ! -name usr)"
    fi
    # Programs may carry the build folder in their debug information, but never in the run
    # path they load libraries from; no other file may name it.
    while IFS= read -r -d '' f; do
        if [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ]; then
            ! readelf -d "$f" 2>/dev/null | grep -E 'R(UN)?PATH' | grep -qF "$build" ||
                fail "$f loads libraries from the build folder"
        elif grep -qF "$build" "$f"; then
            fail "$f names the build folder"
        fi
    done < <(find "$usr" -type f -print0)
    [ $failures -eq 0 ] && ok "every expected file installed"

    # --help and --version answer on a terminal without a display, through the launcher too.
    local program first
    for program in games/vagyonka bin/quizwright bin/qst; do
        local name=${program#*/}
        for option in --help --version; do
            if ! env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" \
                timeout 10 "$usr/$program" "$option" >"$work/out" 2>"$work/err"; then
                fail "$name $option failed: $(cat "$work/err")"
                continue
            fi
            first=$(head -n1 "$work/out")
            case "$option" in
            --help)
                local usage="Használat: $name [KÉRDÉSFÁJL]"
                [ "$name" = qst ] && usage="Használat: qst PARANCS [KAPCSOLÓ]... FÁJL..."
                [ "$first" = "$usage" ] || fail "$name --help begins '$first'"
                ;;
            --version) [[ "$first" =~ ^$name\ \(Vagyonka\)\ [0-9]+(\.[0-9]+)+$ ]] || fail "$name --version begins '$first'" ;;
            esac
            [ -s "$work/err" ] && fail "$name $option wrote to stderr: $(cat "$work/err")"
        done
    done
    [ ! -e "$work/home/.local/share/vagyonka" ] || fail "the launcher made a play folder for --help or --version"
    [ $failures -eq 0 ] && ok "--help and --version"

    if desktop-file-validate "$usr"/share/applications/*.desktop; then
        ok "desktop entries valid"
    else
        fail "desktop-file-validate"
    fi
    if appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml >"$work/as.log" 2>&1; then
        ok "metainfo valid"
    else
        cat "$work/as.log"
        fail "appstreamcli validate"
    fi

    # The file type, as a desktop sees it once the MIME database is built.
    cp -r "$usr/share/mime" "$work/mime-check"
    mkdir -p "$work/xdg/share"
    mv "$work/mime-check" "$work/xdg/share/mime"
    if update-mime-database "$work/xdg/share/mime" >"$work/mime.log" 2>&1; then
        ok "MIME package parses"
    else
        cat "$work/mime.log"
        fail "update-mime-database"
    fi
    grep -q '^50:application/x-vagyonka-qst:\*\.qst$' "$work/xdg/share/mime/globs2" ||
        fail "globs2 does not map *.qst: $(cat "$work/xdg/share/mime/globs2")"
    mapfile -t seen < <(XDG_DATA_DIRS=$work/xdg/share XDG_DATA_HOME=$work/none "$lookup" "kérdések.QST")
    [ "${seen[0]:-}" = application/x-vagyonka-qst ] ||
        fail "a .QST file is '${seen[0]:-}', not application/x-vagyonka-qst"
    [ "${seen[1]:-}" = "Vagyonka kérdésfájl" ] || fail "Hungarian comment is '${seen[1]:-}'"
    [ "${seen[2]:-}" = "Vagyonka question file" ] || fail "English comment is '${seen[2]:-}'"
    [ "${seen[0]:-}" = application/x-vagyonka-qst ] && ok "*.qst is application/x-vagyonka-qst"

    # Which application opens a .qst file: the editor, and the game is offered as well.
    mkdir -p "$work/xdg/share/applications"
    cp "$usr"/share/applications/*.desktop "$work/xdg/share/applications/"
    update-desktop-database "$work/xdg/share/applications"
    local handlers
    handlers=$(sed -n 's|^application/x-vagyonka-qst=||p' "$work/xdg/share/applications/mimeinfo.cache")
    [ "${handlers%%;*}" = example.zorvik.Quizwright.desktop ] ||
        fail "the first handler of .qst files is not the editor: $handlers"
    [[ ";$handlers" == *";example.zorvik.Vagyonka.desktop;"* ]] ||
        fail "the game does not offer to open .qst files: $handlers"
    local default
    default=$(env -u XDG_CURRENT_DESKTOP XDG_DATA_DIRS=$work/xdg/share XDG_DATA_HOME=$work/none \
        XDG_CONFIG_HOME=$work/none XDG_CONFIG_DIRS=$work/none HOME=$work \
        xdg-mime query default application/x-vagyonka-qst)
    [ "$default" = example.zorvik.Quizwright.desktop ] ||
        fail "xdg-mime's default for .qst files is '$default'"
    [ "$default" = example.zorvik.Quizwright.desktop ] && ok ".qst files open in the editor"
}

# ---------------------------------------------------------------- game
check_game() {
    local e2e=$1 home=$work/home play
    install_staging
    mkdir -p "$home"
    play=$home/.local/share/vagyonka
    # As the menu entry starts it: the launcher on the PATH, no arguments, the user's own home.
    if ! env -u XDG_DATA_HOME HOME="$home" PATH="$usr/games:$usr/bin:$PATH" \
        E2E_LAUNCH="$usr/games/vagyonka" E2E_ARTIFACTS_DIR="$build/packaging/tests/e2e-artifacts" \
        bash "$e2e"; then
        fail "the installed game did not play its question"
    fi
    [ -f "$play/A.qst" ] && ok "A.qst written into the play folder" ||
        fail "no A.qst in the play folder $play: $(ls -la "$play" 2>&1)"
    [ -e "$usr/share/games/vagyonka/A.qst" ] && fail "A.qst written into the installed folder"
    [ -f "$play/Vagyonka.qst" ] && [ ! -L "$play/Vagyonka.qst" ] ||
        fail "the play folder has no copy of the bundled questions"
    [ -L "$play/Hatter.bmp" ] && [ "$(readlink -f "$play/Hatter.bmp")" = "$usr/share/games/vagyonka/Hatter.bmp" ] ||
        fail "the play folder does not link the installed pictures"
    # The copy is made once: a player's own changes to it stay.
    echo "kept" >>"$play/Vagyonka.qst"
    env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen VAGYONKA_AUDIO=silent \
        timeout 5 "$usr/games/vagyonka" "$work/no such file.qst" >/dev/null 2>&1 || true
    tail -n1 "$play/Vagyonka.qst" | grep -q kept || fail "the bundled questions were copied again"
}

case "$mode" in
files) check_files "$3" ;;
game) check_game "$3" ;;
*)
    echo "usage: $0 files|game BUILD_DIR [...]" >&2
    exit 2
    ;;
esac
if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"

#!/bin/bash
# The installed launcher from outside. It runs from a prefix laid out as installed, with a
# stand-in for the game that asks the real game the launcher's question (--can-continue)
# and records the folder it was started in and its arguments, byte for byte.
#   launcher_choice.sh choice LAUNCHER GAME BINDIR LIBEXEC_REL DATA_REL
#     Started without a file: the player's "A.qst" while it holds a whole game (the game's
#     own check decides), otherwise the bundled questions, the "A.qst" not played kept as
#     "A.qst.N" before the game writes its own over it.
#   launcher_choice.sh folders LAUNCHER GAME BINDIR LIBEXEC_REL DATA_REL
#     Where it plays when the play folder or the home cannot be written, or there is no
#     home: it skips what it cannot prepare, plays, and says why in one line. A file name
#     reaches the game exactly as given.
set -euo pipefail

mode=$1 launcher=$2 real_game=$(readlink -f -- "$3") bindir=$4 libexec_rel=$5 data_rel=$6
work=$(mktemp -d)
trap 'chmod -R u+w -- "$work"; rm -rf -- "$work"' EXIT
chmod 755 "$work"

prefix="$work/prefix"
data="$prefix/$data_rel"
record="$work/record"
mkdir -p "$prefix/$bindir" "$prefix/$libexec_rel" "$data" "$record" "$work/here"
chmod 1777 "$record"
cp -- "$launcher" "$prefix/$bindir/vagyonka"
cat >"$prefix/$libexec_rel/vagyonka" <<STANDIN
#!/bin/sh
if [ "\${1:-}" = --can-continue ]; then exec "$real_game" "\$@"; fi
{ pwd; printf '%s\0' "\$@"; } >"$record/started"
STANDIN
chmod +x "$prefix/$bindir/vagyonka" "$prefix/$libexec_rel/vagyonka"
: >"$data/Hatter.bmp"
: >"$data/Eleje.wav"

# Read-only folders stop only an ordinary user: where the test runs as root, the player
# is "nobody".
as_player=()
if [ "$(id -u)" = 0 ]; then as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi
# A folder of the player's own.
player_folder() {
    mkdir -p -- "$@"
    [ ${#as_player[@]} -eq 0 ] || chown nobody:nogroup -- "$@"
}

# A question file of 15 levels with the given number of questions on each level 1..15.
question_file() {
    printf '15\r\n[0]\r\n0\r\n'
    local level=1 count n
    for count in "$@"; do
        printf '[%d]\r\n%d\r\n' "$level" "$count"
        for ((n = 1; n <= count; n++)); do
            printf '1;Kerdes %d/%d;;\r\nJo;Rossz;Rossz;Rossz;\r\n' "$level" "$n"
        done
        level=$((level + 1))
    done
}
question_file 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 >"$data/Vagyonka.qst"

failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

# Runs the launcher as the player from FOLDER with the environment ENV... (as env takes
# it) and the arguments ARG...; what it says goes to $record/said.
#   launch FOLDER ENV... -- ARG...
launch() {
    local from=$1 envs=()
    shift
    while [ "$1" != -- ]; do
        envs+=("$1")
        shift
    done
    shift
    rm -f -- "$record/started" "$record/said"
    (cd -- "$from" && env "${envs[@]}" "${as_player[@]}" "$prefix/$bindir/vagyonka" "$@") \
        2>"$record/said" || true
}

# Whether the game was started in FOLDER with exactly the arguments ARG...
#   started_with NAME FOLDER ARG...
started_with() {
    local name=$1 folder=$2
    shift 2
    if [ -f "$record/started" ] &&
        cmp -s "$record/started" <({ printf '%s\n' "$folder"; printf '%s\0' "$@"; }); then
        return 0
    fi
    local got="(not started)"
    [ -f "$record/started" ] && got=$(tr '\0' '|' <"$record/started" | tr '\n' ' ')
    fail "$name: started as: $got; want: $folder $(printf '%q|' "$@")"
    return 1
}

# Whether the launcher said nothing (no PATTERN), or one line in its own name that
# matches PATTERN.
#   said NAME [PATTERN]
said() {
    local name=$1 pattern=${2:-}
    if [ -z "$pattern" ]; then
        [ ! -s "$record/said" ] && return 0
        fail "$name: said: $(cat "$record/said")"
        return 1
    fi
    if [ "$(wc -l <"$record/said")" = 1 ] && grep -q "^vagyonka: .*$pattern" "$record/said"; then
        return 0
    fi
    fail "$name: said '$(cat "$record/said")', want one line about '$pattern'"
    return 1
}

# ---------------------------------------------------------------- choice
no_file() { :; }
enough() { question_file 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 >"$1"; }
enough_on_one_level() { question_file 15 0 0 0 0 0 0 0 0 0 0 0 0 0 0 >"$1"; }
# Fifteen good levels and an entry the game leaves out with a message (its answer is 7).
entry_left_out() {
    local bank
    bank=$(question_file 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1)
    printf '%s\n' "${bank/$'[1]\r\n1\r\n'/$'[1]\r\n2\r\n7;Rossz sorszam;;\r\nA;B;C;D;\r\n'}" >"$1"
}
one_too_few() { question_file 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 >"$1"; }
not_a_question_file() { printf 'ez nem kérdésfájl\r\n' >"$1"; }
empty() { : >"$1"; }
a_folder() { mkdir -p "$1"; }
# An earlier one kept aside already: this one goes beside it.
one_too_few_after_another() {
    printf 'earlier\r\n' >"$1.1"
    one_too_few "$1"
}

# case name, what "A.qst" holds, the file the game must be started with, the name the
# "A.qst" not played must be kept under
check() {
    local name=$1 make=$2 want=$3 kept=${4:-}
    local home="$work/home-$name"
    local play="$home/vagyonka"
    player_folder "$home" "$play"
    $make "$play/A.qst"
    [ ! -e "$play/A.qst.1" ] || cp -a -- "$play/A.qst.1" "$work/$name.earlier"
    [ ! -e "$play/A.qst" ] || cp -a -- "$play/A.qst" "$work/$name.made"
    [ ${#as_player[@]} -eq 0 ] || chown -R nobody:nogroup -- "$play"
    launch "$work/here" XDG_DATA_HOME="$home" --
    started_with "$name" "$play" "$want" || return 0
    if [ -z "$kept" ]; then
        said "$name" || return 0
        if [ -e "$work/$name.made" ] && ! diff -r -- "$work/$name.made" "$play/A.qst" >/dev/null; then
            fail "$name: A.qst changed"
            return 0
        fi
        echo "ok   $name: $want"
        return 0
    fi
    said "$name" "$kept" || return 0
    if [ -e "$play/A.qst" ] || [ -L "$play/A.qst" ]; then
        fail "$name: A.qst is still there for the game to write over"
    elif ! diff -r -- "$work/$name.made" "$play/$kept" >/dev/null; then
        fail "$name: $kept does not hold what A.qst held"
    elif [ -e "$work/$name.earlier" ] && ! cmp -s "$work/$name.earlier" "$play/A.qst.1"; then
        fail "$name: the A.qst.1 kept earlier changed"
    else
        echo "ok   $name: $want, A.qst kept as $kept"
    fi
}

check_choice() {
    check no-file no_file Vagyonka.qst
    check enough enough A.qst
    check enough-on-one-level enough_on_one_level A.qst
    check entry-left-out entry_left_out A.qst
    check one-too-few one_too_few Vagyonka.qst A.qst.1
    check not-a-question-file not_a_question_file Vagyonka.qst A.qst.1
    check empty-file empty Vagyonka.qst A.qst.1
    check a-folder a_folder Vagyonka.qst A.qst.1
    check kept-beside-an-earlier-one one_too_few_after_another Vagyonka.qst A.qst.2

    # A file named on the command line is played whatever "A.qst" holds.
    local home="$work/home-named" mine="$work/here/mine.qst"
    player_folder "$home/vagyonka"
    enough "$home/vagyonka/A.qst"
    enough "$mine"
    launch "$work/here" XDG_DATA_HOME="$home" -- "$mine"
    started_with named-file "$home/vagyonka" "$mine" && echo "ok   named-file: $mine"

    # "--host" (the menu's host's console) reaches the game first, before the file chosen
    # or given, and is never taken for a file name.
    launch "$work/here" XDG_DATA_HOME="$home" -- --host
    started_with host-continues "$home/vagyonka" --host A.qst && said host-continues &&
        echo "ok   host-continues: --host A.qst"
    launch "$work/here" XDG_DATA_HOME="$home" -- --host mine.qst
    started_with host-named-file "$home/vagyonka" --host "$mine" &&
        echo "ok   host-named-file: --host $mine"
    home="$work/home-host-afresh"
    player_folder "$home/vagyonka"
    launch "$work/here" XDG_DATA_HOME="$home" -- --host
    started_with host-afresh "$home/vagyonka" --host Vagyonka.qst &&
        echo "ok   host-afresh: --host Vagyonka.qst"
}

# ---------------------------------------------------------------- folders
check_folders() {
    local home play

    # Made by an earlier start, then made read-only: it has all it needs.
    home="$work/home-read-only-ready" play="$work/home-read-only-ready/.local/share/vagyonka"
    player_folder "$home"
    launch "$work/here" -u XDG_DATA_HOME HOME="$home" --
    if [ -d "$play" ]; then
        not_a_question_file "$play/A.qst"
        chmod -R a-w "$play"
    fi
    launch "$work/here" -u XDG_DATA_HOME HOME="$home" --
    started_with read-only-play-folder "$play" Vagyonka.qst && said read-only-play-folder &&
        [ -f "$play/A.qst" ] && echo "ok   read-only-play-folder: played there, A.qst left for the game"

    # Read-only and empty: nothing can be linked there.
    home="$work/home-read-only-empty" play="$work/home-read-only-empty/vagyonka"
    player_folder "$home" "$play"
    chmod a-w "$play"
    launch "$work/here" XDG_DATA_HOME="$home" --
    started_with read-only-empty-play-folder "$data" Vagyonka.qst &&
        said read-only-empty-play-folder "$play" &&
        echo "ok   read-only-empty-play-folder: played in the data folder"

    # Links there but no copy of the bundled questions, and read-only.
    home="$work/home-no-copy" play="$work/home-no-copy/vagyonka"
    player_folder "$home"
    launch "$work/here" XDG_DATA_HOME="$home" --
    rm -f -- "$play/Vagyonka.qst"
    [ ! -d "$play" ] || chmod a-w "$play"
    launch "$work/here" XDG_DATA_HOME="$home" --
    started_with read-only-play-folder-without-copy "$play" "$data/Vagyonka.qst" &&
        said read-only-play-folder-without-copy "$play" &&
        echo "ok   read-only-play-folder-without-copy: the installed questions played there"

    home="$work/home-read-only"
    player_folder "$home"
    chmod a-w "$home"
    launch "$work/here" -u XDG_DATA_HOME HOME="$home" --
    started_with read-only-home "$data" Vagyonka.qst &&
        said read-only-home "$home/.local/share/vagyonka" &&
        echo "ok   read-only-home: played in the data folder"

    launch "$work/here" -u HOME -u XDG_DATA_HOME --
    started_with no-home "$data" Vagyonka.qst && said no-home HOME &&
        echo "ok   no-home: played in the data folder"

    home="$work/home-xdg-only"
    player_folder "$home"
    launch "$work/here" -u HOME XDG_DATA_HOME="$home" --
    started_with no-home-but-a-data-home "$home/vagyonka" Vagyonka.qst &&
        said no-home-but-a-data-home && echo "ok   no-home-but-a-data-home: played there"

    # Named files, relative to where the player stands or not, reach the game as given; a
    # name relative to where the player stands is found from there, even where no such file
    # is (the game then says so) rather than in the play folder.
    home="$work/home-names"
    player_folder "$home"
    local name want
    for name in $'q.qst\n' '-x y.qst' $'tab\there.qst'; do
        printf '0\r\n' >"$work/here/$name"
    done
    for name in $'q.qst\n' $'/elsewhere/q.qst\n\n' '-x y.qst' $'tab\there.qst' 'nincs.qst'; do
        want=$name
        [[ "$name" == /* ]] || want="$work/here/$name"
        launch "$work/here" XDG_DATA_HOME="$home" -- "$name"
        started_with "name $(printf '%q' "$name")" "$home/vagyonka" "$want" &&
            echo "ok   name $(printf '%q' "$name") reaches the game as $(printf '%q' "$want")"
    done
}

case "$mode" in
choice) check_choice ;;
folders) check_folders ;;
*)
    echo "usage: $0 choice|folders LAUNCHER GAME BINDIR LIBEXEC_REL DATA_REL" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ]

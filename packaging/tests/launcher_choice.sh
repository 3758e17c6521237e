#!/bin/bash
# The launcher's choice of questions when started without a file: the player's "A.qst"
# while it holds a whole game (the game's own check decides), otherwise the bundled
# questions. The launcher runs from a prefix laid out as installed, with a stand-in for
# the game that asks the real game the launcher's question and records what it was
# started with.
#   launcher_choice.sh LAUNCHER GAME BINDIR LIBEXEC_REL DATA_REL
set -euo pipefail

launcher=$1 real_game=$(readlink -f -- "$2") bindir=$3 libexec_rel=$4 data_rel=$5
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

prefix="$work/prefix"
mkdir -p "$prefix/$bindir" "$prefix/$libexec_rel" "$prefix/$data_rel"
cp -- "$launcher" "$prefix/$bindir/vagyonka"
cat >"$prefix/$libexec_rel/vagyonka" <<STANDIN
#!/bin/sh
if [ "\${1:-}" = --can-continue ]; then exec "$real_game" "\$@"; fi
printf '%s\n' "\$*" >"$work/started-with"
STANDIN
chmod +x "$prefix/$bindir/vagyonka" "$prefix/$libexec_rel/vagyonka"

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
question_file 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 >"$prefix/$data_rel/Vagyonka.qst"

failures=0
# case name, what "A.qst" holds, the file the game must be started with
check() {
    local name=$1 make=$2 want=$3
    local play="$work/home-$name/vagyonka"
    mkdir -p "$play"
    rm -f "$work/started-with"
    $make "$play/A.qst"
    XDG_DATA_HOME="$work/home-$name" "$prefix/$bindir/vagyonka"
    local got
    got=$(cat "$work/started-with" 2>/dev/null || echo "(not started)")
    if [ "$got" = "$want" ]; then
        echo "ok   $name: $got"
    else
        echo "FAIL $name: started with '$got', want '$want'"
        failures=$((failures + 1))
    fi
}

no_file() { :; }
enough() { question_file 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 >"$1"; }
enough_on_one_level() { question_file 15 0 0 0 0 0 0 0 0 0 0 0 0 0 0 >"$1"; }
one_too_few() { question_file 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 >"$1"; }
not_a_question_file() { printf 'ez nem kérdésfájl\r\n' >"$1"; }
empty() { : >"$1"; }
a_folder() { mkdir -p "$1"; }

check no-file no_file Vagyonka.qst
check enough enough A.qst
check enough-on-one-level enough_on_one_level A.qst
check one-too-few one_too_few Vagyonka.qst
check not-a-question-file not_a_question_file Vagyonka.qst
check empty-file empty Vagyonka.qst
check a-folder a_folder Vagyonka.qst

# A file named on the command line is played whatever "A.qst" holds.
mine="$work/mine.qst"
question_file 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 >"$mine"
mkdir -p "$work/home-named/vagyonka"
enough "$work/home-named/vagyonka/A.qst"
rm -f "$work/started-with"
XDG_DATA_HOME="$work/home-named" "$prefix/$bindir/vagyonka" "$mine"
if [ "$(cat "$work/started-with")" = "$mine" ]; then
    echo "ok   named-file: $mine"
else
    echo "FAIL named-file: started with '$(cat "$work/started-with")'"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# qst's bash completion, as bash calls it: a table of command lines typed so far and the
# completions each must offer, in a folder with a question file, a spreadsheet, another
# file and a subfolder.
#
#   qst_completion.sh COMPLETION_FILE
set -u
completion=$(readlink -f "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/qst-completion.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" && touch bank.qst OLD.QST sheet.csv sheet.ods sheet.xlsx notes.txt && mkdir folder
# shellcheck disable=SC1090
. "$completion"
[ "$(complete -p qst 2>/dev/null)" = "complete -F _qst qst" ] || { echo "FAIL: qst has no completion"; exit 1; }

failures=0
# offers "LINE" "EXPECTED": LINE is what was typed (its last word is being completed),
# EXPECTED the sorted completions, space separated.
offers() {
    local line=$1 expected=$2 got
    read -r -a COMP_WORDS <<<"$line"
    [[ "$line" == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _qst qst "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    got=$(printf '%s\n' "${COMPREPLY[@]}" | grep -v '^$' | sort | tr '\n' ' ')
    got=${got% }
    if [ "$got" = "$expected" ]; then
        echo "ok: '$line' -> $got"
    else
        echo "FAIL: '$line' offers '$got', not '$expected'"
        failures=$((failures + 1))
    fi
}

offers "qst " "--help --version check diff export import show stats"
offers "qst ex" "export"
offers "qst --v" "--version"
offers "qst check --" "--help --json"
offers "qst export --" "--delimiter --help --no-bom --output"
offers "qst import --s" "--skip-bad"
offers "qst export --delimiter " ", \\; tab"
offers "qst export --delimiter t" "tab"
offers "qst check " "OLD.QST bank.qst folder"
offers "qst check bank.qst " "OLD.QST bank.qst folder"
offers "qst stats b" "bank.qst"
offers "qst import " "folder sheet.csv sheet.ods sheet.xlsx"
offers "qst export -o " "folder sheet.csv sheet.ods sheet.xlsx"
offers "qst import --r" "--review"
offers "qst import --review " "OLD.QST bank.qst folder"
offers "qst diff --" "--help --json"
offers "qst diff bank.qst " "OLD.QST bank.qst folder"
offers "qst show " "OLD.QST bank.qst folder"
offers "qst import --output " "OLD.QST bank.qst folder"
offers "qst unknown " ""

[ $failures -eq 0 ] || { echo "$failures completion(s) wrong"; exit 1; }
echo "all completions right"

#!/bin/bash
# Removing the About package takes the system-wide registry file away only when nothing
# else is entered there, as the runtime reads the file. The package's maintainer scripts
# run as dpkg runs them on removal (prerm, the package's files gone, postrm if any)
# against a root of their own ($DPKG_ROOT), with About.so registered there after what
# other programs wrote.
#   about_removal.sh COMREG ABOUT_SO MAINTAINER_SCRIPT...
set -euo pipefail

comreg=$(readlink -f -- "$1") about=$(readlink -f -- "$2")
shift 2
prerm="" postrm=""
for script in "$@"; do
    case "$(basename -- "$script")" in
    prerm) prerm=$script ;;
    postrm) postrm=$script ;;
    esac
done
[ -n "$prerm" ] || { echo "FAIL: the package has no prerm"; exit 1; }
# Scripts that ignored $DPKG_ROOT would act on this machine's own registry.
for script in "$prerm" $postrm; do
    grep -q DPKG_ROOT "$script" || { echo "FAIL: $script does not act under \$DPKG_ROOT"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

failures=0
other='Class {AAAAAAAA-0000-0000-0000-000000000001}'

# case name, what the registry holds before About.so is registered (printf format; "-": no
# file), what must be left after the removal: "removed" (the file and its folder),
# "other" (a file in which the runtime reads the other entry alone), "unchanged" (the
# file as it was: About.so could not be entered in it)
check() {
    local name=$1 before=$2 want=$3
    local root="$work/$name" got
    local registry="$root/usr/share/zorvik/components.reg"
    mkdir -p "$root/usr/lib/zorvik" "$root/usr/share/zorvik"
    ln -s "$comreg" "$root/usr/lib/zorvik/comreg"
    ln -s "$about" "$root/usr/lib/zorvik/About.so"
    # shellcheck disable=SC2059 # the case's bytes, escapes and all
    [ "$before" = - ] || printf "$before" >"$registry"
    [ "$before" = - ] || cp "$registry" "$work/$name.before"
    "$comreg" --data-dir "$root/usr/share" register "$root/usr/lib/zorvik/About.so" 2>/dev/null ||
        [ "$want" = unchanged ] || { echo "FAIL $name: About.so could not be registered"; failures=$((failures + 1)); return; }

    DPKG_ROOT=$root sh "$prerm" remove
    rm -f "$root/usr/lib/zorvik/comreg" "$root/usr/lib/zorvik/About.so"
    if [ -n "$postrm" ]; then
        DPKG_ROOT=$root sh "$postrm" remove
        DPKG_ROOT=$root sh "$postrm" purge
    fi

    if [ ! -e "$registry" ]; then
        got=removed
        [ ! -e "$root/usr/share/zorvik" ] || got="removed, its folder left"
    elif [ -f "$work/$name.before" ] && cmp -s "$registry" "$work/$name.before"; then
        got=unchanged
    elif [ "$("$comreg" --data-dir "$root/usr/share" list 2>&1)" = "$other" ]; then
        got=other
    else
        got="kept, listing: $("$comreg" --data-dir "$root/usr/share" list 2>&1 | tr '\n' '|')"
    fi
    if [ "$got" = "$want" ]; then
        echo "ok   $name: $got"
    else
        echo "FAIL $name: $got, want $want"
        failures=$((failures + 1))
    fi
}

check about-alone - removed
check only-notes '# notes of an administrator\n\n' removed
check other-entry "[$other]\nLibrary = /opt/o.so\n" other
check other-behind-byte-order-mark "\xEF\xBB\xBF[$other]\nLibrary = /opt/o.so\n" other
check other-indented "  [$other]\n  Library = /opt/o.so\n" other
check other-with-crlf "[$other]\r\nLibrary = /opt/o.so\r\n" other
check not-utf8 "[$other]\nLibrary = /opt/\xE9.so\n" unchanged

[ "$failures" -eq 0 ]

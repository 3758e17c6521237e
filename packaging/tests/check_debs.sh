#!/usr/bin/env bash
# Checks the Debian packages of the suite.
#
#   check_debs.sh build BUILD_DIR DEB_DIR      builds the packages into DEB_DIR with one
#                                              `cpack -G DEB` run and checks what each holds
#   check_debs.sh lintian BUILD_DIR DEB_DIR    Debian's checker on every package: no tag at
#                                              all, error, warning, information or pedantic
#   check_debs.sh hardening BUILD_DIR DEB_DIR  every ELF file shipped: hardened, stripped,
#                                              no compiler notes
set -euo pipefail
export LC_ALL=C.UTF-8

mode=$1
build=$(cd "$2" && pwd)
debs=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/vagyonka-debs.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
ok() { echo "ok: $*"; }

packages=(vagyonka vagyonka-data quizwright zorvik-about)
deb_of() { ls "$debs"/"$1"_*.deb 2>/dev/null | head -n1; }

# ---------------------------------------------------------------- build
# What each package must hold, beyond its copyright and changelog.
expected_files() {
    case "$1" in
    vagyonka)
        echo usr/games/vagyonka usr/libexec/vagyonka/vagyonka usr/share/man/man6/vagyonka.6.gz \
            usr/share/applications/example.zorvik.Vagyonka.desktop \
            usr/share/metainfo/example.zorvik.Vagyonka.metainfo.xml \
            usr/share/icons/hicolor/48x48/apps/example.zorvik.Vagyonka.png
        ;;
    vagyonka-data)
        echo usr/share/games/vagyonka/Vagyonka.qst usr/share/games/vagyonka/Hatter.bmp \
            usr/share/games/vagyonka/Eleje.wav usr/share/mime/packages/vagyonka-qst.xml
        ;;
    quizwright)
        echo usr/bin/quizwright usr/share/man/man1/quizwright.1.gz \
            usr/bin/qst usr/share/man/man1/qst.1.gz usr/share/bash-completion/completions/qst \
            usr/share/applications/example.zorvik.Quizwright.desktop \
            usr/share/metainfo/example.zorvik.Quizwright.metainfo.xml \
            usr/share/icons/hicolor/48x48/apps/example.zorvik.Quizwright.png
        ;;
    zorvik-about)
        echo usr/lib/zorvik/About.so usr/lib/zorvik/libcomrt.so usr/lib/zorvik/comreg \
            usr/lib/zorvik/License.txt
        ;;
    esac
}

check_build() {
    rm -rf "$debs"
    mkdir -p "$debs"
    if ! (cd "$build" && cpack -G DEB -B "$debs" >"$work/cpack.log" 2>&1); then
        cat "$work/cpack.log"
        fail "cpack -G DEB"
        return
    fi
    local p deb version="" v arch
    for p in "${packages[@]}"; do
        deb=$(deb_of "$p")
        [ -n "$deb" ] || { fail "no package $p in $debs: $(ls "$debs")"; continue; }
        echo "== $(basename "$deb")"
        dpkg-deb --field "$deb" Package Version Architecture Section Depends Recommends
        v=$(dpkg-deb --field "$deb" Version)
        [ -z "$version" ] && version=$v
        [ "$v" = "$version" ] || fail "$p has version $v, the others $version"
        [[ "$v" == *-* ]] || fail "$p's version $v has no Debian revision"
        dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./||' >"$work/$p.list"
        for f in $(expected_files "$p") usr/share/doc/$p/copyright usr/share/doc/$p/changelog.Debian.gz; do
            grep -qx "$f" "$work/$p.list" || fail "$p lacks /$f"
        done
    done
    [ $failures -eq 0 ] || return

    # The data is for every architecture; the rest is built for this one.
    arch=$(dpkg --print-architecture)
    [ "$(dpkg-deb --field "$(deb_of vagyonka-data)" Architecture)" = all ] ||
        fail "vagyonka-data is not Architecture: all"
    for p in vagyonka quizwright zorvik-about; do
        [ "$(dpkg-deb --field "$(deb_of "$p")" Architecture)" = "$arch" ] || fail "$p is not for $arch"
    done
    # Nothing architecture-dependent in the data package.
    if grep -q '\.so$\|^usr/bin/\|^usr/games/\|^usr/lib' "$work/vagyonka-data.list"; then
        fail "programs in vagyonka-data: $(grep '\.so$\|^usr/bin/\|^usr/games/\|^usr/lib' "$work/vagyonka-data.list")"
    fi

    # The packages need each other at exactly the version built together.
    local depends
    depends_on() {
        local from=$1 to=$2
        depends=$(dpkg-deb --field "$(deb_of "$from")" Depends)
        [[ ", $depends," == *", $to (= $version),"* ]] || fail "$from does not depend on $to (= $version): $depends"
    }
    depends_on vagyonka vagyonka-data
    depends_on quizwright zorvik-about
    depends_on quizwright vagyonka-data
    for lib in libqt6widgets6 libqt6multimedia6 libsndfile1 libc6; do
        [[ "$(dpkg-deb --field "$(deb_of vagyonka)" Depends)" == *"$lib"* ]] || fail "vagyonka's Depends lacks $lib"
    done
    for lib in libqt6widgets6 libc6; do
        [[ "$(dpkg-deb --field "$(deb_of quizwright)" Depends)" == *"$lib"* ]] || fail "quizwright's Depends lacks $lib"
        [[ "$(dpkg-deb --field "$(deb_of zorvik-about)" Depends)" == *"$lib"* ]] || fail "zorvik-about's Depends lacks $lib"
    done

    # Every file the install rules stage lands in exactly one package.
    DESTDIR=$work/stage cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; fail "cmake --install"; return; }
    (cd "$work/stage" && find . ! -type d | sed 's|^\./||' | sort) >"$work/staged"
    for p in "${packages[@]}"; do grep -v '/$' "$work/$p.list"; done | sort >"$work/packed"
    local missing twice
    missing=$(comm -23 "$work/staged" <(sort -u "$work/packed"))
    [ -z "$missing" ] || fail "installed but in no package: $missing"
    twice=$(uniq -d "$work/packed")
    [ -z "$twice" ] || fail "in more than one package: $twice"

    # Entering the library in the registry and taking it out again are the About package's
    # scripts' work; the other packages leave the desktop's databases to their triggers.
    (cd "$work" && dpkg-deb --control "$(deb_of zorvik-about)" about-control)
    grep -q 'comreg --data-dir /usr/share register /usr/lib/zorvik/About.so' "$work/about-control/postinst" ||
        fail "zorvik-about's postinst does not register About.so system-wide"
    # The prerm is the one about_removal runs: it unregisters, and takes the registry file
    # away when nothing else is entered there.
    cmp -s "$work/about-control/prerm" "$build/packaging/debian/prerm" ||
        fail "zorvik-about's prerm is not the one built in packaging/debian"
    # shellcheck disable=SC2016 # the script's own text, unexpanded
    grep -q 'unregister "$root/usr/lib/zorvik/About.so"' "$work/about-control/prerm" ||
        fail "zorvik-about's prerm does not unregister About.so"
    for p in vagyonka vagyonka-data quizwright; do
        (cd "$work" && dpkg-deb --control "$(deb_of "$p")" "$p-control")
        for script in preinst postinst prerm postrm; do
            [ ! -e "$work/$p-control/$script" ] || fail "$p has a $script script"
        done
    done

    # The manual pages render without a complaint from man.
    for page in usr/share/man/man6/vagyonka.6.gz usr/share/man/man1/quizwright.1.gz \
        usr/share/man/man1/qst.1.gz; do
        local warnings
        warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$work/stage/$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man warns about $page: $warnings"
        MANWIDTH=80 man -l "$work/stage/$page" 2>/dev/null | grep -q '^NAME' || fail "$page has no NAME section"
    done
    [ $failures -eq 0 ] && ok "four packages, each holding its own files, exact versions between them"
}

# ---------------------------------------------------------------- lintian
check_lintian() {
    local p deb lintian_home=$work/lintian
    chmod 755 "$work"
    mkdir -p "$lintian_home"
    cp "$debs"/*.deb "$lintian_home/"
    # lintian warns about running as root: run it as an ordinary user where we are root.
    local as_user=()
    if [ "$(id -u)" = 0 ]; then
        chown -R nobody:nogroup "$lintian_home"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    for p in "${packages[@]}"; do
        deb=$(cd "$lintian_home" && ls "$p"_*.deb)
        echo "== lintian -I -E --pedantic $deb"
        # Every tag but an overridden one ("O:", with its reason in "N:" lines) fails,
        # whatever its level; lintian failing to run at all fails too.
        if ! (cd "$lintian_home" && env HOME="$lintian_home" TMPDIR="$lintian_home" \
            "${as_user[@]}" lintian -I -E --pedantic --show-overrides --fail-on none "$deb") \
            >"$work/$p.lintian" 2>&1; then
            cat "$work/$p.lintian"
            fail "lintian could not check $p"
            continue
        fi
        cat "$work/$p.lintian"
        grep -qE '^[EWIPX]: ' "$work/$p.lintian" && fail "lintian has findings for $p"
    done
    [ $failures -eq 0 ] && ok "lintian finds nothing in the four packages"
}

# ---------------------------------------------------------------- hardening
# hardening-check sees fortification only through checked calls (__memcpy_chk, ...): a
# file whose every fortifiable libc call has a destination the compiler cannot size (a
# caller's buffer, a Qt container's growth) looks unfortified although it was built with
# the same flags. Such a file passes when fortification is all that hardening-check
# misses and its unchecked calls are only such memory copies; any string or format call
# without its check fails.
fortify_unseeable() {
    local report unprotected
    report=$(hardening-check --nocfprotection --verbose "$1" 2>&1) || true
    grep -q 'Fortify Source functions: no, only unprotected functions found' <<<"$report" || return 1
    [ "$(grep ': no' <<<"$report" | grep -vc '(ignored)')" = 1 ] || return 1
    unprotected=$(sed -n 's/^[[:space:]]*unprotected: //p' <<<"$report" | sort -u | tr '\n' ' ')
    [ -n "$unprotected" ] && [ -z "$(tr ' ' '\n' <<<"$unprotected" | grep -vxE 'memcpy|memmove|memset|')" ]
}

check_hardening() {
    local p deb f elves=0
    for p in vagyonka quizwright zorvik-about; do
        deb=$(deb_of "$p")
        mkdir -p "$work/$p"
        dpkg-deb -x "$deb" "$work/$p"
        while IFS= read -r -d '' f; do
            [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
            elves=$((elves + 1))
            # Debian 12's own start files carry no control-flow marking, so no program
            # linked there can have it (dpkg-buildflags does not ask for it either).
            if ! hardening-check --nocfprotection "$f" >"$work/hardening.out" 2>&1; then
                cat "$work/hardening.out"
                if fortify_unseeable "$f"; then
                    echo "  (fortified, but no libc call with a buffer size known when compiled)"
                else
                    fail "hardening-check: /${f#"$work/$p/"}"
                fi
            else
                cat "$work/hardening.out"
            fi
            if readelf -S -W "$f" | grep -qE ' \.(comment|symtab|debug_[a-z]+|note) '; then
                fail "/${f#"$work/$p/"} is not stripped: $(readelf -S -W "$f" | grep -oE ' \.(comment|symtab|debug_[a-z]+|note) ' | tr -d ' ' | tr '\n' ' ')"
            fi
        done < <(find "$work/$p" -type f -print0)
    done
    echo "$elves ELF files checked"
    for f in vagyonka/usr/libexec/vagyonka/vagyonka quizwright/usr/bin/quizwright quizwright/usr/bin/qst \
        zorvik-about/usr/lib/zorvik/About.so zorvik-about/usr/lib/zorvik/libcomrt.so \
        zorvik-about/usr/lib/zorvik/comreg; do
        [ "$(head -c 4 "$work/$f" 2>/dev/null | od -An -c | tr -d ' ')" = '177ELF' ] ||
            fail "/${f#*/} is not among the ELF files checked"
    done
    [ $failures -eq 0 ] && ok "every shipped ELF file is hardened and stripped"
}

case "$mode" in
build) check_build ;;
lintian) check_lintian ;;
hardening) check_hardening ;;
*)
    echo "usage: $0 build|lintian|hardening BUILD_DIR DEB_DIR" >&2
    exit 2
    ;;
esac
if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"

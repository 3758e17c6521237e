#!/usr/bin/env bash
# Tries the Debian packages as a new user meets them, on a clean Debian 12 root:
# builds the packages, makes the root with debootstrap, installs the packages there with
# apt-get (which brings what they depend on), runs both programs' menu commands on a
# private X server, opens a question file by its type, reads the manual pages, removes
# and purges the packages, and lists what is left of them.
#
#   sudo scripts/try-packages.sh            (as root: debootstrap and chroot need it)
#
# Environment:
#   BUILD_DIR      the build folder (default: build)
#   TRY_ROOT       where the Debian root is made (default: a new folder under /var/tmp);
#                  removed at the end unless KEEP_ROOT=1
#   MIRROR         the Debian mirror (default: the first one in /etc/apt/sources.list*)
#   DEBOOTSTRAP_CACHE  where debootstrap keeps the packages it fetched, for the next run
#                  (default: /var/cache/vagyonka-try)
#   SKIP_BUILD=1   packs what BUILD_DIR already holds, without building it first
# Slow (a few minutes, most of it fetching Debian's packages): not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" = 0 ] || { echo "run as root (debootstrap and chroot need it)" >&2; exit 2; }
export LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive

step() { printf '\n===== %s\n' "$*"; }

build=${BUILD_DIR:-build}
root=${TRY_ROOT:-$(mktemp -d /var/tmp/vagyonka-try.XXXXXX)}
cache=${DEBOOTSTRAP_CACHE:-/var/cache/vagyonka-try}
mirror=${MIRROR:-$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p; s/^deb  *\(\[[^]]*\] *\)\{0,1\}\(http[^ ]*debian\/\{0,1\}\) .*/\2/p' \
    /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | grep -v security | head -n1 || true)}
mirror=${mirror:-http://deb.debian.org/debian}

mounted=()
cleanup() {
    local rc=$? m
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
    if [ "${KEEP_ROOT:-0}" = 1 ]; then
        echo "the Debian root is kept in $root"
    else
        rm -rf --one-file-system "$root"
    fi
    exit "$rc"
}
trap cleanup EXIT

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"; }
# As the player, with a login shell's PATH (Debian's puts /usr/games there).
as_player() { chroot "$root" /usr/sbin/runuser -l player -c "export DISPLAY=:$display LANG=hu_HU.UTF-8; $*"; }

step "Building the packages"
command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap >/dev/null
if [ "${SKIP_BUILD:-0}" != 1 ]; then
    [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
    nice -n 5 cmake --build "$build"
fi
rm -rf "$build/debs"
(cd "$build" && cpack -G DEB -B "$PWD/debs" >/dev/null)
ls -l "$build"/debs/*.deb

step "Making a clean Debian 12 root in $root from $mirror"
mkdir -p "$cache"
debootstrap --variant=minbase --cache-dir="$cache" bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -n 30 "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"
for fs in proc sys dev dev/pts; do
    mount --bind "/$fs" "$root/$fs"
    mounted+=("$root/$fs")
done
echo "deb $mirror bookworm main" >"$root/etc/apt/sources.list"
in_root apt-get update -qq
# An id of its own, so the player's processes are told apart from the machine's: the root
# shares the machine's process table.
player_uid=64123
in_root useradd -m -u $player_uid -s /bin/bash player

step "Installing the packages with apt-get"
mkdir -p "$root/tmp/debs"
cp "$build"/debs/*.deb "$root/tmp/debs/"
before=$(in_root dpkg-query -W -f='${Package}\n' | sort)
in_root sh -c 'apt-get install -y -q /tmp/debs/*.deb' >"$root/tmp/install.log" 2>&1 ||
    { tail -n 40 "$root/tmp/install.log"; exit 1; }
grep -E '^(Setting up (vagyonka|quizwright|zorvik)|Processing triggers)' "$root/tmp/install.log" || true
echo "packages brought in: $(comm -13 <(echo "$before") <(in_root dpkg-query -W -f='${Package}\n' | sort) | wc -l)"
in_root dpkg-query -W -f='${Package} ${Version} ${Architecture}\n' vagyonka vagyonka-data quizwright zorvik-about
echo "registry:"; sed 's/^/  /' "$root/usr/share/zorvik/components.reg" | head -n 4

step "The desktop a player has: an X server, the file type tools, the manual reader"
in_root apt-get install -y -q --no-install-recommends xvfb xauth x11-utils xdotool xdg-utils \
    desktop-file-utils shared-mime-info man-db locales >"$root/tmp/desktop.log" 2>&1 ||
    { tail -n 20 "$root/tmp/desktop.log"; exit 1; }
echo "hu_HU.UTF-8 UTF-8" >"$root/etc/locale.gen"
in_root locale-gen >/dev/null
# X servers' sockets are shared with the machine: a display number nobody uses there.
display=70
while [ -e "/tmp/.X$display-lock" ] || ss -xl 2>/dev/null | grep -q "/tmp/.X11-unix/X$display\b"; do
    display=$((display + 1))
done
xvfb_pid=$(in_root sh -c "Xvfb :$display -screen 0 1024x768x24 -nolisten tcp >/tmp/xvfb.log 2>&1 & echo \$!")
sleep 2

# Runs a menu entry's command as the player and waits for a window of that name.
window_of() {
    local title=$1 i
    for i in $(seq 60); do
        if as_player "xdotool search --onlyvisible --name '$title'" >/dev/null 2>&1; then
            echo "window: $(as_player "xdotool search --onlyvisible --name '$title' getwindowname" | head -n1)"
            return 0
        fi
        sleep 0.5
    done
    echo "no window named '$title'; windows: $(as_player 'xwininfo -root -tree' | grep '"' | head)"
    return 1
}
# Ends the player's processes of that name, each by its id.
stop_all() {
    local pid
    for pid in $(pgrep -u $player_uid -x "$1"); do kill "$pid" 2>/dev/null || true; done
    sleep 1
}

step "Menu commands"
status=0
for entry in example.zorvik.Vagyonka example.zorvik.Quizwright; do
    exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$entry.desktop")
    command=${exec_line%% %*}
    echo "$entry: Exec=$exec_line -> $(as_player "command -v $command")"
    as_player "VAGYONKA_AUDIO=silent nohup $command >/tmp/$command.log 2>&1 &"
    case "$entry" in
    *Vagyonka) window_of Vagyonka || status=1; stop_all vagyonka ;;
    *Quizwright) window_of 'Zorvik Kérdésszerkesztő' || status=1; stop_all quizwright ;;
    esac
done
ls "$root/home/player/.local/share/vagyonka/" | tr '\n' ' '; echo

step "Opening a question file by its type"
cp "$root/usr/share/games/vagyonka/Vagyonka.qst" "$root/home/player/kérdések.qst"
chroot "$root" chown player: /home/player/kérdések.qst
echo "type: $(as_player 'xdg-mime query filetype ~/kérdések.qst'), opens with: $(as_player 'xdg-mime query default application/x-vagyonka-qst')"
as_player "nohup xdg-open ~/kérdések.qst >/tmp/xdg-open.log 2>&1 &"
window_of 'Zorvik Kérdésszerkesztő' || status=1
echo "running: $(ps -o args= -u $player_uid | grep quizwright | head -n1)"
stop_all quizwright

step "Manual pages and --version"
as_player 'MANWIDTH=72 man -P cat vagyonka 2>&1 | head -n 6'
as_player 'MANWIDTH=72 man -P cat quizwright 2>&1 | head -n 6'
as_player 'MANWIDTH=72 man -P cat qst 2>&1 | head -n 6'
as_player 'vagyonka --version | head -n1; quizwright --version | head -n1; qst --version | head -n1'

step "Removing and purging the packages"
kill "$xvfb_pid" 2>/dev/null || true
in_root apt-get purge -y -q vagyonka vagyonka-data quizwright zorvik-about >"$root/tmp/remove.log" 2>&1 ||
    { tail -n 20 "$root/tmp/remove.log"; exit 1; }
grep -E '^(Removing|Purging)' "$root/tmp/remove.log" || true
echo "dpkg still knows: $(in_root dpkg -l | awk '/vagyonka|quizwright|zorvik/ {print $1, $2}' | tr '\n' ' ')"
echo "left on the system (outside the player's home):"
find "$root" -mindepth 1 -xdev \( -path "$root/home" -o -path "$root/proc" -o -path "$root/tmp" \) -prune -o \
    \( -iname '*vagyonka*' -o -iname '*quizwright*' -o -iname '*zorvik*' \) -print | sed "s|^$root|  |"
echo "left in the player's home:"
(cd "$root/home/player" && find . -mindepth 1 -maxdepth 4 | grep -v '^\./\.\(bashrc\|profile\|bash_logout\)$' | sed 's/^/  /')

[ "$status" = 0 ] && echo "TRY: all steps passed" || echo "TRY: some windows did not appear"
exit "$status"

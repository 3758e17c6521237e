#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Quick when they are there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-translations-l10n libsndfile1-dev
  libgtest-dev libbenchmark-dev libcsv-dev libzip-dev libexpat1-dev
  libreoffice-calc-nogui
  clang libclang-rt-14-dev
  fonts-liberation fonts-dejavu-core fonts-dejavu-extra
  xvfb xdotool x11-utils x11-apps imagemagick
  xserver-xephyr x11-xserver-utils
  at-spi2-core python3-pyatspi dbus
  orca speech-dispatcher python3-speechd libao4
  desktop-file-utils appstream shared-mime-info xdg-utils dpkg-dev file
  dbus-daemon
  scdoc man-db lintian devscripts
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null

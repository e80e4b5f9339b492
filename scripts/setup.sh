#!/usr/bin/env bash
# Shared set-up of the two project commands: installs the Debian packages that are missing and
# builds the game. Sourced by play.sh and test.sh.
set -euo pipefail

TAVO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TAVO_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libfreetype-dev libx11-dev libxext-dev libxrender-dev libfontconfig-dev zlib1g-dev
               fonts-liberation2 fonts-wine fonts-dejavu-core libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick openbox
               # a Wayland session for the window tests; xprop, xev, setxkbmap; the sound server of a player's desktop
               weston xwayland x11-utils x11-xkb-utils pulseaudio pulseaudio-utils)

tavo_install_missing() {
  local missing=()
  for p in "${TAVO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# tavo_build DIR [cmake options...]
tavo_build() {
  local dir="$1"
  shift
  cmake -S "$TAVO_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build "$dir" -j "$(nproc)"
}

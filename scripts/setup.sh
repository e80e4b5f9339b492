#!/usr/bin/env bash
# Shared set-up of the project commands: installs the Debian packages that are missing and builds
# the game. Sourced by play.sh, test.sh and fuzz.sh. JOBS (default: every processor) is how many
# jobs the build and the tests run at once.
set -euo pipefail

TAVO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# What building and playing need; test.sh and fuzz.sh add their own.
# (gettext: msgfmt builds the catalogues of the game's languages from po/.)
TAVO_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libwayland-dev libfreetype-dev libx11-dev libxext-dev libxrender-dev libfontconfig-dev zlib1g-dev
               gettext fonts-liberation2 fonts-wine fonts-dejavu-core)

TAVO_JOBS="${JOBS:-$(nproc)}"
if ! [[ "$TAVO_JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS must be a number of jobs, 1 or more (it is '$TAVO_JOBS')" >&2
  exit 2
fi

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

# tavo_generate_locales NAME...: generates the locales (en_US.UTF-8, ...) the system lacks.
tavo_generate_locales() {
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  for name in "$@"; do
    local normal="${name%%.*}.utf8"
    locale -a 2>/dev/null | grep -qx "$normal" && continue
    echo "Generating the locale $name"
    $sudo localedef -i "${name%%.*}" -c -f UTF-8 "$name" || echo "could not generate $name"
  done
}

# tavo_build DIR [cmake options...]
tavo_build() {
  local dir="$1"
  shift
  cmake -S "$TAVO_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build "$dir" -j "$TAVO_JOBS"
}

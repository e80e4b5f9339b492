#!/usr/bin/env bash
# Installs the Debian package the packaging test built into a private root (dpkg-deb -x, so the
# machine is left as it was), checks what it holds and what it depends on, and starts the game
# from its menu entry on an X server of its own: it plays in its XDG folders. Exits 77 (skipped)
# when there is no package to install or the game cannot be started for want of Xvfb or xdotool.
#   check_debian_install.sh PACKAGE_DIR
set -euo pipefail
source "$(dirname "$0")/installed_game.sh"
deb=$(ls "$1"/tavo_*.deb 2>/dev/null | head -1 || true)
[ -n "$deb" ] || { echo "no package in $1: the packaging test did not build one"; exit 77; }
ROOT="$(mktemp -d)"
T="$ROOT/t"
trap 'kill -9 "${PID:-}" 2>/dev/null || true; kill "${XVFB:-}" 2>/dev/null || true
      cat "$T/game.log" 2>/dev/null || true; rm -rf "$ROOT"' EXIT
dpkg-deb -x "$deb" "$ROOT"
mkdir "$T"
same_files "$(cd "$ROOT" && find . -type f | sed 's|^\./||' | grep -v '^t/' | LC_ALL=C sort)" \
  "$(installed_files games | sed 's|^|usr/|' | LC_ALL=C sort)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libfreetype6 libfontconfig1 fonts-liberation2 fonts-dejavu-core; do
  case "$depends" in *"$needed"*) ;; *) echo "the package does not depend on $needed: $depends"; exit 1 ;; esac
done
zcat "$ROOT/usr/share/doc/tavo/changelog.gz" | head -1 | grep -q "^tavo ($(dpkg-deb -f "$deb" Version))" ||
  { echo "the package's changelog is not the Debian changelog of its version"; exit 1; }

if ! own_display "$ROOT" || ! command -v xdotool >/dev/null; then
  echo "no Xvfb or xdotool: the installed game was not started"
  exit 77
fi
play_from_menu_entry "$ROOT/usr/share/applications/org.tavo.Tavo.desktop" "$ROOT/usr/games"
[ "$(files_below "$T/home/.cache/tavo")" = "$cache_files" ] || { echo "the cache folder holds $(files_below "$T/home/.cache/tavo")"; exit 1; }
echo "installed from $(basename "$deb") into a private root; its menu entry started the game, which played"
echo "in its XDG folders"

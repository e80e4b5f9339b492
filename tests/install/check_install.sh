#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the list of installed files, and starts
# the installed game through its launcher under the X display: its own folder is made, its
# window appears, F10 answered Tak ends it and its settings are written there. Before that,
# --version and --help answer without a window.
#   check_install.sh BUILD_DIR
set -euo pipefail
BUILD="$1"
PREFIX="$(mktemp -d)"
trap 'kill -9 "${PID:-}" 2>/dev/null || true; cat "$PREFIX/game.log" 2>/dev/null; rm -rf "$PREFIX"' EXIT
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

expected="games/tavo
games/tavo-launcher
share/applications/org.tavo.Tavo.desktop
share/doc/tavo/changelog.gz
share/doc/tavo/copyright
share/icons/hicolor/128x128/apps/tavo.png
share/icons/hicolor/16x16/apps/tavo.png
share/icons/hicolor/256x256/apps/tavo.png
share/icons/hicolor/32x32/apps/tavo.png
share/icons/hicolor/48x48/apps/tavo.png
share/icons/hicolor/64x64/apps/tavo.png
share/man/man6/tavo-launcher.6.gz
share/man/man6/tavo.6.gz
share/metainfo/org.tavo.Tavo.metainfo.xml
share/tavo/pomoc.html"
installed="$(cd "$PREFIX" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
if [ "$installed" != "$expected" ]; then
  echo "installed files differ:"
  diff <(echo "$expected") <(echo "$installed") || true
  exit 1
fi
[ -x "$PREFIX/games/tavo" ] && [ -x "$PREFIX/games/tavo-launcher" ] || { echo "programs not executable"; exit 1; }
for size in 16 32 48 64 128 256; do
  file="$PREFIX/share/icons/hicolor/${size}x${size}/apps/tavo.png"
  head -c 8 "$file" | cmp -s - <(printf '\x89PNG\r\n\x1a\n') || { echo "$file is no PNG"; exit 1; }
done
gzip -t "$PREFIX/share/man/man6/tavo.6.gz" "$PREFIX/share/doc/tavo/changelog.gz"
# The two options answer without a display and end at once.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 5 "$PREFIX/games/tavo" --version)
[[ "$version" =~ ^tavo\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "--version said: $version"; exit 1; }
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 5 "$PREFIX/games/tavo" --help)
case "$usage" in "Usage: tavo [--help | --version]"*) ;; *) echo "--help said: $usage"; exit 1 ;; esac

if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
  echo "no X display or xdotool: the installed game was not started"
  exit 0
fi
export XDG_DATA_HOME="$PREFIX/data"
cd /
"$PREFIX/games/tavo-launcher" >"$PREFIX/game.log" 2>&1 &
PID=$!
W=""
for _ in $(seq 100); do
  W=$(xdotool search --all --pid "$PID" --name '^Tavo dla Windows$' 2>/dev/null | head -1 || true)
  [ -n "$W" ] && break
  sleep 0.1
done
[ -n "$W" ] || { echo "the installed game's window did not appear"; exit 1; }
[ -d "$XDG_DATA_HOME/tavo/dane" ] || { echo "the launcher did not start the game in its own folder"; exit 1; }
xdotool windowfocus --sync "$W" >/dev/null 2>&1 || true
sleep 0.5
kill -0 "$PID" 2>/dev/null || { echo "the installed game ended by itself"; exit 1; }
xdotool key --window "$W" F10  # asks "Czy na pewno chcesz opuścić grę?"
sleep 0.5
kill -0 "$PID" 2>/dev/null || { echo "the installed game ended without asking"; exit 1; }
# The window may be gone before the key's release reaches it.
xdotool key --window "$W" Return 2>/dev/null || true
for _ in $(seq 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$PID" 2>/dev/null; then echo "the installed game did not end"; exit 1; fi
[ "$(stat -c %s "$XDG_DATA_HOME/tavo/tavo.kfg")" = 2352 ] || { echo "no settings written"; exit 1; }
echo "installed, started from the launcher in $XDG_DATA_HOME/tavo, ended with its settings written"

#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the list of installed files, and starts
# the installed game through its launcher on an X server of its own (the test's DISPLAY where
# Xvfb is missing): its own folder is made, its window appears, F10 answered Tak ends it and its
# settings are written there. Before that, --version and --help answer without a window, and the
# launcher tells a folder it cannot make. Exits 77 (skipped) when the game cannot be started for
# want of a display or of xdotool.
#   check_install.sh BUILD_DIR
set -euo pipefail
BUILD="$1"
PREFIX="$(mktemp -d)"
trap 'kill -9 "${PID:-}" 2>/dev/null || true; kill "${XVFB:-}" 2>/dev/null || true
      cat "$PREFIX/game.log" 2>/dev/null || true; rm -rf "$PREFIX"' EXIT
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
case "$usage" in "Usage: tavo"*) ;; *) echo "--help said: $usage"; exit 1 ;; esac

# The launcher where its folder cannot be made, without a display: it says why on stderr and
# ends with status 1. A HOME that starts with "-" is a folder name like any other.
#   launch_without_display WORKDIR ENV-ASSIGNMENTS...  (the status and stderr are left in $status, $said)
launch_without_display() {
  local work="$1"
  shift
  status=0
  said="$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u HOME -u XDG_DATA_HOME SDL_VIDEODRIVER=x11 "$@" \
          timeout 20 "$PREFIX/games/tavo-launcher" 2>&1 >/dev/null)" || status=$?
}
mkdir -p "$PREFIX/work"
touch "$PREFIX/work/a-file"
while IFS='|' read -r name assignments says; do
  # shellcheck disable=SC2086
  launch_without_display "$PREFIX/work" ${assignments//PREFIX/$PREFIX}
  [ "$status" = 1 ] || { echo "launcher, $name: status $status, not 1"; exit 1; }
  case "$said" in *"$says"*) ;; *) echo "launcher, $name: stderr lacks \"$says\": $said"; exit 1 ;; esac
done <<'CASES'
HOME unset|XDG_DATA_HOME=relative|tavo-launcher: Zmienna HOME nie jest ustawiona
the folder below a file|XDG_DATA_HOME=PREFIX/work/a-file|tavo-launcher: Nie udało się utworzyć folderu gry
HOME=-x|HOME=-x|cannot open a window
CASES
[ -d "$PREFIX/work/-x/.local/share/tavo" ] || { echo "launcher: HOME=-x made no folder"; exit 1; }

# Xvfb takes a free display number and writes it to the file once it accepts clients.
if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$PREFIX/display" >/dev/null 2>&1 &
  XVFB=$!
  for _ in $(seq 100); do
    grep -q . "$PREFIX/display" 2>/dev/null && break
    sleep 0.1
  done
  grep -q . "$PREFIX/display" || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(cat "$PREFIX/display")"
fi
if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
  echo "no X display or xdotool: the installed game was not started"
  exit 77
fi
# The main window of the game $PID, in $W: waited for up to 30 s (a sanitizer build under the
# load of the parallel tests starts slowly); empty when it did not appear.
window_of_game() {
  W=""
  for _ in $(seq 300); do
    W=$(xdotool search --all --pid "$PID" --name '^Tavo dla Windows$' 2>/dev/null | head -1 || true)
    [ -n "$W" ] && break
    sleep 0.1
  done
}
export XDG_DATA_HOME="$PREFIX/data"
cd /
"$PREFIX/games/tavo-launcher" >"$PREFIX/game.log" 2>&1 &
PID=$!
window_of_game
[ -n "$W" ] || { echo "the installed game's window did not appear"; exit 1; }
[ -d "$XDG_DATA_HOME/tavo/dane" ] || { echo "the launcher did not start the game in its own folder"; exit 1; }
xdotool windowfocus --sync "$W" >/dev/null 2>&1 || true
sleep 0.5
kill -0 "$PID" 2>/dev/null || { echo "the installed game ended by itself"; exit 1; }
xdotool key --window "$W" F10  # asks "Czy na pewno chcesz opuścić grę?"
sleep 0.5
kill -0 "$PID" 2>/dev/null || { echo "the installed game ended without asking"; exit 1; }
# The window may be gone before the key's release reaches it: xdotool then ends on the error and
# leaves Return held in the server, which the next window to take the focus would read as pressed.
xdotool key --window "$W" Return 2>/dev/null || true
xdotool keyup Return 2>/dev/null || true
for _ in $(seq 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$PID" 2>/dev/null; then echo "the installed game did not end"; exit 1; fi
[ "$(stat -c %s "$XDG_DATA_HOME/tavo/tavo.kfg")" = 2352 ] || { echo "no settings written"; exit 1; }

# Where the folder cannot be made, the game's window tells it; OK ends the game with status 1.
XDG_DATA_HOME="$PREFIX/work/a-file" "$PREFIX/games/tavo-launcher" >"$PREFIX/game.log" 2>&1 &
PID=$!
window_of_game
[ -n "$W" ] || { echo "the launcher's problem was not shown in a window"; exit 1; }
xdotool windowfocus --sync "$W" >/dev/null 2>&1 || true
sleep 0.5
kill -0 "$PID" 2>/dev/null || { echo "the launcher's problem went without an answer"; exit 1; }
# Return answers OK: sent again while the box may not have the keyboard yet.
status=0
for _ in $(seq 10); do
  xdotool key --window "$W" Return 2>/dev/null || true
  for _ in $(seq 5); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$PID" 2>/dev/null || break
done
kill -0 "$PID" 2>/dev/null && { echo "the launcher's problem did not end on Return"; exit 1; }
wait "$PID" || status=$?
[ "$status" = 1 ] || { echo "the launcher's problem ended with status $status, not 1"; exit 1; }
echo "installed, started from the launcher in $XDG_DATA_HOME/tavo, ended with its settings written;"
echo "a folder the launcher cannot make is told in the game's window and on stderr"

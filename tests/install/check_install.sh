#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the list of installed files, and starts the
# installed game as a player does, on an X server of its own: from a terminal in an empty folder
# and from its menu entry it plays in its XDG folders and leaves the folder as it was; a colour
# cache of the old place is moved; --here plays in the current folder; a data folder that cannot
# be had is told in the game's window. Before that, --version and --help answer without a window,
# and without a display nothing is made. Exits 77 (skipped) when the game cannot be started for
# want of Xvfb or xdotool.
#   check_install.sh BUILD_DIR
set -euo pipefail
BUILD="$1"
source "$(dirname "$0")/game_starts.sh"
PREFIX="$(mktemp -d)"
T="$PREFIX/t"
trap 'kill -9 "${PID:-}" 2>/dev/null || true; kill "${XVFB:-}" 2>/dev/null || true
      cat "$T/game.log" 2>/dev/null || true; rm -rf "$PREFIX"' EXIT
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
mkdir "$T"

expected="games/tavo
share/applications/org.tavo.Tavo.desktop
share/doc/tavo/changelog.gz
share/doc/tavo/copyright
share/icons/hicolor/128x128/apps/tavo.png
share/icons/hicolor/16x16/apps/tavo.png
share/icons/hicolor/256x256/apps/tavo.png
share/icons/hicolor/32x32/apps/tavo.png
share/icons/hicolor/48x48/apps/tavo.png
share/icons/hicolor/64x64/apps/tavo.png
share/man/man6/tavo.6.gz
share/metainfo/org.tavo.Tavo.metainfo.xml
share/tavo/pomoc.html"
installed="$(cd "$PREFIX" && find . -type f | sed 's|^\./||' | grep -v '^t/' | LC_ALL=C sort)"
if [ "$installed" != "$expected" ]; then
  echo "installed files differ:"
  diff <(echo "$expected") <(echo "$installed") || true
  exit 1
fi
[ -x "$PREFIX/games/tavo" ] || { echo "the program is not executable"; exit 1; }
for size in 16 32 48 64 128 256; do
  file="$PREFIX/share/icons/hicolor/${size}x${size}/apps/tavo.png"
  head -c 8 "$file" | cmp -s - <(printf '\x89PNG\r\n\x1a\n') || { echo "$file is no PNG"; exit 1; }
done
gzip -t "$PREFIX/share/man/man6/tavo.6.gz" "$PREFIX/share/doc/tavo/changelog.gz"
# The two options answer without a display and end at once.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 5 "$PREFIX/games/tavo" --version)
[[ "$version" =~ ^tavo\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "--version said: $version"; exit 1; }
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 5 "$PREFIX/games/tavo" --help)
case "$usage" in "Usage: tavo [--here]"*) ;; *) echo "--help said: $usage"; exit 1 ;; esac

# Without a display the game ends with status 1 before it makes any folder.
mkdir -p "$T/work" "$T/home"
status=0
(cd "$T/work" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$T/home" \
  SDL_VIDEODRIVER=x11 timeout 20 "$PREFIX/games/tavo" >/dev/null 2>&1) || status=$?
[ "$status" = 1 ] || { echo "without a display: status $status, not 1"; exit 1; }
[ "$(files_below "$T/work") $(files_below "$T/home")" = "- -" ] || { echo "without a display, files were made"; exit 1; }

if ! own_display "$PREFIX" || ! command -v xdotool >/dev/null; then
  echo "no Xvfb or xdotool: the installed game was not started"
  exit 77
fi

# The installed game started in the empty folder $T/work with the home $T/home and the further
# variables given, until its colour cache is complete, then ended; fails when it did not start,
# did not end with status 0, or left anything in $T/work other than the files named.
#   play ROW CACHE_FOLDER WORK_FILES VARIABLES... -- PROGRAM ARGUMENTS...
play() {
  local row="$1" cache="$2" work_files="$3"
  shift 3
  local variables=()
  while [ "$1" != "--" ]; do variables+=("$1"); shift; done
  shift
  start_game "$T/work" "$T/game.log" env -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$T/home" "${variables[@]}" "$@"
  window_of_game
  [ -n "$W" ] || { echo "$row: the game's window did not appear"; exit 1; }
  wait_for_file "$cache/dane/k9.dat" || { echo "$row: no colour cache in $cache"; exit 1; }
  end_game
  [ "$status" = 0 ] || { echo "$row: the game ended with status '$status'"; exit 1; }
  [ "$(files_below "$T/work")" = "$work_files" ] || { echo "$row: the current folder holds $(files_below "$T/work")"; exit 1; }
}
# The sound server's client library keeps its own files in the home; the game's folders are not there.
untouched_home() {
  [ ! -e "$T/home/.local/share/tavo" ] && [ ! -e "$T/home/.cache/tavo" ] || { echo "$1: the game's folders are in the home"; exit 1; }
}
settings_in() { [ "$(stat -c %s "$1/tavo.kfg" 2>/dev/null)" = 2352 ] || { echo "no settings in $1"; exit 1; }; }
fresh() { rm -rf "$T/work" "$T/home" "$T/data" "$T/cache"; mkdir -p "$T/work" "$T/home"; }
# The ten files of a colour cache, as files_below lists a folder that holds one.
cache_files="dane
$(for i in 0 1 2 3 4 5 6 7 8 9; do echo "dane/k$i.dat"; done)"

fresh
play "a terminal start" "$T/home/.cache/tavo" "-" -- "$PREFIX/games/tavo"
settings_in "$T/home/.local/share/tavo"
[ "$(files_below "$T/home/.local/share/tavo")" = "tavo.kfg" ] || { echo "the data folder holds $(files_below "$T/home/.local/share/tavo")"; exit 1; }
[ "$(files_below "$T/home/.cache/tavo")" = "$cache_files" ] || { echo "the cache folder holds $(files_below "$T/home/.cache/tavo")"; exit 1; }
[ "$(stat -c %a "$T/home/.local/share/tavo")" = 700 ] || { echo "the data folder is open to others"; exit 1; }

# The cache of the old place (where the launcher of earlier versions put it) is moved, not made anew.
mv "$T/home/.cache/tavo/dane" "$T/home/.local/share/tavo/dane"
inode=$(stat -c %i "$T/home/.local/share/tavo/dane/k0.dat")
play "a start with the cache in the old place" "$T/home/.cache/tavo" "-" -- "$PREFIX/games/tavo"
[ ! -e "$T/home/.local/share/tavo/dane" ] || { echo "the old cache was left behind"; exit 1; }
[ "$(stat -c %i "$T/home/.cache/tavo/dane/k0.dat")" = "$inode" ] || { echo "the old cache was not moved"; exit 1; }

fresh
play "the XDG variables" "$T/cache/tavo" "-" XDG_DATA_HOME="$T/data" XDG_CACHE_HOME="$T/cache" -- "$PREFIX/games/tavo"
settings_in "$T/data/tavo"
untouched_home "with the XDG variables"

fresh
play "relative XDG variables" "$T/home/.cache/tavo" "-" XDG_DATA_HOME=data XDG_CACHE_HOME=cache -- "$PREFIX/games/tavo"
settings_in "$T/home/.local/share/tavo"

fresh
play "--here" "$T/work" "$cache_files
tavo.kfg" -- "$PREFIX/games/tavo" --here
untouched_home "--here"

# The menu entry's command, found on the path as the desktop finds it.
fresh
command=$(sed -n 's/^Exec=//p' "$PREFIX/share/applications/org.tavo.Tavo.desktop")
# shellcheck disable=SC2086
play "the menu entry" "$T/home/.cache/tavo" "-" PATH="$PREFIX/games:$PATH" -- $command
settings_in "$T/home/.local/share/tavo"
[ "$command" = tavo ] || { echo "the menu entry runs $command"; exit 1; }

# A data folder that cannot be had: the game's window tells it, OK ends the game with status 1.
while IFS='|' read -r row variables says; do
  fresh
  touch "$T/a-file"
  # shellcheck disable=SC2086
  start_game "$T/work" "$T/game.log" env -u XDG_DATA_HOME -u XDG_CACHE_HOME -u HOME ${variables//@T@/$T} "$PREFIX/games/tavo"
  window_of_game
  [ -n "$W" ] || { echo "$row: the problem was not shown in a window"; exit 1; }
  answer_box
  [ "$status" = 1 ] || { echo "$row: ended with status '$status', not 1"; exit 1; }
  grep -qF "${says//@T@/$T}" "$T/game.log" || { echo "$row: stderr lacks \"$says\": $(cat "$T/game.log")"; exit 1; }
  [ "$(files_below "$T/work")" = "-" ] || { echo "$row: the current folder holds $(files_below "$T/work")"; exit 1; }
done <<'CASES'
no HOME|XDG_DATA_HOME=relative|tavo: Zmienna HOME nie jest ustawiona
the data folder below a file|HOME=@T@/home XDG_DATA_HOME=@T@/a-file|tavo: Nie udało się utworzyć folderu gry @T@/a-file/tavo
CASES
echo "installed; started from a terminal and from its menu entry it played in its XDG folders and left the"
echo "current folder empty; the old cache was moved; --here played in the current folder; a data folder"
echo "that cannot be made was told in the game's window"

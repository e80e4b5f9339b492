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
source "$(dirname "$0")/installed_game.sh"
PREFIX="$(mktemp -d)"
T="$PREFIX/t"
trap 'kill -9 "${PID:-}" 2>/dev/null || true; kill "${XVFB:-}" 2>/dev/null || true
      cat "$T/game.log" 2>/dev/null || true; rm -rf "$PREFIX"' EXIT
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
mkdir "$T"

installed="$(cd "$PREFIX" && find . -type f | sed 's|^\./||' | grep -v '^t/' | LC_ALL=C sort)"
same_files "$installed" "$(installed_files games)"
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
# The installed game finds the catalogues of its own installation, wherever that is.
english=$(env -u DISPLAY -u WAYLAND_DISPLAY LANGUAGE=en timeout 5 "$PREFIX/games/tavo" --help)
[[ "$english" == *"in Polish and English"* ]] || { echo "--help in English said: $english"; exit 1; }
gzip -t "$PREFIX/share/man/pl/man6/tavo.6.gz"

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

play_from_menu_entry "$PREFIX/share/applications/org.tavo.Tavo.desktop" "$PREFIX/games"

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

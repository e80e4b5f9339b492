# Sourced by the install tests: the files an installation holds, an X server of their own, and an
# installed game started on it as a player starts it in a scratch folder $T, its window and its
# files waited for with a deadline, ended by a signal as a session's end does (it writes its
# settings then). The game speaks Polish, as the tests read it, whatever the locale they run in.
export LC_ALL=C.UTF-8
unset LANGUAGE

# What an installation holds, below its prefix, with the program in BINDIR.
#   installed_files BINDIR
installed_files() {
  LC_ALL=C sort <<EOF
$1/tavo
share/applications/org.tavo.Tavo.desktop
share/doc/tavo/changelog.gz
share/doc/tavo/copyright
share/locale/en/LC_MESSAGES/tavo.mo
share/icons/hicolor/128x128/apps/tavo.png
share/icons/hicolor/16x16/apps/tavo.png
share/icons/hicolor/256x256/apps/tavo.png
share/icons/hicolor/32x32/apps/tavo.png
share/icons/hicolor/48x48/apps/tavo.png
share/icons/hicolor/64x64/apps/tavo.png
share/man/man6/tavo.6.gz
share/man/pl/man6/tavo.6.gz
share/metainfo/org.tavo.Tavo.metainfo.xml
share/tavo/pomoc.css
share/tavo/pomoc.en.html
share/tavo/pomoc.html
EOF
}

# Fails, with the difference, when two lists of files differ.
#   same_files FOUND EXPECTED
same_files() {
  [ "$1" = "$2" ] && return 0
  echo "installed files differ:"
  diff <(echo "$2") <(echo "$1") || true
  exit 1
}

# Starts Xvfb on a free display number, which it writes to a file once it accepts clients, and
# exports DISPLAY; false when Xvfb is missing or did not start. XVFB holds its process.
#   own_display SCRATCH_DIR
own_display() {
  command -v Xvfb >/dev/null || return 1
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$1/display" >/dev/null 2>&1 &
  XVFB=$!
  for _ in $(seq 100); do
    grep -q . "$1/display" 2>/dev/null && break
    sleep 0.1
  done
  grep -q . "$1/display" || return 1
  export DISPLAY=":$(cat "$1/display")"
}

# Starts a command in the background in a folder, its output in a log; PID holds its process.
#   start_game FOLDER LOG COMMAND...
start_game() {
  local folder="$1" log="$2"
  shift 2
  (cd "$folder" && exec "$@") >"$log" 2>&1 &
  PID=$!
}

# The main window of the game $PID, in W: waited for up to 30 s (a sanitizer build under the
# load of the parallel tests starts slowly); empty when it did not appear.
window_of_game() {
  W=""
  for _ in $(seq 300); do
    W=$(xdotool search --all --pid "$PID" --name '^Tavo dla Windows$' 2>/dev/null | head -1 || true)
    [ -n "$W" ] && break
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
}

# True once the file exists, waited for up to 30 s while the game runs.
#   wait_for_file FILE
wait_for_file() {
  for _ in $(seq 300); do
    [ -e "$1" ] && return 0
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -e "$1" ]
}

# Ends the game $PID with SIGTERM and waits up to 30 s; its exit status in status (empty when it
# did not end).
end_game() {
  kill -TERM "$PID" 2>/dev/null || true
  ended_game
}

# Waits up to 30 s for the game $PID to end; its exit status in status (empty when it did not).
ended_game() {
  status=""
  for _ in $(seq 300); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$PID" 2>/dev/null && return 0
  status=0
  wait "$PID" || status=$?
}

# Answers the message box of the game $PID with Return, sent again while the box may not have the
# keyboard yet, and waits for the game to end; its status in status.
answer_box() {
  xdotool windowfocus --sync "$W" >/dev/null 2>&1 || true
  for _ in $(seq 20); do
    xdotool key --window "$W" Return 2>/dev/null || true
    for _ in $(seq 5); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$PID" 2>/dev/null || break
  done
  # The window may be gone before the key's release reaches it: xdotool then leaves Return held
  # in the server, which the next window to take the focus would read as pressed.
  xdotool keyup Return 2>/dev/null || true
  ended_game
}

# The files below a folder, one a line, sorted; "-" when there is none.
#   files_below FOLDER
files_below() {
  local found
  found="$(cd "$1" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort)"
  echo "${found:--}"
}

# The game started in the empty folder $T/work with the home $T/home and the further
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


# The game started by the command of its menu entry, found on the path as the desktop finds it, in
# a fresh scratch folder: it plays in its XDG folders.
#   play_from_menu_entry DESKTOP_FILE BINDIR
play_from_menu_entry() {
  local command
  command=$(sed -n 's/^Exec=//p' "$1")
  [ "$command" = tavo ] || { echo "the menu entry runs $command"; exit 1; }
  fresh
  play "the menu entry" "$T/home/.cache/tavo" "-" PATH="$2:$PATH" -- "$command"
  settings_in "$T/home/.local/share/tavo"
}

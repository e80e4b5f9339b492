# Sourced by the install tests: an X server of their own, and an installed game started on it as
# a player starts it, its window and its files waited for with a deadline, ended by a signal as a
# session's end does (it writes its settings then).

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

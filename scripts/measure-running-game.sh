#!/usr/bin/env bash
# Measures the running game from outside, under the current X display (for example
# xvfb-run -a -s "-screen 0 1024x768x24" bash scripts/measure-running-game.sh build/tavo):
#
#   start     exec to the first frame shown (the splash), polled for from outside, on a first start
#             (which writes the colour cache) and on later starts, with the phases the game prints
#             itself when TAVO_TRACE_STARTUP=1 is set
#   still     a board with the idle animations off and the pointer resting; then a dialog open over
#             the frozen board
#   pad       the same board with a game controller plugged in and left alone: SDL's virtual
#             joystick, plugged in by tools/virtual_pad/plug_in_pad.c preloaded into the game
#             (built with cc against SDL's headers; skipped without them)
#   shaking   one selected ball shaking, nothing else
#   play      the default idle animations, the pointer moved over the board every second
#   title     the title screen with fireworks
#   floor     what presenting costs here without the game, when build/bench holds the benchmarks
#
# Each screen is measured over 10 seconds: the CPU share is the growth of the time on a processor
# of all the game's threads (the first field of /proc/PID/task/*/schedstat, in nanoseconds, each
# thread sampled every 0.2 s so that one that ends meanwhile keeps its time) divided by the
# seconds; the wake-ups are the growth of the threads' voluntary context switches (each a sleep
# that ended) over the seconds; the peak is VmHWM of /proc/PID/status at the end of each run.
#
#   --soak MINUTES   instead: random play with bonuses, bombs and every colour for that long,
#                    printing the peak resident memory every minute
#
# Sourced, it only defines its helpers (scripts/measure-player-desktop.sh uses them).
set -euo pipefail

BIN="$(dirname "${BASH_SOURCE[0]}")/../build/tavo"
SECONDS_PER_SCREEN=10
WORK=""   # the script's private folder
PID=""    # the game
W=""      # the game's main window
ZOOM=1    # the window's zoom, read from its size ("full screen ..." in full screen)
# The picture's place in the window, in its pixels: read with the zoom.
PIC_LEFT=0 PIC_TOP=20 PIC_W=640 PIC_H=480

now_ns() { date +%s%N; }
# Nanoseconds on a processor of all the threads of process $1 so far (0 once it is gone).
cpu_ns_of() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
cpu_ns() { cpu_ns_of "$PID"; }
# The times the threads of process $1 have gone to sleep so far.
sleeps_of() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ { s += $2 } END { print s + 0 }'; }

# One sample of the time of each thread of $1: "TID NANOSECONDS" lines, then "--".
sample_threads() {
  local f ns rest t
  for f in /proc/"$1"/task/*/schedstat; do
    read -r ns rest <"$f" 2>/dev/null || continue
    t=${f%/schedstat}
    echo "${t##*/} $ns"
  done
  echo "--"
}
# The processor nanoseconds the threads of $1 ran while "${@:2}" runs. The threads are sampled
# every 0.2 s, so that one that ends meanwhile (the sound thread ends when the stream is let go)
# keeps what it ran; a thread there at the start counts from then, a later one from its birth.
thread_ns_while() {
  local pid="$1" log="$WORK/threads.$1" sampler
  shift
  sample_threads "$pid" >"$log"
  (while [ -e /proc/"$pid" ]; do sleep 0.2; sample_threads "$pid"; done) >>"$log" &
  sampler=$!
  "$@"
  kill "$sampler" 2>/dev/null || true
  wait "$sampler" 2>/dev/null || true
  sample_threads "$pid" >>"$log"
  awk '$1 == "--" { first = 1; next }
       { if (!first && !($1 in start)) start[$1] = $2; if ($2 > last[$1]) last[$1] = $2 }
       END { for (t in last) s += last[t] - start[t]; printf "%.0f", s }' "$log"
}
# The share of one core, in per cent, of $2 - $1 processor nanoseconds over $4 - $3 wall ones.
share_percent() { awk -v c0="$1" -v c1="$2" -v t0="$3" -v t1="$4" 'BEGIN { printf "%.2f", 100 * (c1 - c0) / (t1 - t0) }'; }
peak_mb() { awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' /proc/"$PID"/status; }
# VmHWM misses what was resident only until the game handed pages back with madvise (freed heap,
# code that ran once), so the highest VmRSS is also sampled, every 20 ms from the start, with
# bash's builtins alone (no process started per sample).
sample_resident() {
  local pid="$1" out="$2" max=0 key value fd
  mkfifo "$out.tick"
  exec {fd}<>"$out.tick"
  while [ -e /proc/"$pid" ]; do
    while read -r key value _; do
      if [ "$key" = VmRSS: ]; then
        [ "$value" -gt "$max" ] && max=$value && echo "$max" >"$out"
        break
      fi
    done 2>/dev/null </proc/"$pid"/status || true
    read -r -t 0.02 -u "$fd" _ || true
  done
}
highest_mb() { awk '{ printf "%.1f", $1 / 1024 }' "$WORK/resident.$PID" 2>/dev/null || echo "?"; }

# The game's windows are found by its process; the main one by its caption.
main_window() { xdotool search --all --pid "$PID" --name '^Tavo dla Windows$' 2>/dev/null | head -1 || true; }
# Still running: neither gone nor exited and waiting to be reaped.
running() { [ -e /proc/"$1" ] && ! grep -q '^State:[[:space:]]*Z' /proc/"$1"/status 2>/dev/null; }
wait_for_main_window() {
  W=""
  local starts=1
  for _ in $(seq 200); do
    W=$(main_window)
    [ -n "$W" ] && return 0
    # The server refuses connections for a moment while it resets after its last client left;
    # a game that could not open its window is started again.
    if ! running "$PID" && [ "$starts" -lt 3 ]; then
      starts=$((starts + 1))
      launch "$LAUNCH_DIR"
    fi
    sleep 0.05
  done
  echo "no window" >&2
  exit 1
}
# The zoom the window shows, its width over the picture's 640 pixels, and where the picture lies
# in it. A window of the screen's size is full screen, where the picture is scaled as the game
# scales it: by the largest whole factor when that fills 85 % of the height, else to the largest
# 4:3 size that fits (filtered), centred.
read_zoom() {
  local w h screen_w screen_h factor
  read -r w h <<<"$(xdotool getwindowgeometry "$W" |
    awk '/Geometry:/ { split($2, size, "x"); print size[1], size[2] }')"
  read -r screen_w screen_h <<<"$(xdotool getdisplaygeometry)"
  if [ "$w" = "$screen_w" ] && [ "$h" = "$screen_h" ]; then
    factor=$((w / 640 < h / 480 ? w / 640 : h / 480))
    if [ "$factor" -ge 1 ] && [ $((480 * factor * 100)) -ge $((85 * h)) ]; then
      PIC_W=$((640 * factor)) PIC_H=$((480 * factor))
      ZOOM="full screen ${factor}x"
    else
      PIC_W=$((w < h * 640 / 480 ? w : h * 640 / 480)) PIC_H=$((h < w * 480 / 640 ? h : w * 480 / 640))
      ZOOM="full screen ${PIC_W} × ${PIC_H}"
    fi
    PIC_LEFT=$(((w - PIC_W) / 2)) PIC_TOP=$(((h - PIC_H) / 2))
    return
  fi
  ZOOM=$((w / 640 < 1 ? 1 : w / 640))
  PIC_LEFT=0 PIC_TOP=$((BAR * ZOOM)) PIC_W=$((640 * ZOOM)) PIC_H=$((480 * ZOOM))
}

# Starts the game in folder $1 (an installed one too: --here) with the start-up trace on; sets
# PID and START_NS.
launch() {
  LAUNCH_DIR="$1"
  cd "$1"
  START_NS=$(now_ns)
  LD_PRELOAD="${GAME_PRELOAD:-}" TAVO_TRACE_STARTUP=1 "$BIN" --here >/dev/null 2>"$1/trace.txt" &
  PID=$!
  echo "$PID" >>"$WORK/started"
  sample_resident "$PID" "$WORK/resident.$PID" &
  cd - >/dev/null
}

# Kills every game started that still runs (some were started in a subshell), known by the
# program it runs, so that a number taken again by another process is left alone.
kill_started_games() {
  local pid
  [ -f "$WORK/started" ] || return 0
  while read -r pid; do
    [ "$(readlink /proc/"$pid"/exe 2>/dev/null)" = "$BIN" ] && kill -9 "$pid" 2>/dev/null || true
  done <"$WORK/started"
}

# Ends the game as a signal does (it saves its settings) and waits for it.
finish() {
  kill -TERM "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
  PID=""
}

# Runs "$@" (a command that moves the pointer, say) or, without one, leaves the game alone for
# $SECONDS_PER_SCREEN seconds.
drive_or_wait() {
  if [ $# -gt 0 ]; then "$@"; else sleep "$SECONDS_PER_SCREEN"; fi
}

# The share of one core over the next $SECONDS_PER_SCREEN seconds, while "$@" runs.
measure() {
  local label="$1"
  shift
  local ran t0 t1 s0 s1
  t0=$(now_ns)
  s0=$(sleeps_of "$PID")
  ran=$(thread_ns_while "$PID" drive_or_wait "$@")
  s1=$(sleeps_of "$PID")
  t1=$(now_ns)
  printf "%-9s %5s %% of one core over %s s, %s wake-ups a second, peak %s MB (highest resident seen %s MB)\n" "$label" \
    "$(share_percent 0 "$ran" "$t0" "$t1")" "$(awk -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.1f", (t1 - t0) / 1e9 }')" \
    "$(awk -v n=$((s1 - s0)) -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.0f", n * 1e9 / (t1 - t0) }')" \
    "$(peak_mb)" "$(highest_mb)"
}

# Sets byte $2 of the settings file in folder $1 to the value $3.
set_byte() { printf "$(printf '\\%03o' "$3")" | dd of="$1/tavo.kfg" bs=1 seek="$2" conv=notrunc status=none; }
# Bytes of the options at the start of the settings file.
OPTION_SOUND=0
OPTION_IDLE_ANIMATIONS=2
OPTION_FULL_SCREEN=58
OPTION_ZOOM=63   # 0: automatic (2 on a screen taller than 1000 pixels), else the factor

# Pixels of the drawing area (640 x 480); the window shows them at the picture's place in it (in a
# window $ZOOM times larger, below the menu bar's strip).
BAR=20
board_left() { echo $((334 - 22 * 8)); }  # the default 9 x 9 board
board_top() { echo $((217 - 22 * 8)); }
square_x() { echo $(($(board_left) + 44 * $1 + 22)); }
square_y() { echo $(($(board_top) + 44 * $1 + 22)); }
# The window pixel over the middle of drawing-area column $1 (win_x) or row $1 (win_y).
win_x() { echo $((PIC_LEFT + (2 * $1 + 1) * PIC_W / 1280)); }
win_y() { echo $((PIC_TOP + (2 * $1 + 1) * PIC_H / 960)); }
# The pointer to drawing-area pixel ($1, $2).
move_to() { xdotool mousemove --window "$W" "$(win_x "$1")" "$(win_y "$2")"; }

# A click at drawing-area pixel ($1, $2), the button held for 100 ms: a press and a release that
# both fall between two frame ticks are not a click to the game.
click_at() {
  move_to "$1" "$2"
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}

focus_and_start_game() {
  wait_for_main_window
  xdotool windowfocus --sync "$W"
  sleep 0.5
  read_zoom
  xdotool key --window "$W" F2
  sleep 2
}

# ------------------------------------------------------------------------------------------------
# Start-up
# The first window the game maps is seen from outside through the root window's map
# notifications (a listener that costs the display nothing, where polling for the window would
# compete with the game's own start for the server).
start_once() {
  local dir="$1" label="$2" maps="$WORK/maps.txt" events="$WORK/events" listener reader seen_s
  : >"$maps"
  rm -f "$events"
  mkfifo "$events"
  stdbuf -oL xev -root -event substructure >"$events" &
  listener=$!
  while IFS= read -r line; do
    case "$line" in MapNotify*) echo "$EPOCHREALTIME" >>"$maps" ;; esac
  done <"$events" &
  reader=$!
  sleep 0.5
  launch "$dir"
  wait_for_main_window
  sleep 1
  finish
  kill "$listener" 2>/dev/null || true
  wait "$listener" "$reader" 2>/dev/null || true
  seen_s=$(head -1 "$maps")
  # Trace lines: "tavo start-up: PHASE MS ms WALL_NS [DETAIL]".
  awk -v start="$START_NS" -v seen="$seen_s" -v label="$label" '
    $2 == "start-up:" { line = line sprintf(" %s %.1f", $3, ($6 - start) / 1e6) }
    END { printf "%-13s first window mapped %.1f ms after exec; inside (ms after exec):%s\n", label,
                 seen * 1000 - start / 1e6, line }' "$dir/trace.txt"
}

# ------------------------------------------------------------------------------------------------
# The screens, each in a folder of its own with the settings file written by a first run.
fresh_folder() {
  local dir="$WORK/$1"
  mkdir -p "$dir"
  launch "$dir"
  wait_for_main_window
  sleep 0.5
  finish
  echo "$dir"
}

# The board's squares that hold a ball: their average colour is far from the one most squares have
# (each channel's median), so that the filter of a full screen, which shades the empty squares
# a little differently, counts none of them.
ball_squares() {
  local across=$((396 * PIC_W / 640)) down=$((396 * PIC_H / 480))
  local left=$((PIC_LEFT + $(board_left) * PIC_W / 640)) top=$((PIC_TOP + $(board_top) * PIC_H / 480))
  import -window "$W" png:- 2>/dev/null |
    convert - -crop "${across}x${down}+${left}+${top}" +repage -scale '9x9!' -depth 8 txt:- |
    awk -F'[ ,:()]+' '
      function median(count, total,   v, seen) {
        for (v = 0; v < 256; ++v) { seen += count[v]; if (2 * seen >= total) return v }
        return 255
      }
      function distance(a, b) { return a > b ? a - b : b - a }
      NR > 1 { ++n; pos[n] = $1 " " $2; r[n] = $3; g[n] = $4; b[n] = $5; ++cr[$3]; ++cg[$4]; ++cb[$5] }
      END {
        mr = median(cr, n); mg = median(cg, n); mb = median(cb, n)
        for (i = 1; i <= n; ++i)
          if (distance(r[i], mr) + distance(g[i], mg) + distance(b[i], mb) > 60) print pos[i]
      }'
}

pointer_round() {
  local k
  for k in 1 2 3 4 5; do
    move_to "$(square_x "$k")" "$(square_y 4)"
    sleep 1
    move_to "$(square_x "$k")" "$(square_y 6)"
    sleep 1
  done
}

# A still board: the idle animations off, the pointer resting on it. The game keeps running.
start_still_board() {
  local dir="$1"
  set_byte "$dir" "$OPTION_IDLE_ANIMATIONS" 0
  launch "$dir"
  focus_and_start_game
  move_to "$(square_x 4)" "$(square_y 4)"
  sleep 1
}

# "Czy na pewno chcesz przerwać grę?" over the frozen board, and closed again.
open_question() {
  xdotool key --window "$W" F3
  sleep 1
}
close_question() {
  xdotool key --window "$W" Escape
  sleep 0.5
}

# One selected ball shaking: a square with a ball clicked, the pointer moved off the board (first,
# so that its highlight is not taken for a ball). Fails when no ball was found.
shake_a_ball() {
  local first_ball bx by
  move_to 300 470
  sleep 0.3
  first_ball=$(ball_squares | head -1)
  [ -n "$first_ball" ] || return 1
  read -r bx by <<<"$first_ball"
  click_at "$(square_x "$bx")" "$(square_y "$by")"
  sleep 0.3
  move_to 300 470
  sleep 1
}

# Play with the default idle animations; measured while pointer_round moves the pointer.
start_play() {
  launch "$1"
  focus_and_start_game
}

# The title screen with fireworks: started again until the trace names that effect. Fails when no
# start showed them.
start_title_with_fireworks() {
  local dir="$1"
  for _ in $(seq 30); do
    launch "$dir"
    wait_for_main_window
    for _ in $(seq 50); do grep -q " title " "$dir/trace.txt" && break; sleep 0.05; done
    grep -q " title .* fireworks" "$dir/trace.txt" && break
    finish
  done
  [ -n "$PID" ] || return 1
  xdotool windowfocus --sync "$W"
  read_zoom
  move_to 630 470
  sleep 2
}

# The preload that plugs a virtual game controller into the game, built into the script's folder;
# fails where SDL's headers are missing.
pad_preload() {
  local root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  [ -f "$WORK/plug_in_pad.so" ] ||
    cc -shared -fPIC -O2 -o "$WORK/plug_in_pad.so" "$root/tools/virtual_pad/plug_in_pad.c" \
      $(pkg-config --cflags sdl2 2>/dev/null) -ldl 2>/dev/null || return 1
  echo "$WORK/plug_in_pad.so"
}

# The floor tools built beside the game, if any.
floor_tool() {
  local tool
  tool="$(dirname "$BIN")/bench/$1"
  [ -x "$tool" ] && echo "$tool"
}

# ------------------------------------------------------------------------------------------------
measure_start_up() {
  echo "$(date -u +%Y-%m-%d), $(uname -m), $(nproc) cores: $BIN"
  local dir="$WORK/start"
  mkdir -p "$dir"
  start_once "$dir" "first start"
  for _ in 1 2 3; do start_once "$dir" "second start"; done
}

measure_screens() {
  local dir tool floor mode pad
  dir=$(fresh_folder still)
  start_still_board "$dir"
  measure "still"
  open_question
  measure "dialog"
  close_question
  if shake_a_ball; then measure "shaking"; else echo "shaking   (no ball found on the board)"; fi
  finish

  if pad=$(pad_preload); then
    dir=$(fresh_folder pad)
    GAME_PRELOAD="$pad" start_still_board "$dir"
    measure "pad"
    finish
  else
    echo "pad       (tools/virtual_pad/plug_in_pad.c could not be built)"
  fi

  dir=$(fresh_folder play)
  start_play "$dir"
  measure "play" pointer_round
  finish

  dir=$(fresh_folder title)
  if start_title_with_fireworks "$dir"; then
    measure "title"
    finish
  else
    echo "title     (no start showed the fireworks)"
  fi

  # The floors of the same hour, where the benchmarks were built beside the game: what the game's
  # host and a bare Xlib program pay here to wake 50 times a second and present nothing, one
  # 40 x 40 square or the whole picture each time.
  for floor in present_floor x11_floor; do
    tool=$(floor_tool "$floor") || continue
    for mode in none square full; do
      printf 'floor     %-13s ' "$floor"
      "$tool" "$mode" "$SECONDS_PER_SCREEN" 2>&1 | tail -1
    done
  done
}

# Soak: random play for $1 minutes with bonuses and bombs on, every colour in play and lines of
# three (options: byte 72 + profile byte), so that bonuses come often and every ball sheet is built.
soak() {
  local minutes="$1" dir end minute next c
  dir=$(fresh_folder soak)
  set_byte "$dir" $((72 + 2)) 10   # colours
  set_byte "$dir" $((72 + 4)) 3    # balls in a line
  set_byte "$dir" $((72 + 5)) 4    # difficulty "Dowolny": the presets change nothing
  set_byte "$dir" $((72 + 6)) 1    # bonuses
  set_byte "$dir" $((72 + 7)) 1    # bombs
  for c in 0 1 2 3 4 5 6 7 8 9; do set_byte "$dir" $((72 + 8 + c)) 1; done
  launch "$dir"
  focus_and_start_game
  end=$(($(date +%s) + 60 * minutes))
  minute=0
  next=$(($(date +%s) + 60))
  RANDOM=1
  while [ "$(date +%s)" -lt "$end" ]; do
    case $((RANDOM % 40)) in
      0) xdotool key --window "$W" F2 Return ;;                  # a new game, confirmed
      1) xdotool key --window "$W" Return ;;                     # a question or the name dialog
      2 | 3) click_at 60 $((60 + 30 * (RANDOM % 8))) ;;          # the bonus bar
      4) xdotool key --window "$W" Escape ;;
      *) click_at "$(square_x $((RANDOM % 9)))" "$(square_y $((RANDOM % 9)))" ;;
    esac
    sleep 0.05
    if [ "$(date +%s)" -ge "$next" ]; then
      minute=$((minute + 1))
      next=$((next + 60))
      echo "minute $minute: peak $(peak_mb) MB (highest seen $(highest_mb) MB), resident $(awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' /proc/"$PID"/status) MB"
    fi
  done
  echo "soak of $minutes minutes: peak resident memory $(peak_mb) MB (highest seen $(highest_mb) MB)"
  finish
}

main() {
  local minutes=0
  while [ $# -gt 0 ]; do
    case "$1" in
      --soak) minutes="$2"; shift 2 ;;
      --seconds) SECONDS_PER_SCREEN="$2"; shift 2 ;;
      *) BIN="$1"; shift ;;
    esac
  done
  BIN="$(realpath "$BIN")"
  for tool in xdotool xev import convert; do
    command -v "$tool" >/dev/null || { echo "needs $tool (xdotool, imagemagick)" >&2; exit 1; }
  done
  WORK="$(mktemp -d)"
  trap 'kill_started_games; rm -rf "$WORK"' EXIT
  if [ "$minutes" = 0 ]; then
    measure_start_up
    measure_screens
  else
    soak "$minutes"
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then main "$@"; fi

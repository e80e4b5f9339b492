#!/usr/bin/env bash
# Measures what the running game costs a player's desktop in all: the game, the X server and the
# sound server. Needs no display: it starts an Xvfb (1920 x 1080, where the game opens at zoom 2,
# unless --screen gives another size) and a sound server on a null sink, both private to the run,
# and the game plays with sound on through them:
#
#   bash scripts/measure-player-desktop.sh [--runs N] [--seconds S] [--cues N] [--screen WxH]
#                                          [--modes "MODE ..."] [--sound-server pulseaudio|pipewire]
#                                          [path/to/tavo]
#
# (default: 3 runs of 10 s a screen, PulseAudio, build/tavo). The sound server is a PulseAudio
# daemon, or PipeWire as Debian's desktops run it: pipewire, its session manager WirePlumber (with
# a D-Bus of its own, which only it uses) and pipewire-pulse, whose PulseAudio protocol the game's
# SDL speaks; the sound server's share is then that of the three together. With --cues N it first times N cues 0.6 s apart
# (the sound stream open) and N cues 10 s apart (the stream let go after the silence, opened
# again by the cue): from the game handing SDL the cue to its first sound at the sound server.
# Each run measures, in each mode ("0": the default zoom, a number: that zoom, as the settings
# file's zoom byte has it; "full": full screen; default "0 1"), a still board, a question box over
# it, one ball shaking, play with the pointer moving and the title with fireworks (driven as
# measure-running-game.sh drives them), and in the first mode the still board with the sound off;
# then the floors of
# the same hour: the X server and the sound server with nothing running, with a silent stream of
# the game's format and buffer (pacat /dev/zero), and with the floor programs of build/bench (a
# third of the picture at 1x, scaled by 2 and, where full screen filters the picture, filtered to
# its size on this screen). A
# share is the growth of the time on a processor of all the threads of a process (the first field
# of /proc/PID/task/*/schedstat; the game's threads sampled every 0.2 s, so that one that ends
# meanwhile keeps its time) over the seconds.
#
# Progress goes to standard error; standard output is two Markdown tables of the ranges over the
# runs, ready for docs/PERFORMANCE.md. The servers, their sockets and cookies and the game's folders
# live in a temporary folder of the run's own; every process the script starts is ended when it
# exits, also on Ctrl+C.
source "$(dirname "${BASH_SOURCE[0]}")/measure-running-game.sh"

RUNS=3
CUES=0
SCREEN=1920x1080
MODES="0 1"
TAVO_ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
X_PID=""      # the X server
SOUND_SERVER=pulseaudio
SOUND_PIDS="" # the sound server's processes
BUS_PID=""    # the D-Bus of PipeWire's session manager
STREAM_PID="" # the silent stream of a floor
FLOOR_PID=""  # a floor program
RECORDS=""    # screen or "floor", zoom or program, its own %, X server %, sound server %, streams
TAB=$'\t'

# The game's buffer: 1024 frames of 16-bit stereo at 44.1 kHz (src/platform/sdl/sdl_audio.cpp).
GAME_STREAM=(--raw --format=s16le --rate=44100 --channels=2 --latency=4096)

end_all() {
  local pid
  kill_started_games
  for pid in "$PID" "$FLOOR_PID" "$STREAM_PID" $SOUND_PIDS "$BUS_PID" "$X_PID"; do
    [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null || true
  done
  for pid in "$PID" "$FLOOR_PID" "$STREAM_PID" $SOUND_PIDS "$BUS_PID" "$X_PID"; do
    [ -n "$pid" ] || continue
    for _ in $(seq 20); do running "$pid" || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  [ -n "$WORK" ] && rm -rf "$WORK"
}

say() { echo "$@" >&2; }
fail() { say "measure-player-desktop: $*"; exit 1; }

# ------------------------------------------------------------------------------------------------
# The desktop

# An X server on the first free display, found by the server itself, which only clients with the
# run's own cookie may use; it does not reset when its last client leaves.
start_x_server() {
  local dir="$WORK/x" cookie
  mkdir -p "$dir"
  : >"$dir/server"
  : >"$dir/client"
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  xauth -q -f "$dir/server" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
  Xvfb -displayfd 3 -screen 0 "${SCREEN}x24" -nolisten tcp -noreset -auth "$dir/server" \
    3>"$dir/display" >"$dir/log" 2>&1 &
  X_PID=$!
  for _ in $(seq 100); do
    [ -n "$(head -1 "$dir/display")" ] && break
    running "$X_PID" || fail "Xvfb did not start: $(tail -3 "$dir/log")"
    sleep 0.1
  done
  DISPLAY=":$(head -1 "$dir/display")"
  [ "$DISPLAY" != ":" ] || fail "Xvfb named no display"
  export DISPLAY XAUTHORITY="$dir/client"
  xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
}

# A sound server on a null sink, in a runtime folder of the run's own; every sound client the
# script starts (the game included) finds it there and nowhere else, and none starts a daemon of
# its own.
start_sound_server() {
  local home="$WORK/sound-home"
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -p "$XDG_RUNTIME_DIR" "$home"
  chmod 700 "$XDG_RUNTIME_DIR"
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native" PULSE_COOKIE="$home/cookie" \
    PULSE_CLIENTCONFIG="$WORK/pulse-client.conf"
  echo "autospawn = no" >"$PULSE_CLIENTCONFIG"
  if [ "$SOUND_SERVER" = pipewire ]; then start_pipewire "$home"; else start_pulseaudio "$home"; fi
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    for pid in $SOUND_PIDS; do running "$pid" || fail "$SOUND_SERVER did not start: $(tail -3 "$WORK/sound.log")"; done
    sleep 0.1
  done
  pactl info >/dev/null 2>&1 || fail "$SOUND_SERVER does not answer"
  if [ "$SOUND_SERVER" = pipewire ]; then
    pactl load-module module-null-sink sink_name=null >/dev/null
    pactl set-default-sink null
  fi
}

start_pulseaudio() {
  HOME="$1" DISPLAY="" pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=no \
    --use-pid-file=no --system=no --realtime=no --high-priority=no --log-target="file:$WORK/sound.log" \
    -L "module-null-sink sink_name=null" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/pulse/native" &
  SOUND_PIDS=$!
}

# PipeWire, then WirePlumber, then pipewire-pulse, each once the one before is up; their
# configuration and state in the run's folder.
start_pipewire() {
  local bus="unix:path=$XDG_RUNTIME_DIR/bus" program
  dbus-daemon --session --nofork --nopidfile --address="$bus" >"$WORK/bus.log" 2>&1 &
  BUS_PID=$!
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/bus" ] && break; sleep 0.1; done
  for program in pipewire wireplumber pipewire-pulse; do
    HOME="$1" XDG_CONFIG_HOME="$1/config" XDG_STATE_HOME="$1/state" DISPLAY="" DBUS_SESSION_BUS_ADDRESS="$bus" \
      "$program" >>"$WORK/sound.log" 2>&1 &
    SOUND_PIDS="$SOUND_PIDS $!"
    [ "$program" = pipewire ] && for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break; sleep 0.1; done
    sleep 0.3
  done
}

sound_server_version() {
  if [ "$SOUND_SERVER" = pipewire ]; then
    echo "PipeWire $(pipewire --version | awk '/Linked/ { print $NF }') with WirePlumber $(wireplumber --version | awk '/Linked/ { print $NF }') and pipewire-pulse"
  else
    pulseaudio --version
  fi
}

# Nothing of the session the script runs in reaches the game: no Wayland display, no session bus,
# no sound server or drivers chosen for it.
isolate_from_the_session() {
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER SDL_AUDIODRIVER PULSE_SINK PIPEWIRE_REMOTE
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/runtime/no-bus"
}

sound_streams() { pactl list short sink-inputs 2>/dev/null | wc -l; }

# ------------------------------------------------------------------------------------------------
# Measuring

# The processor nanoseconds of each process named ("sound": all of the sound server's together)
# and then the wall clock's, on one line.
cpu_snapshot() {
  local pid part sum
  for pid in "$@"; do
    if [ "$pid" = sound ]; then
      sum=0
      for part in $SOUND_PIDS; do sum=$((sum + $(cpu_ns_of "$part"))); done
      printf '%s ' "$sum"
    else
      printf '%s ' "$(cpu_ns_of "$pid")"
    fi
  done
  now_ns
}
# The share of one core of each process between two snapshots, in per cent, tab-separated.
shares_between() {
  awk -v a="$1" -v b="$2" 'BEGIN { n = split(a, x, " "); split(b, y, " ")
    for (i = 1; i < n; ++i) printf "%s%.2f", (i > 1 ? "\t" : ""), 100 * (y[i] - x[i]) / (y[n] - x[n])
    print "" }'
}
# Appends a record and shows it: name, zoom or program, the shares, the sound server's streams.
record() {
  printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$(sound_streams)" | tee -a "$RECORDS" |
    awk -F'\t' '{ printf "  %-16s %-7s own %5s %%, X server %5s %%, sound server %5s %%, %s stream(s)\n",
                   $1, $2, $3, $4, $5, $6 }' >&2
}

# The shares of the game, the X server and the sound server over the next $SECONDS_PER_SCREEN
# seconds, while "$@" runs; recorded as screen $1 at the window's zoom.
measure_desktop() {
  local screen="$1" before after
  shift
  local ran servers
  before=$(cpu_snapshot "$X_PID" sound)
  ran=$(thread_ns_while "$PID" drive_or_wait "$@")
  after=$(cpu_snapshot "$X_PID" sound)
  servers=$(shares_between "$before" "$after")
  # The game's share over the same wall time, before the servers'.
  record "$screen" "$ZOOM" "$(awk -v ran="$ran" -v a="$before" -v b="$after" 'BEGIN { n = split(a, x, " "); split(b, y, " ")
    printf "%.2f", 100 * ran / (y[n] - x[n]) }')$TAB$servers"
}

# Writes the window mode $2 into the settings file of folder $1: "full" full screen, else the zoom
# byte (0: automatic).
set_mode() {
  if [ "$2" = full ]; then
    set_byte "$1" "$OPTION_FULL_SCREEN" 1
  else
    set_byte "$1" "$OPTION_ZOOM" "$2"
  fi
}

# The screens in window mode $2; in the first mode also the still board with the sound off, what
# the same board costs with no stream at all.
measure_screens_in_mode() {
  local run="$1" mode="$2" dir
  dir=$(fresh_folder "run$run-still-$mode")
  set_mode "$dir" "$mode"
  start_still_board "$dir"
  measure_desktop "still"
  open_question
  measure_desktop "dialog"
  close_question
  if shake_a_ball; then measure_desktop "shaking"; else say "  shaking: no ball found on the board"; fi
  finish

  dir=$(fresh_folder "run$run-play-$mode")
  set_mode "$dir" "$mode"
  start_play "$dir"
  measure_desktop "play" pointer_round
  finish

  dir=$(fresh_folder "run$run-title-$mode")
  set_mode "$dir" "$mode"
  if start_title_with_fireworks "$dir"; then
    measure_desktop "title"
    finish
  else
    say "  title: no start showed the fireworks"
  fi

  if [ "$mode" = "${MODES%% *}" ]; then
    dir=$(fresh_folder "run$run-sound-off")
    set_mode "$dir" "$mode"
    set_byte "$dir" "$OPTION_SOUND" 0
    start_still_board "$dir"
    measure_desktop "sound off"
    finish
  fi
}

# Where full screen puts the picture on this screen, as x11_floor's scale takes it: a whole factor,
# or the size it is filtered to.
full_screen_scale() {
  local w=${SCREEN%x*} h=${SCREEN#*x} factor
  factor=$((w / 640 < h / 480 ? w / 640 : h / 480))
  if [ "$factor" -ge 1 ] && [ $((480 * factor * 100)) -ge $((85 * h)) ]; then
    echo "$factor"
  else
    echo "$((w < h * 640 / 480 ? w : h * 640 / 480))x$((h < w * 480 / 640 ? h : w * 480 / 640))"
  fi
}

# The servers alone, then beside a silent stream, then beside each floor program (which settles
# for a second before it measures itself, so the servers are measured from 1.5 s after its start).
measure_floors() {
  local before after floor mode tool own
  before=$(cpu_snapshot "$X_PID" sound)
  sleep "$SECONDS_PER_SCREEN"
  after=$(cpu_snapshot "$X_PID" sound)
  record floor "servers" "-$TAB$(shares_between "$before" "$after")"

  pacat --playback "${GAME_STREAM[@]}" /dev/zero &
  STREAM_PID=$!
  sleep 1.5
  before=$(cpu_snapshot "$STREAM_PID" "$X_PID" sound)
  sleep "$SECONDS_PER_SCREEN"
  after=$(cpu_snapshot "$STREAM_PID" "$X_PID" sound)
  record floor "pacat" "$(shares_between "$before" "$after")"
  kill "$STREAM_PID" 2>/dev/null || true
  wait "$STREAM_PID" 2>/dev/null || true
  STREAM_PID=""

  for floor in present_floor x11_floor; do
    tool=$(floor_tool "$floor") || continue
    modes="none square full"
    # A third of the picture, as the running title sends it, at 1x and scaled by the server to 2x,
    # and to the full screen's size where that is filtered.
    if [ "$floor" = x11_floor ]; then
      modes="$modes third third:2"
      case "$(full_screen_scale)" in *x*) modes="$modes third:$(full_screen_scale)" ;; esac
    fi
    for mode in $modes; do
      "$tool" "${mode%%:*}" $((SECONDS_PER_SCREEN + 2)) $([ "${mode#*:}" != "$mode" ] && echo "${mode#*:}") \
        >"$WORK/floor.out" 2>&1 &
      FLOOR_PID=$!
      sleep 1.5
      before=$(cpu_snapshot "$X_PID" sound)
      sleep "$SECONDS_PER_SCREEN"
      after=$(cpu_snapshot "$X_PID" sound)
      wait "$FLOOR_PID" 2>/dev/null || true
      FLOOR_PID=""
      # The program's own figure: "MODE[ at SCALEx]: SHARE % of one core over ...".
      own=$(awk '/% of one core/ { for (i = 2; i <= NF; ++i) if ($i == "%") print $(i - 1) }' "$WORK/floor.out" | tail -1)
      record floor "$floor $mode" "${own:-?}$TAB$(shares_between "$before" "$after")"
    done
  done
}

# ------------------------------------------------------------------------------------------------
# Cues

# The moment of each sound's onset at the sound server: the null sink's monitor read in blocks of
# 64 frames, an onset being the first loud block after at least 150 ms of silence.
ONSETS_PY='
import sys, time, struct
out = open(sys.argv[1], "w", buffering=1)
quiet = 10**9
while True:
    block = sys.stdin.buffer.read(64 * 4)
    if not block: break
    now = time.monotonic()
    samples = struct.unpack("<%dh" % (len(block) // 2), block[: len(block) // 2 * 2])
    if max(abs(v) for v in samples) > 64:
        if quiet >= 0.15 * 44100: out.write("%.6f\n" % now)
        quiet = 0
    else:
        quiet += len(samples) // 2
'

# Clicks on a ball, $2 of them $1 s apart, each a cue: for each, the time from its event (the game
# locking the audio device to add the voice, or opening the device for it: see
# tools/cue_latency/audio_calls.c) to its onset at the sound server. Prints "median min max" in ms.
cue_latency() {
  local gap="$1" count="$2" dir ball bx by i
  cc -shared -fPIC -O2 -o "$WORK/audio_calls.so" "$TAVO_ROOT_DIR/tools/cue_latency/audio_calls.c" -ldl ||
    fail "cannot build tools/cue_latency/audio_calls.c"
  : >"$WORK/cue-calls"
  : >"$WORK/cue-clicks"
  parec -d null.monitor --latency-msec=2 --format=s16le --rate=44100 --channels=2 --raw |
    python3 -c "$ONSETS_PY" "$WORK/cue-onsets" &
  STREAM_PID=$!
  sleep 1.5
  dir=$(fresh_folder "cues-$gap")
  GAME_PRELOAD="$WORK/audio_calls.so" CUE_CALLS_LOG="$WORK/cue-calls" start_still_board "$dir"
  move_to 300 470
  sleep 0.3
  ball=$(ball_squares | head -1)
  [ -n "$ball" ] || { finish; return 1; }
  read -r bx by <<<"$ball"
  sleep "$gap"
  for i in $(seq "$count"); do
    click_at "$(square_x "$bx")" "$(square_y "$by")"
    sleep "$gap"
  done
  sleep 0.5
  finish
  pkill -P "$STREAM_PID" 2>/dev/null || true
  kill "$STREAM_PID" 2>/dev/null || true
  wait "$STREAM_PID" 2>/dev/null || true
  STREAM_PID=""
  # A call with none in the 0.1 s before it is an event (the game opening the device at its start
  # is one that no sound follows before the next); its onset is the first one after it.
  awk -v gap=0.1 'FNR == NR { onset[++n] = $1; next }
    { if (last == "" || $2 - last > gap) events[++m] = $2; last = $2 }
    END {
      j = 1
      for (i = 1; i <= m; ++i) {
        while (j <= n && onset[j] < events[i]) ++j
        if (j <= n && (i == m || onset[j] < events[i + 1])) print 1000 * (onset[j] - events[i])
      }
    }' "$WORK/cue-onsets" "$WORK/cue-calls" | sort -n |
    awk '{ v[NR] = $1 } END { if (NR == 0) { print "- - - 0"; exit }
      printf "%.1f %.1f %.1f %d\n", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR], NR }'
}

# ------------------------------------------------------------------------------------------------
# The tables: the range over the runs of each figure, rows in the order first measured; "All three"
# is the range of the runs' sums.
print_tables() {
  awk -F'\t' -v zoom_default="$1" '
    function keep(key, column, value) {
      if (!((key, column) in low) || value < low[key, column]) low[key, column] = value
      if (!((key, column) in high) || value > high[key, column]) high[key, column] = value
    }
    function range(key, column) {
      if (!((key, column) in low)) return "–"
      if (low[key, column] == high[key, column]) return sprintf("%.2f %%", low[key, column])
      return sprintf("%.2f–%.2f %%", low[key, column], high[key, column])
    }
    BEGIN {
      name["still"] = "a board with the idle animations off, the pointer resting"
      name["dialog"] = "a question box over that frozen board"
      name["shaking"] = "one selected ball shaking, nothing else"
      name["play"] = "play, default idle animations, the pointer moved every second"
      name["title"] = "the title screen with fireworks"
      name["sound off"] = "the still board with the sound off (Ctrl+S): no stream"
      name["servers"] = "no client: the X server and the sound server alone"
      name["pacat"] = "a silent stream of the game'"'"'s format and buffer: `pacat --latency=4096 /dev/zero`"
    }
    {
      key = $1 "\t" $2
      if (!(key in seen)) { if ($1 == "floor") floors[++nfloors] = key; else screens[++nscreens] = key }
      seen[key] = 1
      own = $3 ~ /^[0-9.]+$/ ? $3 : ""
      if (own != "") keep(key, "own", own)
      keep(key, "x", $4)
      keep(key, "sound", $5)
      keep(key, "all", own + $4 + $5)
      if ($1 != "floor" && $1 != "sound off" && $6 != 1) silent[key] = 1
    }
    END {
      print "| Screen | Zoom | Game | X server | Sound server | All three |"
      print "|---|---|---|---|---|---|"
      for (i = 1; i <= nscreens; ++i) {
        split(screens[i], part, "\t")
        printf "| %s%s | %s | %s | %s | %s | %s |\n", part[1] in name ? name[part[1]] : part[1],
               screens[i] in silent ? " (the game had no sound stream in a run)" : "",
               part[2] == zoom_default ? part[2] " (default)" : part[2], range(screens[i], "own"),
               range(screens[i], "x"), range(screens[i], "sound"), range(screens[i], "all")
      }
      print ""
      print "| Floor (no game) | The program | X server | Sound server | All three |"
      print "|---|---|---|---|---|"
      for (i = 1; i <= nfloors; ++i) {
        split(floors[i], part, "\t")
        printf "| %s | %s | %s | %s | %s |\n", part[2] in name ? name[part[2]] : "`" part[2] "`",
               range(floors[i], "own"), range(floors[i], "x"), range(floors[i], "sound"), range(floors[i], "all")
      }
    }' "$RECORDS"
}

main_desktop() {
  local named="build/tavo"
  while [ $# -gt 0 ]; do
    case "$1" in
      --runs) RUNS="$2"; shift 2 ;;
      --seconds) SECONDS_PER_SCREEN="$2"; shift 2 ;;
      --cues) CUES="$2"; shift 2 ;;
      --sound-server) SOUND_SERVER="$2"; shift 2 ;;
      --screen) SCREEN="$2"; shift 2 ;;
      --modes) MODES="$2"; shift 2 ;;
      *) BIN="$1"; named="$1"; shift ;;
    esac
  done
  BIN="$(realpath "$BIN")"
  [ -x "$BIN" ] || fail "no game at $BIN"
  case "$SOUND_SERVER" in
    pulseaudio) server_tools="pulseaudio" ;;
    pipewire) server_tools="pipewire wireplumber pipewire-pulse dbus-daemon" ;;
    *) fail "--sound-server is pulseaudio or pipewire, not $SOUND_SERVER" ;;
  esac
  for tool in Xvfb xauth xdotool import convert pactl pacat $server_tools; do
    command -v "$tool" >/dev/null ||
      fail "needs $tool (xvfb, xauth, xdotool, imagemagick, pulseaudio-utils and pulseaudio, or pipewire, wireplumber, pipewire-pulse, dbus-daemon)"
  done
  WORK="$(mktemp -d)"
  RECORDS="$WORK/records.tsv"
  trap end_all EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP
  isolate_from_the_session
  start_x_server
  start_sound_server
  [[ "$SCREEN" =~ ^[0-9]+x[0-9]+$ ]] || fail "--screen takes WIDTHxHEIGHT, not $SCREEN"
  say "$(date -u +%Y-%m-%d), $(uname -m), $(nproc) cores, Xvfb $SCREEN on $DISPLAY, $(sound_server_version): $BIN"

  local run mode zoom_default="" gap median low high cues
  if [ "$CUES" -gt 0 ]; then
    for gap in 0.6 10; do
      say "$CUES cues $gap s apart"
      read -r median low high cues <<<"$(cue_latency "$gap" "$CUES")"
      echo "Cues $gap s apart: event to sound at the server median $median ms ($low–$high ms) over $cues cues."
    done
    echo
  fi
  for run in $(seq "$RUNS"); do
    say "run $run of $RUNS"
    for mode in $MODES; do
      measure_screens_in_mode "$run" "$mode"
      [ -n "$zoom_default" ] || [ "$mode" != 0 ] || zoom_default=$ZOOM
    done
    measure_floors
  done

  echo "The player's desktop, $(date -u +%Y-%m-%d), $(uname -m), $(nproc) cores: Xvfb ${SCREEN/x/ × }," \
    "$(sound_server_version) on a null sink; runs: $RUNS, $SECONDS_PER_SCREEN s a screen" \
    "(\`bash scripts/measure-player-desktop.sh --runs $RUNS --seconds $SECONDS_PER_SCREEN --screen $SCREEN" \
    "--modes \"$MODES\" --sound-server $SOUND_SERVER $named\`)."
  echo
  print_tables "$zoom_default"
  echo
  echo "A floor program ran $((SECONDS_PER_SCREEN + 2)) s, measuring itself after its first second;" \
    "the servers were measured over $SECONDS_PER_SCREEN s of it."
}

main_desktop "$@"

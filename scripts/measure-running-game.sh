#!/usr/bin/env bash
# Starts the game under the current X display (e.g. xvfb-run -a -s "-screen 0 1024x768x24"),
# starts a game with F2, moves the pointer over the board for 10 seconds and prints the CPU
# share of those seconds and the peak resident memory, both read from /proc.
set -euo pipefail
BIN="${1:-$(dirname "$0")/../build/tavo}"
BIN="$(realpath "$BIN")"
DIR="$(mktemp -d)"
cd "$DIR"
"$BIN" >/dev/null 2>&1 &
PID=$!
trap 'kill -9 $PID 2>/dev/null || true; rm -rf "$DIR"' EXIT
W=""
for _ in $(seq 100); do
  W=$(xdotool search --pid $PID --name '^Tavo dla Windows$' 2>/dev/null | head -1 || true)
  [ -n "$W" ] && break
  sleep 0.1
done
[ -n "$W" ] || { echo "no window" >&2; exit 1; }
xdotool windowfocus --sync "$W"
sleep 0.5
xdotool key --window "$W" F2
sleep 1.5
HZ=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' /proc/$PID/stat; }
T0=$(ticks); S0=$(date +%s.%N)
for k in 1 2 3 4 5; do
  xdotool mousemove --window "$W" $((158 + 44 * k + 22)) $((41 + 44 * 4 + 22)); sleep 1
  xdotool mousemove --window "$W" $((158 + 44 * k + 22)) $((41 + 44 * 6 + 22)); sleep 1
done
T1=$(ticks); S1=$(date +%s.%N)
awk -v t0="$T0" -v t1="$T1" -v s0="$S0" -v s1="$S1" -v hz="$HZ" \
  'BEGIN { printf "CPU share: %.2f %% of one core over %.1f s\n", 100 * (t1 - t0) / hz / (s1 - s0), s1 - s0 }'
grep -E 'VmHWM' /proc/$PID/status | awk '{ printf "Peak resident memory: %.1f MB\n", $2 / 1024 }'

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each on its seed corpus for SECONDS (default
# 30): the settings loader, the colour cache's BMP reader, the scenario parser and the kept game's
# reader. Prints the inputs tried; a crash stops the run with the input that caused it in
# build-fuzz/crashes/.
#   bash scripts/fuzz.sh [SECONDS]
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
SECONDS_EACH="${1:-30}"
TAVO_PACKAGES+=(clang libclang-rt-14-dev)
tavo_install_missing
BUILD="${TAVO_FUZZ_BUILD_DIR:-$TAVO_ROOT/build-fuzz}"
CC=clang CXX=clang++ cmake -S "$TAVO_ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVO_FUZZ=ON \
  -DTAVO_BUILD_TESTS=OFF -DTAVO_BUILD_BENCH=OFF ${TAVO_CMAKE_OPTIONS:-}
cmake --build "$BUILD" -j "$TAVO_JOBS" --target settings_fuzz colour_cache_fuzz scenario_fuzz kept_game_fuzz

SEEDS="$TAVO_ROOT/tests/fuzz/corpus"
WORK="$BUILD/corpus"
mkdir -p "$WORK" "$BUILD/crashes"
for target in settings colour_cache scenario kept_game; do mkdir -p "$WORK/$target"; cp -n "$SEEDS/$target"/* "$WORK/$target/"; done
cp -n "$TAVO_ROOT"/tests/scenarios/*.scn "$WORK/scenario/"
# A cache file of the ball sheet's full size (its header, then black pixels), too large to keep in git.
{ printf 'BM\x36\x56\x13\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x28\x00\x00\x00\x40\x29\x00\x00'
  printf '\x01\x00\x18\x00\x00\x00\x00\x00\x00\x56\x13\x00\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  head -c 1267200 /dev/zero; } > "$WORK/colour_cache/full_size_black.dat"

status=0
for target in settings colour_cache scenario kept_game; do
  max_len=4096
  [ "$target" = colour_cache ] && max_len=1300000
  log="$BUILD/$target.log"
  if ! "$BUILD/tests/fuzz/${target}_fuzz" -max_total_time="$SECONDS_EACH" -timeout=20 -rss_limit_mb=2048 \
       -max_len="$max_len" -artifact_prefix="$BUILD/crashes/$target-" -print_final_stats=1 \
       "$WORK/$target" >"$log" 2>&1; then
    echo "$target: FAILED, see $log"
    tail -40 "$log"
    status=1
    continue
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  echo "$target: $runs inputs in $SECONDS_EACH s, no crash"
done
exit $status

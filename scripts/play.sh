#!/usr/bin/env bash
# Installs what building and playing need, builds a release build in build/ and starts Tavo in
# the current folder (the build tree's program plays there). JOBS: how many build jobs at once.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
tavo_install_missing
tavo_build "$TAVO_ROOT/build" -DTAVO_BUILD_TESTS=OFF -DTAVO_BUILD_BENCH=OFF
exec "$TAVO_ROOT/build/tavo"

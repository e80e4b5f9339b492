#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts Tavo in the current folder.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
tavo_install_missing
tavo_build "$TAVO_ROOT/build" -DTAVO_BUILD_TESTS=OFF -DTAVO_BUILD_BENCH=OFF
exec "$TAVO_ROOT/build/tavo"

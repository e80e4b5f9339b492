#!/usr/bin/env bash
# Installs what is missing, builds a release build and runs every test (window tests under Xvfb).
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
# The validators of the desktop files and what the packaging needs.
TAVO_PACKAGES+=(desktop-file-utils appstream man-db dpkg-dev file)
tavo_install_missing
tavo_build "${TAVO_BUILD_DIR:-$TAVO_ROOT/build-tests}" ${TAVO_CMAKE_OPTIONS:-}
cd "${TAVO_BUILD_DIR:-$TAVO_ROOT/build-tests}"
xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure -j "$(nproc)"

#!/usr/bin/env bash
# Installs what is missing, builds a release build and runs every test. The tests that show a
# window (the window tests, the installed game) each start an X server of their own (Xvfb).
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
# The validators of the desktop files and what the packaging needs.
TAVO_PACKAGES+=(desktop-file-utils appstream man-db dpkg-dev file
                # the screen saver read back in the window tests
                libxss-dev
                # the other sound server of a player's desktop: PipeWire, its session manager (which
                # needs a D-Bus of its own) and its PulseAudio server
                pipewire pipewire-pulse wireplumber dbus-daemon)
tavo_install_missing
tavo_build "${TAVO_BUILD_DIR:-$TAVO_ROOT/build-tests}" ${TAVO_CMAKE_OPTIONS:-}
cd "${TAVO_BUILD_DIR:-$TAVO_ROOT/build-tests}"
ctest --output-on-failure -j "$(nproc)"

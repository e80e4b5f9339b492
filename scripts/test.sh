#!/usr/bin/env bash
# Installs what is missing, builds a release build in build-tests/ (or TAVO_BUILD_DIR) and runs
# every test. The tests that show a window (the window tests, the installed game) each start an
# X server of their own (Xvfb). JOBS: how many build jobs and tests at once.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
TAVO_PACKAGES+=(libgtest-dev libbenchmark-dev
                # the window tests: an X server, a window manager, the tools that drive and read it, and
                # the screen saver read back
                xvfb xauth xdotool imagemagick openbox x11-utils x11-xkb-utils libxss-dev
                # a Wayland session; the sound servers of a player's desktop: PulseAudio, and PipeWire with
                # its session manager (which needs a D-Bus of its own) and its PulseAudio server
                weston xwayland pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber dbus-daemon
                # the validators of the desktop files, and what the Debian package is built and checked with
                desktop-file-utils appstream man-db dpkg-dev file debhelper lintian
                # the locales the language tests start the game in, besides the ones only named
                locales)
tavo_install_missing
tavo_generate_locales en_US.UTF-8 pl_PL.UTF-8
tavo_build "${TAVO_BUILD_DIR:-$TAVO_ROOT/build-tests}" ${TAVO_CMAKE_OPTIONS:-}
cd "${TAVO_BUILD_DIR:-$TAVO_ROOT/build-tests}"
ctest --output-on-failure -j "$TAVO_JOBS"

#!/usr/bin/env bash
# Installs what the build and the tests need, and any further needs given
# as arguments (see install-missing.sh), only what is missing. Each command
# a script runs is named with the Debian package that ships it.
set -euo pipefail
cd "$(dirname "$0")/.."

needs=(
    g++:g++ cmake:cmake ninja:ninja-build pkg-config:pkgconf
    libgtest-dev libbenchmark-dev nlohmann-json3-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev qt6-translations-l10n
    fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho
    # The window under a real X server, and through the accessibility bus.
    Xvfb:xvfb xdpyinfo:x11-utils xprop:x11-utils xdotool:xdotool xclip:xclip
    /usr/bin/time:time /usr/bin/python3:python3
    dbus-run-session:dbus-daemon /usr/libexec/at-spi-bus-launcher:at-spi2-core python3-pyatspi
    # Sanitizers, fuzzing and memcheck.
    clang++:clang libclang-rt-14-dev llvm-symbolizer:llvm valgrind:valgrind
    # The companion's Graphviz output, the desktop files, the manual pages.
    dot:graphviz desktop-file-validate:desktop-file-utils appstreamcli:appstream man:man-db
    # The Debian package.
    dpkg-buildpackage:dpkg-dev dh:debhelper lintian:lintian
    "$@"
)
exec scripts/install-missing.sh "${needs[@]}"

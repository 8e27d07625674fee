#!/usr/bin/env bash
# Installs what the build and the tests need, and what the groups named as
# arguments need besides (web: the page's build; page-tools: the engines
# and tools that drive the page; windows: the cross build and wine), only
# what is missing; any other argument is a need of its own (see
# install-missing.sh). Each command a script runs is named with the Debian
# package that ships it.
#
# A script that installs everything its steps need at once exports
# EXPRTREE_DEPS_INSTALLED=1, and the steps' own calls then return at once.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${EXPRTREE_DEPS_INSTALLED:-}" == 1 ]]; then
    exit 0
fi

web=(emcc:emscripten emcmake:emscripten node:nodejs pyftsubset:fonttools python3-brotli terser:terser)
page_tools=(node:nodejs npm:npm chromium:chromium firefox-esr:firefox-esr
    WebKitWebDriver:webkit2gtk-driver
    /usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser:libwebkit2gtk-4.1-0)
windows=(x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64-posix wine:wine wineboot:wine wine64)
further=()
for argument in "$@"; do
    case "$argument" in
    web) further+=("${web[@]}") ;;
    page-tools) further+=("${page_tools[@]}") ;;
    windows) further+=("${windows[@]}") ;;
    *) further+=("$argument") ;;
    esac
done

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
    # The companion's Graphviz and SVG output, the desktop files, the manual
    # pages.
    dot:graphviz rsvg-convert:librsvg2-bin desktop-file-validate:desktop-file-utils appstreamcli:appstream man:man-db
    # The Debian package.
    dpkg-buildpackage:dpkg-dev dh:debhelper lintian:lintian
    "${further[@]}"
)
exec scripts/install-missing.sh "${needs[@]}"

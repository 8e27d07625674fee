#!/usr/bin/env bash
# Cross-builds the core, exprtree-cli and their tests for 64-bit Windows
# with MinGW-w64 into build-windows/ (leaving
# build-windows/cli/exprtree-cli.exe), runs those tests under wine, and
# compares the Windows companion with the Linux one on the same texts.
#
#     scripts/build-windows.sh          the companion and its tests
#     scripts/build-windows.sh window   also the window, packed as a ZIP
#
# The window needs Qt for MinGW, which Debian does not have: it is built
# once from Debian's own Qt source into ${EXPRTREE_QT_CACHE:-~/.cache/exprtree}
# and reused from there.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh windows
root=$PWD
out="$root/build-windows"
deps="$out/deps"
export WINEPREFIX="$out/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8
export EXPRTREE_WINDOWS_DEPS="$deps"

# GoogleTest and the JSON headers, for Windows.
if [[ ! -f "$deps/lib/cmake/GTest/GTestConfig.cmake" ]]; then
    cmake -S /usr/src/googletest -B "$out/googletest" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_GMOCK=OFF >/dev/null
    cmake --build "$out/googletest" >/dev/null
    cmake --install "$out/googletest" >/dev/null
fi
scripts/copy-json-headers.sh "$deps"

cmake -S . -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DEXPRTREE_WINDOW=OFF >/dev/null
cmake --build "$out"
# wine's first start makes its prefix; what it says is shown only when it
# fails.
wineboot --init >/dev/null 2>"$out/wineboot.log" || { cat "$out/wineboot.log" >&2; exit 1; }
ctest --test-dir "$out" --output-on-failure

# The Linux build of the same sources, for the comparison.
scripts/build.sh build >/dev/null
tests/windows-differential.sh build/cli/exprtree-cli "$out/cli/exprtree-cli.exe" \
    build/tests/generate-texts

if [[ "${1:-}" == window ]]; then
    scripts/build-windows-window.sh "$out"
fi

#!/usr/bin/env bash
# Builds the window for 64-bit Windows and packs
# exprtree-VERSION-windows-x86_64.zip: exprtree.exe, exprtree-cli.exe, the
# Qt and MinGW DLLs and plugins they need, Qt's Japanese translations, the
# BIZ UD fonts with their licence, the page (exprtree.html, built here with
# emscripten), README and LICENSE. Called by
# scripts/build-windows.sh window, which has built the companion into
# BUILD_DIR (build-windows/).
#
# Then unpacks the ZIP and runs the window's tests under wine from there, on
# Qt's offscreen platform, with nothing but the ZIP's DLLs, Qt's test
# library and the offscreen platform: a DLL missing from the ZIP fails them.
# The page, unpacked too, is opened from its file in Chromium and must
# convert its default text. Any failing test fails the script.
#
# Qt for MinGW is cross-built once from Debian's source package of Qt into
# ${EXPRTREE_QT_CACHE:-~/.cache/exprtree} (about 35 minutes on 2 cores) and
# reused from there; Debian's own moc, uic and rcc do the host's part. To
# fetch the source, APT needs a deb-src line; where the system has none,
# the script adds /etc/apt/sources.list.d/debian-src.sources, saying so.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(realpath "${1:-$root/build-windows}")
cache="${EXPRTREE_QT_CACHE:-$HOME/.cache/exprtree}"
qt="$cache/qt-6.4.2-mingw"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
export WINEPREFIX="$out/wine" WINEDEBUG=-all LANG=C.UTF-8

scripts/install-deps.sh zip:zip unzip:unzip fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho \
    qt6-translations-l10n
scripts/install-page-tools.sh
page=$(scripts/build-web.sh)

if [[ ! -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ]]; then
    mkdir -p "$cache/source"
    if ! ls "$cache"/source/qt6-base-*/CMakeLists.txt >/dev/null 2>&1; then
        if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
            echo "APT has no deb-src line; adding /etc/apt/sources.list.d/debian-src.sources" \
                "for Qt's source" >&2
            sudo=()
            ((EUID == 0)) || sudo=(sudo)
            if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
                sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
                    "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
            elif grep -qs '^deb ' /etc/apt/sources.list; then
                sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
                    "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
            else
                echo "APT has neither /etc/apt/sources.list.d/debian.sources nor a deb line" \
                    "in /etc/apt/sources.list to take a deb-src line from; add one for" \
                    "Debian 12 and run again" >&2
                exit 1
            fi
            "${sudo[@]}" apt-get update -q >/dev/null
        fi
        (cd "$cache/source" && apt-get source -q qt6-base >/dev/null)
    fi
    sources=("$cache"/source/qt6-base-*/)
    [[ -d "${sources[0]}" ]] || { echo "apt-get source left no qt6-base folder in $cache/source" >&2; exit 1; }
    source_dir="${sources[0]}"
    # Debian's source leaves out the wintab headers that tablet events need.
    EXPRTREE_WINDOWS_DEPS="" cmake -S "$source_dir" -B "$cache/qt-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_EXE_LINKER_FLAGS="" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$qt" \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_WITH_PCH=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_opengl=OFF \
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_libpng=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF >"$cache/qt-configure.log" 2>&1 || {
        tail -n 30 "$cache/qt-configure.log" >&2
        echo "Qt's configuration failed; its log is $cache/qt-configure.log" >&2
        exit 1
    }
    cmake --build "$cache/qt-build" >"$cache/qt-build.log" 2>&1 || {
        tail -n 30 "$cache/qt-build.log" >&2
        echo "Qt's build failed; its log is $cache/qt-build.log" >&2
        exit 1
    }
    cmake --install "$cache/qt-build" >/dev/null
fi

window="$out/window-build"
EXPRTREE_WINDOWS_DEPS="$out/deps;$qt" cmake -S . -B "$window" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_PREFIX_PATH="$qt" -DBUILD_TESTING=ON >/dev/null
EXPRTREE_WINDOWS_DEPS="$out/deps;$qt" cmake --build "$window"

version=$(sed -n 's/^project(exprtree VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="exprtree-$version-windows-x86_64"
stage="$out/$name"
rm -rf "$stage" "$out/$name.zip"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations" "$stage/fonts"
# Qt's project set-up gathers the programs built after it in the top folder.
cp "$window/exprtree.exe" "$window/cli/exprtree-cli.exe" "$stage/"
for dll in Qt6Core Qt6Gui Qt6Widgets; do
    cp "$qt/bin/$dll.dll" "$stage/"
done
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
# Without its style plugin the window would be drawn in Fusion, not as a
# Windows program.
styles=("$qt"/plugins/styles/*.dll)
[[ -f "${styles[0]}" ]] || { echo "Qt's build in $qt has no style plugin" >&2; exit 1; }
cp "${styles[@]}" "$stage/styles/"
for dll in libgcc_s_seh-1 libstdc++-6 libwinpthread-1; do
    cp "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll.dll")" "$stage/"
done
cp /usr/share/qt6/translations/qtbase_ja.qm "$stage/translations/"
cp /usr/share/fonts/truetype/bizud-gothic/BIZUD*-Regular.ttf /usr/share/fonts/truetype/bizud-mincho/BIZUD*-Regular.ttf "$stage/fonts/"
cp /usr/share/doc/fonts-morisawa-bizud-gothic/copyright "$stage/fonts/LICENSE-BIZ-UD.txt"
printf '[Paths]\nTranslations = translations\n' >"$stage/qt.conf"
cp README.md LICENSE "$stage/"
cp "$page" "$stage/exprtree.html"
descriptions=("$cache"/source/qt6-base_*.dsc)
[[ -f "${descriptions[0]}" ]] || { echo "Qt's source description is missing from $cache/source" >&2; exit 1; }
scripts/windows-notices.sh "$stage" "${descriptions[0]}"
(cd "$out" && zip -qr "$name.zip" "$name")

# The tests run from the unpacked ZIP beside its programs, so that they find
# its DLLs, plugins, translations and fonts and nothing else; Qt's test
# library and its offscreen platform are theirs alone.
unpacked="$out/unpacked"
rm -rf "$unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && unzip -q "$out/$name.zip")
tests="$unpacked/$name"
suites=(window-tests window-aids-tests window-picture-tests window-stepper-tests
        window-accessibility-tests)
for suite in "${suites[@]}"; do
    cp "$window/$suite.exe" "$tests/"
done
cp "$qt/bin/Qt6Test.dll" "$tests/"
cp "$qt/plugins/platforms/qoffscreen.dll" "$tests/platforms/"
unset WINEPATH
# Wine draws the box characters of BIZ UDGothic a pixel apart, which
# Windows does not: the one test of the joined strokes cannot pass there.
skipped=viewFontDrawsJoinedBoxes
failed=0
for suite in "${suites[@]}"; do
    mapfile -t functions < <(QT_QPA_PLATFORM=offscreen wine "$tests/$suite.exe" -functions |
        tr -d '\r' | sed -n 's/()$//p' | grep -vx "$skipped")
    ((${#functions[@]} > 0)) || { echo "$suite lists no tests under wine" >&2; exit 1; }
    # Qt Test's log under wine goes to wine's console, so it is written to a file.
    status=0
    QT_QPA_PLATFORM=offscreen wine "$tests/$suite.exe" "${functions[@]}" \
        -o "$tests/$suite.txt,txt" || status=$?
    grep -E '^(FAIL|Totals)' "$tests/$suite.txt" || true
    if ((status != 0)) || ! grep -q '^Totals: [0-9]* passed, 0 failed' "$tests/$suite.txt"; then
        echo "$suite failed under wine (status $status); its results are $tests/$suite.txt" >&2
        failed=1
    fi
done
node web/tests/open-offline.mjs "$tests/exprtree.html" tests/fixtures/default-listing.txt \
    tests/fixtures/default-tree.txt || failed=1
((failed == 0))
echo "$out/$name.zip"

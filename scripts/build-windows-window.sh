#!/usr/bin/env bash
# Builds the window for 64-bit Windows and packs
# exprtree-VERSION-windows-x86_64.zip: exprtree.exe, exprtree-cli.exe, the
# Qt and MinGW DLLs and plugins they need, Qt's Japanese translations, the
# BIZ UD fonts with their licence, README and LICENSE. Called by
# scripts/build-windows.sh window, which has built the companion into
# BUILD_DIR (build-windows/).
#
# Then runs the window's tests under wine, on Qt's offscreen platform.
#
# Qt for MinGW is cross-built once from Debian's source package of Qt into
# ${EXPRTREE_QT_CACHE:-~/.cache/exprtree} (about 35 minutes on 2 cores) and
# reused from there; Debian's own moc, uic and rcc do the host's part.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(realpath "${1:-$root/build-windows}")
cache="${EXPRTREE_QT_CACHE:-$HOME/.cache/exprtree}"
qt="$cache/qt-6.4.2-mingw"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
export WINEPREFIX="$out/wine" WINEDEBUG=-all LANG=C.UTF-8

scripts/install-deps.sh dpkg-dev zip fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho \
    qt6-translations-l10n

if [[ ! -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ]]; then
    mkdir -p "$cache/source"
    if ! ls "$cache"/source/qt6-base-*/CMakeLists.txt >/dev/null 2>&1; then
        if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/; then
            sudo=()
            ((EUID == 0)) || sudo=(sudo)
            sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
                "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
            "${sudo[@]}" apt-get update -q >/dev/null
        fi
        (cd "$cache/source" && apt-get source -q qt6-base >/dev/null)
    fi
    source_dir=$(ls -d "$cache"/source/qt6-base-*/ | head -n 1)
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
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF >"$cache/qt-configure.log" 2>&1
    cmake --build "$cache/qt-build" >"$cache/qt-build.log" 2>&1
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
cp "$qt"/plugins/styles/*.dll "$stage/styles/" 2>/dev/null || true
for dll in libgcc_s_seh-1 libstdc++-6 libwinpthread-1; do
    cp "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll.dll")" "$stage/"
done
cp /usr/share/qt6/translations/qtbase_ja.qm "$stage/translations/"
cp /usr/share/fonts/truetype/bizud-gothic/BIZUD*-Regular.ttf /usr/share/fonts/truetype/bizud-mincho/BIZUD*-Regular.ttf "$stage/fonts/"
cp /usr/share/doc/fonts-morisawa-bizud-gothic/copyright "$stage/fonts/LICENSE-BIZ-UD.txt"
printf '[Paths]\nTranslations = translations\n' >"$stage/qt.conf"
cp README.md LICENSE "$stage/"
(cd "$out" && zip -qr "$name.zip" "$name")

# The tests find the DLLs where they were built or installed.
runtime=""
for dll in libgcc_s_seh-1 libwinpthread-1; do
    runtime+=";$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll.dll")")"
done
export WINEPATH="$qt/bin$runtime"
cp -r "$stage/fonts" "$window/"
mkdir -p "$qt/translations"
cp /usr/share/qt6/translations/qtbase_ja.qm "$qt/translations/"
# A program under wine writes its console output to wine's console, so the
# results go to files.
for suite in window-tests window-aids-tests; do
    QT_QPA_PLATFORM=offscreen wine "$window/$suite.exe" -o "$window/$suite.txt,txt" || true
    grep -E '^(FAIL|Totals)' "$window/$suite.txt"
done
echo "$out/$name.zip"

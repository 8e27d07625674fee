#!/usr/bin/env bash
# Builds the page into build-web/ with emscripten: the core and the views
# compiled to WebAssembly and put, with the page's script, styles and fonts,
# into one file, build-web/exprtree.html, whose path is the last line
# printed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh emcc:emscripten emcmake:emscripten node:nodejs pyftsubset:fonttools \
    python3-brotli
out="$PWD/build-web"
# emcc's JavaScript optimizer needs the Node.js modules that Debian keeps
# there.
export NODE_PATH=/usr/share/nodejs
# The JSON headers, where emscripten's own system headers do not hide them.
deps="$out/deps"
mkdir -p "$deps/include" "$deps/share/cmake"
cp -r /usr/include/nlohmann "$deps/include/"
cp -r /usr/share/cmake/nlohmann_json "$deps/share/cmake/"
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -Dnlohmann_json_DIR="$deps/share/cmake/nlohmann_json" >/dev/null
cmake --build "$out"
echo "$out/exprtree.html"

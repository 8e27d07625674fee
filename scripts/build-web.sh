#!/usr/bin/env bash
# Builds the page into build-web/ with emscripten: the core and the views
# compiled to WebAssembly and put, with the page's script, styles and fonts,
# into one file, build-web/exprtree.html. The build's log goes to standard
# error; the page's path is all that standard output gets.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web >&2
out="$PWD/build-web"
# emcc's JavaScript optimizer needs the Node.js modules that Debian keeps
# there.
export NODE_PATH=/usr/share/nodejs
scripts/copy-json-headers.sh "$out/deps"
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -Dnlohmann_json_DIR="$out/deps/share/cmake/nlohmann_json" >&2
cmake --build "$out" >&2
echo "$out/exprtree.html"

#!/usr/bin/env bash
# Copies Debian's JSON headers and their CMake package into a folder of a
# cross build, where the cross compiler's own system headers do not hide
# them: DIR/include and DIR/share/cmake/nlohmann_json.
#
#     scripts/copy-json-headers.sh DIR
set -euo pipefail
mkdir -p "$1/include" "$1/share/cmake"
cp -r /usr/include/nlohmann "$1/include/"
cp -r /usr/share/cmake/nlohmann_json "$1/share/cmake/"

#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under the prefix /usr and
# compares the files laid down with the list expected, one path per line.
#
#     install-layout.sh BUILD_DIR EXPECTED_LIST
set -euo pipefail
build="$1"
expected="$2"

destdir=$(mktemp -d)
trap 'rm -rf "$destdir"' EXIT
DESTDIR="$destdir" cmake --install "$build" --prefix /usr >/dev/null
(cd "$destdir" && find . -type f -o -type l | sed 's|^\./|/|' | LC_ALL=C sort) >"$destdir.list"
trap 'rm -rf "$destdir" "$destdir.list"' EXIT
if ! diff -u "$expected" "$destdir.list"; then
    echo "the installed files differ from $expected"
    exit 1
fi
echo "installed exactly the $(wc -l <"$expected") files expected"

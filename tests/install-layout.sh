#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under the prefix /usr and
# compares the files laid down with the lists expected, one path per line,
# taken together: the page's files are expected where the build has it.
#
#     install-layout.sh BUILD_DIR EXPECTED_LIST...
set -euo pipefail
build="$1"
shift

destdir=$(mktemp -d)
trap 'rm -rf "$destdir" "$destdir.list" "$destdir.expected"' EXIT
LC_ALL=C sort "$@" >"$destdir.expected"
DESTDIR="$destdir" cmake --install "$build" --prefix /usr >/dev/null
(cd "$destdir" && find . -type f -o -type l | sed 's|^\./|/|' | LC_ALL=C sort) >"$destdir.list"
if ! diff -u "$destdir.expected" "$destdir.list"; then
    echo "the installed files differ from $*"
    exit 1
fi
echo "installed exactly the $(wc -l <"$destdir.expected") files expected"

#!/usr/bin/env bash
# Compares the files of a Debian package with the list expected, one path
# per line, and checks that its Depends name the fonts and Qt's parts the
# window needs at run time.
#
#     package-contents.sh DEB EXPECTED_LIST
set -euo pipefail
deb="$1"
expected="$2"

actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|' | LC_ALL=C sort >"$actual"
if ! diff -u "$expected" "$actual"; then
    echo "the package's files differ from $expected"
    exit 1
fi
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho qt6-qpa-plugins \
    qt6-translations-l10n libqt6widgets6; do
    if [[ ", $depends," != *", $needed"[\ ,]* ]]; then
        echo "Depends lacks $needed: $depends"
        exit 1
    fi
done
echo "the package holds exactly the $(wc -l <"$expected") files expected and depends on what the window needs"

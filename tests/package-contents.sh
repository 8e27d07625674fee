#!/usr/bin/env bash
# Compares the files of a Debian package with the list expected, one path
# per line, and checks that its Depends name the fonts and Qt's parts the
# window needs at run time, and its Recommends Qt's Japanese texts, without
# which the window runs with English menus.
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
recommends=$(dpkg-deb -f "$deb" Recommends)
expect_field() { # field name, its value, package
    if [[ ", $2," != *", $3"[\ ,]* ]]; then
        echo "$1 lacks $3: $2"
        exit 1
    fi
}
for needed in fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho qt6-qpa-plugins \
    libqt6widgets6; do
    expect_field Depends "$depends" "$needed"
done
expect_field Recommends "$recommends" qt6-translations-l10n
if [[ ", $depends," == *", qt6-translations-l10n"[\ ,]* ]]; then
    echo "Depends names qt6-translations-l10n, which the window can do without: $depends"
    exit 1
fi
echo "the package holds exactly the $(wc -l <"$expected") files expected, depends on what the window needs and recommends its translations"

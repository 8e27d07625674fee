#!/usr/bin/env bash
# Unpacks a Debian package and opens its page, where its desktop entry's
# command opens it, offline in a browser: the page must convert its default
# text there. Needs the page's test tools (web/node_modules).
#
#     package-page.sh DEB DESKTOP_ENTRY
set -euo pipefail
deb="$1"
entry="$2"
here="$(dirname "$0")"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
page=$(sed -n 's|^Exec=sensible-browser \(/.*\)$|\1|p' "$root/usr/share/applications/$entry")
if [[ -z "$page" || ! -f "$root$page" ]]; then
    echo "$entry opens no page that the package holds: ${page:-its Exec names none}"
    exit 1
fi
node "$here/../web/tests/open-offline.mjs" "$root$page" "$here/fixtures/default-listing.txt" \
    "$here/fixtures/default-tree.txt"

#!/usr/bin/env bash
# Validates the desktop entries (the window's, and the page's where the
# build has the page), the AppStream metainfo and both manual pages as
# generated into DATA_DIR, and checks that the metainfo and the pages carry
# the project's version.
#
#     desktop-files.sh DATA_DIR APP_ID VERSION
set -euo pipefail
data="$1"
app_id="$2"
version="$3"

desktop-file-validate "$data/$app_id.desktop"
if [[ -f "$data/$app_id.page.desktop" ]]; then
    desktop-file-validate "$data/$app_id.page.desktop"
fi
appstreamcli validate --no-net --pedantic "$data/$app_id.metainfo.xml"
grep -q "<release version=\"$version\"" "$data/$app_id.metainfo.xml"
for page in exprtree.1 exprtree-cli.1; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$data/$page" 2>&1 >/dev/null)
    if [[ -n "$warnings" ]]; then
        echo "$page: $warnings"
        exit 1
    fi
    grep -q "\"exprtree $version\"" "$data/$page"
done
echo "desktop entry, metainfo and manual pages are valid"

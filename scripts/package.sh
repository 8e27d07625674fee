#!/usr/bin/env bash
# Builds the Debian package from a copy of the work tree in build-deb/,
# checks it with lintian (no errors, no warnings) and prints its path as
# the last line.
set -euo pipefail
cd "$(dirname "$0")/.."

# The package builds the page too, with the web group's tools.
scripts/install-deps.sh web
version=$(sed -n 's/^project(exprtree VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
changelog_version=$(dpkg-parsechangelog -S Version)
if [[ "$version" != "$changelog_version" ]]; then
    echo "debian/changelog names $changelog_version, CMakeLists.txt $version" >&2
    exit 1
fi

out="$PWD/build-deb"
rm -rf "$out"
mkdir -p "$out/exprtree-$version"
tar --exclude='./build*' --exclude=./.git --exclude=./web/node_modules -cf - . | tar -C "$out/exprtree-$version" -xf -
(cd "$out/exprtree-$version" && dpkg-buildpackage -us -uc -b >"$out/build.log" 2>&1) || {
    tail -n 40 "$out/build.log" >&2
    exit 1
}
deb="$out/exprtree_${version}_$(dpkg --print-architecture).deb"
lintian --fail-on error,warning --info "$deb" "$out"/exprtree_*.changes >&2
echo "$deb"

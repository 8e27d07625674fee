#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite in
# a plain build, the page among it in Chromium, the Debian package, its
# contents and its page opened from where it is installed, a bounded fuzzing run, and the whole suite again with
# AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web page-tools
export EXPRTREE_DEPS_INSTALLED=1
scripts/install-page-tools.sh

page=$(scripts/build-web.sh)
scripts/build.sh build -DEXPRTREE_BENCH=ON -DEXPRTREE_WEB_PAGE="$page"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

deb=$(scripts/package.sh | tail -n 1)
tests/package-contents.sh "$deb" tests/fixtures/package-files.txt
tests/package-page.sh "$deb" io.github.exprtree.exprtree.page.desktop

scripts/fuzz.sh 60

scripts/build.sh build-asan -DEXPRTREE_SANITIZE=ON -DEXPRTREE_BENCH=OFF
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"

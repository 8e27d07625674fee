#!/usr/bin/env bash
# Regenerates docs/screenshot-web.png: the real page in headless Chromium,
# opened from a link to an expression, with the line of the "*" node chosen
# in the tree, so that its span is marked in the box.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-page-tools.sh
page=$(scripts/build-web.sh | tail -n 1)
node web/screenshot.mjs "$page" docs/screenshot-web.png
echo "wrote docs/screenshot-web.png"

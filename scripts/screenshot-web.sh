#!/usr/bin/env bash
# Regenerates the page's pictures in docs/: the real page in headless
# Chromium, in the light scheme with the line of the "*" node chosen in the
# tree (so that its span is marked in the box), in the dark scheme and in
# English with the stepper stopped at an invalid character, and 360 px wide.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-page-tools.sh
page=$(scripts/build-web.sh)
node web/screenshot.mjs "$page" docs
echo "wrote docs/screenshot-web-light.png, docs/screenshot-web-dark.png, docs/screenshot-web-narrow.png"

#!/usr/bin/env bash
# Installs what the page's tests, benchmark and screenshot drive it with:
# the three engines from Debian (Chromium, Firefox ESR, and WebKitGTK's
# MiniBrowser with its WebDriver), Node.js with npm, and the locked npm
# packages in web/node_modules. npm is Debian's own package only where no
# npm command is there already, since a Node.js that bundles npm conflicts
# with it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh page-tools
(cd web && npm ci --no-audit --no-fund --loglevel=error)

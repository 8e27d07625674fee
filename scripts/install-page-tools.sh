#!/usr/bin/env bash
# Installs what the page's tests, benchmark and screenshot drive it with:
# the three engines from Debian (Chromium, Firefox ESR, and WebKitGTK's
# MiniBrowser with its WebDriver), Node.js with npm, and the locked npm
# packages in web/node_modules. npm is Debian's own package only where no
# npm command is there already, since a Node.js that bundles npm conflicts
# with it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh node:nodejs npm:npm chromium:chromium firefox-esr:firefox-esr \
    WebKitWebDriver:webkit2gtk-driver \
    /usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser:libwebkit2gtk-4.1-0
(cd web && npm ci --no-audit --no-fund --loglevel=error)

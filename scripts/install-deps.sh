#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any named
# as arguments, only those missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    libgtest-dev libbenchmark-dev nlohmann-json3-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev qt6-translations-l10n
    fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho
    xvfb xauth xdotool xclip x11-utils time dbus at-spi2-core python3-pyatspi
    clang libclang-rt-14-dev llvm valgrind
    graphviz desktop-file-utils appstream man-db
    dpkg-dev debhelper lintian
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=()
if ((EUID != 0)); then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs what building and testing need, only when something is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev libgtest-dev googletest
    fonts-liberation fonts-dejavu-core
    xvfb xauth xdotool x11-utils imagemagick
    dbus at-spi2-core python3 python3-pyatspi python3-xlib
    desktop-file-utils appstream dpkg-dev file libx11-dev libxdamage-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs, with apt-get, what is missing for building and running the program, or for
# building and running its tests. Each list names what that step itself uses: a warm
# machine has much pulled in by something else, a fresh Debian 12 has none of it.
#   scripts/setup.sh run    build and start the program (./run.sh)
#   scripts/setup.sh test   build and run the Linux tests (./test.sh; the Windows stage
#                           installs its own)
set -euo pipefail

run_packages=(
    cmake ninja-build g++
    qt6-base-dev libgl-dev
    libfontconfig-dev # read while the toolkit starts
    libxcb1-dev       # the X11 events the window answers itself
    fonts-liberation # the layout is measured against Liberation Sans
    qt6-wayland      # Qt's platform plugin for Wayland desktops
)
test_packages=(
    "${run_packages[@]}"
    libgtest-dev googletest zlib1g-dev pkg-config
    fonts-dejavu-core
    xvfb xauth xdotool x11-utils x11-xkb-utils imagemagick
    dbus at-spi2-core python3 python3-pyatspi python3-xlib qt6-gtk-platformtheme
    desktop-file-utils appstream dpkg-dev file libx11-dev libxdamage-dev
    lintian binutils # the package's checks, and readelf for the binary's hardening
    weston           # a headless Wayland compositor for the Wayland test
    clang-format shellcheck # ./test.sh checks the sources' format and the scripts
    xclip wl-clipboard # the clipboard read as another program pastes it, on X11 and Wayland
    xfce4-clipman    # a clipboard manager (CLIPBOARD_MANAGER), which keeps a copy past exit
)

case "${1:-}" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${test_packages[@]}") ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "Missing packages: ${missing[*]}" >&2
        echo "Install them as root (apt-get install ${missing[*]}), or install sudo, then run again." >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

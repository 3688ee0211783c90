#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that Tessamo needs and that are missing; the names
# are the same on Debian 12, 13 and testing.
#   install-deps.sh run    what building and starting the program needs
#   install-deps.sh test   that, plus what the tests and benchmarks need
#   install-deps.sh windows   what the Windows build and its tests under Wine need
#   install-deps.sh release  what making a root of another Debian release for the tests needs
#   install-deps.sh --list PURPOSE   prints the packages, installs nothing
set -euo pipefail

list_only=false
if [[ ${1:-} == --list ]]; then
  list_only=true
  shift
fi
purpose=${1:-run}
packages=(build-essential cmake qt6-base-dev qt6-base-private-dev libgl-dev libxcb1-dev fonts-dejavu-core)
if [[ $purpose == windows ]]; then
  # The MinGW cross compiler, Ninja and Debian's Qt host tools (moc, rcc, uic) build
  # Qt and the program; dpkg-dev unpacks Qt's source package; NSIS makes the
  # installer; Wine on Xvfb runs the tests, with Wine's fonts for its own
  # window frames and xdotool and ImageMagick to drive the window and read it.
  # The random input test under Wine is a Linux program, built natively with the
  # libX11, libXtst and libxcb headers.
  packages=(cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-tools qt6-base-dev qt6-base-dev-tools
            libgl-dev dpkg-dev nsis wine wine64 fonts-wine fonts-dejavu-core xvfb xdotool x11-utils
            imagemagick unzip build-essential libxtst-dev)
elif [[ $purpose == release ]]; then
  # mmdebstrap makes the root; uidmap lets a user who is not root make one.
  packages=(mmdebstrap uidmap)
elif [[ $purpose == test ]]; then
  packages+=(xvfb openbox xdotool wmctrl x11-utils imagemagick libbenchmark-dev valgrind desktop-file-utils appstream dpkg-dev weston qt6-wayland lintian reuse git libxtst-dev orca at-spi2-core dbus-bin
            ccache)
fi

if $list_only; then
  echo "${packages[*]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another apt or dpkg at work (an unattended upgrade, say) holds the lock: wait for it.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
"${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" </dev/null

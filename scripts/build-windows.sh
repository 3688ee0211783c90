#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Tessamo for 64-bit Windows on Debian 12 or 13, in one go: installs what is
# missing, builds Qt for MinGW once into a cache outside the source tree (long the
# first time, see docs/windows.md; scripts/windows/build-qt.sh), fetches what the
# build takes from that Qt's Debian source (scripts/windows/qt-source.sh: its
# licence, and Qt 6.4.2's host tools where the machine's Qt is another),
# cross-builds the program and its tests with it in build-windows/, and makes
#   build-windows/Tessamo-<version>-win64.zip         the program's folder
#   build-windows/Tessamo-<version>-win64-debug.zip   the symbols of its programs
#   build-windows/Tessamo-<version>-win64-setup.exe   its installer
# scripts/test-windows.sh then runs the tests under Wine.
# TESSAMO_WINDOWS_CACHE names the cache (default ~/.cache/tessamo-windows).
# TESSAMO_WINDOWS_QT=<prefix> takes a Qt installed elsewhere instead (it may be
# read-only: nothing is written into it); it must be Qt 6.4.2 for 64-bit MinGW,
# installed whole (a `.complete` file in it, as build-qt.sh leaves).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSAMO_WINDOWS_BUILD:-$root/build-windows}

# Says what is wrong with the Qt at $1, if anything, and fails.
check_windows_qt() {
  local qt=$1 version
  [[ -d $qt ]] || { echo "no such folder"; return 1; }
  [[ -f $qt/.complete ]] || { echo "no .complete in it: not an installed Qt, or its installation did not finish"; return 1; }
  [[ -f $qt/lib/cmake/Qt6/qt.toolchain.cmake ]] || { echo "no lib/cmake/Qt6/qt.toolchain.cmake in it: not an installed Qt 6"; return 1; }
  version=$(sed -n 's/^QT_VERSION = //p' "$qt/mkspecs/qconfig.pri" 2>/dev/null)
  [[ $version == 6.4.2 ]] || { echo "it is Qt ${version:-of unknown version}, not 6.4.2 (Debian 12's Qt)"; return 1; }
  grep -qs 'QT_DEFAULT_MKSPEC win32-g++' "$qt/lib/cmake/Qt6/QtBuild.cmake" &&
    [[ -f $qt/lib/libQt6Core.a && $(head -c2 "$qt/bin/Qt6Core.dll" 2>/dev/null) == MZ ]] ||
    { echo "it is not built for Windows with MinGW (win32-g++, bin/Qt6Core.dll, lib/libQt6Core.a)"; return 1; }
}

"$root/scripts/install-deps.sh" windows
if [[ -n ${TESSAMO_WINDOWS_QT:-} ]]; then
  qt=$(realpath -m "$TESSAMO_WINDOWS_QT")
  if ! why=$(check_windows_qt "$qt"); then
    echo "TESSAMO_WINDOWS_QT=$TESSAMO_WINDOWS_QT cannot be used: $why." >&2
    echo "Unset it to build Qt for MinGW once into the cache (scripts/windows/build-qt.sh)." >&2
    exit 1
  fi
  echo "Using the Qt for MinGW in $qt"
else
  "$root/scripts/windows/build-qt.sh"        # once; later runs return at once
  qt=$("$root/scripts/windows/build-qt.sh")  # the installed Qt's folder
fi

# The windows preset (CMakePresets.json) takes Qt's toolchain file from
# TESSAMO_WINDOWS_QT and names the compiler through ours; the tests run under Wine
# through scripts/windows/wine-run.sh, which CMake hands the folders of Qt's
# libraries and of the compiler's runtime.
export TESSAMO_WINDOWS_QT=$qt
mapfile -t from_source < <("$root/scripts/windows/qt-source.sh" "$qt")
[[ ${#from_source[@]} -eq 2 ]] || exit 1
qt_debian=${from_source[0]}
qt_host=${from_source[1]}
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
# Host tools unpacked from Debian 12's packages find their Qt core library there.
host_env=()
[[ $qt_host != /usr ]] && host_env=(env LD_LIBRARY_PATH="$qt_host/lib/$multiarch")
source "$root/scripts/compiler-cache.sh"
(cd "$root" && cmake --preset windows -B "$build" -DTESSAMO_QT_DEBIAN_SOURCE="$qt_debian" \
   -DQT_HOST_PATH="$qt_host" -DQT_HOST_PATH_CMAKE_DIR="$qt_host/lib/$multiarch/cmake")
"${host_env[@]}" cmake --build "$build" -j"$(nproc)"
"${host_env[@]}" cmake --build "$build" --target windows_packages
ls -l "$build"/Tessamo-*-win64.zip "$build"/Tessamo-*-win64-debug.zip "$build"/Tessamo-*-win64-setup.exe

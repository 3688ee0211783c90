#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Tessamo for 64-bit Windows on Debian 12, in one go: installs what is
# missing, builds Qt for MinGW once into a cache outside the source tree (long the
# first time, see docs/windows.md; scripts/windows/build-qt.sh), cross-builds the program
# and its tests with it in build-windows/, and makes
#   build-windows/Tessamo-<version>-win64.zip         the program's folder
#   build-windows/Tessamo-<version>-win64-setup.exe   its installer
# scripts/test-windows.sh then runs the tests under Wine.
# TESSAMO_WINDOWS_CACHE names the cache (default ~/.cache/tessamo-windows).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSAMO_WINDOWS_BUILD:-$root/build-windows}

"$root/scripts/install-deps.sh" windows
"$root/scripts/windows/build-qt.sh"        # once; later runs return at once
qt=$("$root/scripts/windows/build-qt.sh")  # the installed Qt's folder

# Qt's toolchain file names the compiler through ours; the tests run under Wine
# through scripts/windows/wine-run.sh, which finds Qt's libraries and the
# compiler's runtime.
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/scripts/windows/mingw-toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DTESSAMO_BUILD_BENCH=OFF \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$root/scripts/windows/wine-run.sh;$qt/bin;$gcc_runtime;$pthread_runtime"
cmake --build "$build" -j"$(nproc)"
cmake --build "$build" --target windows_packages
ls -l "$build"/Tessamo-*-win64.zip "$build"/Tessamo-*-win64-setup.exe

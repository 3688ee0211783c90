#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Qt's base module for 64-bit Windows with MinGW-w64, from Debian's own
# qt6-base source package (the same Qt version as the Linux build), once: the
# result is kept in a cache outside the source tree and later runs reuse it.
#   build-qt.sh           prints the installed Qt's folder when done
# TESSAMO_WINDOWS_CACHE names the cache (default ~/.cache/tessamo-windows).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$(dirname "$0")/cache.sh"
cache=$windows_cache
prefix="$cache/qt6-mingw"
if [[ -f $prefix/.complete ]]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$cache"

# The source package needs a deb-src line. The machine's own sources stay as they
# are: a private apt configuration in the cache names the same archives for sources.
apt_dir="$cache/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
: >"$apt_dir/sources.list"
if [[ -f /etc/apt/sources.list ]]; then
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$apt_dir/sources.list"
fi
for f in /etc/apt/sources.list.d/*.sources; do
  [[ -e $f ]] || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list.d/*.list; do
  [[ -e $f ]] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
apt_private=(-o Dir::Etc::sourcelist="$apt_dir/sources.list"
             -o Dir::Etc::sourceparts="$apt_dir/sources.list.d"
             -o Dir::State::Lists="$apt_dir/lists")

src_parent="$cache/src"
if ! compgen -G "$src_parent/qt6-base-*/CMakeLists.txt" >/dev/null; then
  echo "Fetching Debian's qt6-base source package"
  apt-get "${apt_private[@]}" update -qq
  rm -rf "$src_parent"
  mkdir -p "$src_parent"
  (cd "$src_parent" && apt-get "${apt_private[@]}" source -qq qt6-base)
fi
src=$(dirname "$(compgen -G "$src_parent/qt6-base-*/CMakeLists.txt" | head -n1)")

# Qt's host tools (moc, rcc, uic) come from Debian's Linux Qt of the same version,
# whose CMake packages lie where that Qt says its libraries are.
host_libs=$(/usr/lib/qt6/bin/qmake6 -query QT_INSTALL_LIBS)
build="$cache/qt6-mingw-build"
cmake -S "$src" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw-toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR="$host_libs/cmake" \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_tabletevent=OFF
cmake --build "$build" -j"$(nproc)"
cmake --install "$build"
# Which source it was built from, for the Windows packages' licences and sources
# (packaging/windows/CMakeLists.txt): "qt6-base 6.4.2+dfsg-10".
echo "$(dpkg-parsechangelog -l "$src/debian/changelog" -S Source) $(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)" \
  >"$prefix/debian-source.txt"
touch "$prefix/.complete"
echo "$prefix"

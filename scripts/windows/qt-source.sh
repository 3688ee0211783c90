#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the Windows build takes from the Debian source that the Qt for MinGW was
# built from, fetched once from Debian's archive into the cache:
#   - that source's own Debian part, debian/copyright (the licence of every file of
#     Qt, which the Windows packages carry) and debian/changelog (its name and
#     version), checked against the Qt's record of its source on every run;
#   - where this machine's Qt host tools (moc, rcc, uic) are of another Qt version
#     (Debian 13 has Qt 6.8), the host tools of Debian's own packages of that
#     source, unpacked: moc's output must match the Qt it is compiled against.
#   qt-source.sh <Qt for MinGW>
# Prints two lines: the folder with copyright and changelog, and the host Qt's
# prefix (/usr where this machine's tools are of the Qt's version).
#
# The Qt's record of its source: debian-source.txt ("qt6-base 6.4.2+dfsg-10"),
# which scripts/windows/build-qt.sh writes; a Qt built before it wrote one names
# its unpacked source folder in its module files (mkspecs/modules/qt_ext_*.pri:
# ".../qt6-base-6.4.2+dfsg/src/3rdparty/..."), which gives the name and the upstream
# version, and the Debian revision is the one Debian's archive holds for them.
# Qt 6.4.2 is the Qt of Debian 12 (bookworm), from whose archive it comes; the
# machine's own apt sources stay as they are (a private apt configuration).
set -euo pipefail
qt=$1
source "$(dirname "$0")/cache.sh"
suite=bookworm
me=qt-source.sh

# The record: the source's name and version, or its name and upstream version.
if [[ -f $qt/debian-source.txt ]]; then
  read -r name version <"$qt/debian-source.txt"
  upstream=${version%-*}
else
  folder=$(grep -ohE '/[a-z0-9][a-z0-9.+-]*-[0-9][A-Za-z0-9.+~]*/src/3rdparty/' "$qt"/mkspecs/modules/qt_ext_*.pri 2>/dev/null |
             head -n1 | cut -d/ -f2)
  [[ $folder =~ ^([a-z0-9][a-z0-9.+-]*)-([0-9][A-Za-z0-9.+~]*)$ ]] ||
    { echo "$me: $qt records no Debian source (debian-source.txt, or its source folder in its module files)" >&2; exit 1; }
  name=${BASH_REMATCH[1]}
  upstream=${BASH_REMATCH[2]}
  version=
fi

# Debian's archive, as this machine's apt reaches it, for the suite of that Qt.
site_of() { # pattern of the release
  apt-get indextargets --format '$(SITE) $(RELEASE)' 'Created-By: Packages' 2>/dev/null |
    awk -v r="$1" '$2 ~ r { print $1; exit }'
}
mirror=$(site_of '^[a-z]+(-updates)?$')
mirror=${mirror:-http://deb.debian.org/debian}
security=$(site_of '-security$')
security=${security:-${mirror%/debian}/debian-security}
apt_dir=$windows_cache/apt-$suite
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
cat >"$apt_dir/sources.list" <<EOF
deb $mirror $suite main
deb-src $mirror $suite main
deb $mirror $suite-updates main
deb-src $mirror $suite-updates main
deb $security $suite-security main
deb-src $security $suite-security main
EOF
apt_private=(-o Dir::Etc::sourcelist="$apt_dir/sources.list" -o Dir::Etc::sourceparts="$apt_dir/sources.list.d"
             -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::Archives="$apt_dir/archives"
             -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o APT::Get::List-Cleanup=false)
updated=
update() {
  [[ -n $updated ]] && return
  apt-get "${apt_private[@]}" update -qq >&2
  updated=1
}

# The version with its Debian revision, where the record gives the upstream one only.
if [[ -z $version ]]; then
  known=$(compgen -G "$windows_cache/qt-source/${name}_$upstream-*/changelog" | head -n1 || true)
  if [[ -n $known ]]; then
    version=$(dpkg-parsechangelog -l "$known" -S Version)
  else
    update
    mapfile -t versions < <(apt-cache "${apt_private[@]}" showsrc --only-source "$name" |
                              awk -v u="$upstream" '$1 == "Version:" && index($2, u "-") == 1 { print $2 }' | sort -u)
    [[ ${#versions[@]} -eq 1 ]] ||
      { echo "$me: Debian $suite has ${#versions[@]} versions of $name $upstream (${versions[*]}), not one" >&2; exit 1; }
    version=${versions[0]}
  fi
fi

# The source's Debian part: from the archive's .debian.tar.*, whose checksum the
# signed index gives.
part=$windows_cache/qt-source/${name}_$version
if [[ ! -s $part/copyright || ! -s $part/changelog ]]; then
  update
  uri=$(apt-get "${apt_private[@]}" source --print-uris -qq "$name=$version" | grep "\.debian\.tar\." | head -n1)
  [[ -n $uri ]] || { echo "$me: Debian $suite has no source $name $version" >&2; exit 1; }
  read -r url file _ hash <<<"$uri"
  rm -rf "$part.new"
  mkdir -p "$part.new"
  /usr/lib/apt/apt-helper -q download-file "${url//\'/}" "$part.new/$file" "$hash" >&2
  tar -xf "$part.new/$file" -C "$part.new" debian/copyright debian/changelog
  mv "$part.new/debian/copyright" "$part.new/debian/changelog" "$part.new/"
  rm -rf "$part.new/debian" "$part.new/$file" "$part"
  mv "$part.new" "$part"
fi
# On every run: the copyright is that of the source the Qt records.
got="$(dpkg-parsechangelog -l "$part/changelog" -S Source) $(dpkg-parsechangelog -l "$part/changelog" -S Version)"
if [[ $got != "$name $version" || ${version%-*} != "$upstream" ]]; then
  echo "$me: $part holds the Debian part of $got, not of $name $version, which $qt was built from" >&2
  exit 1
fi
echo "$part"

# The host tools: this machine's, if they are of the Qt's version; else those of
# Debian's packages of the source, unpacked once with the Qt core library they use.
qt_version=$(sed -n 's/^QT_VERSION = //p' "$qt/mkspecs/qconfig.pri")
if [[ $(/usr/lib/qt6/bin/qmake6 -query QT_VERSION 2>/dev/null) == "$qt_version" ]]; then
  echo /usr
  exit 0
fi
host=$windows_cache/qt-host-$version
if [[ ! -f $host/.complete ]]; then
  update
  rm -rf "$host" "$apt_dir/archives"/*.deb
  # Debian 12's names: moc, rcc and uic, qmake (which their CMake packages name
  # too), those CMake packages, the Qt core library that rcc and uic are linked
  # with, and the ICU it is linked with, which Debian 13 has in another version.
  (cd "$apt_dir/archives" && apt-get "${apt_private[@]}" download -qq \
    "qt6-base-dev-tools=$version" "qmake6=$version" "qt6-base-dev=$version" "libqt6core6=$version" libicu72) >&2
  for deb in "$apt_dir/archives"/*.deb; do
    dpkg-deb -x "$deb" "$host"
  done
  rm -f "$apt_dir/archives"/*.deb
  touch "$host/.complete"
fi
echo "$host/usr"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the Debian package made by build_deb.sh without installing it: its
# control fields, the exact list of files it would put on the system, that apt
# can satisfy its dependencies (a simulation, which changes nothing and takes no
# lock), and, unpacked into a temporary folder, that the desktop entry and the
# AppStream metadata pass Debian's validators and that the desktop entry starts the
# program it carries: the program shows its window on a virtual X server, with
# the class the entry names, and ends with exit code 0 when closed as a person
# closes it. Nothing here needs root or touches the system's packages.
# Usage: test_package.sh DEB_DIR APP_ID VERSION QT_API
# QT_API is private where the program was built with Qt's private API, else public.
set -euo pipefail
deb_dir=$1 app_id=$2 version=$3 qt_api=$4
e2e_lib=$(cd "$(dirname "$0")/../tests/e2e" && pwd)/lib.sh
package=tessamo

die() {
  echo "FAIL: $*" >&2
  exit 1
}

debs=("$deb_dir"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || die "expected one .deb in $deb_dir, found: ${debs[*]}"
deb=$(cd "$(dirname "${debs[0]}")" && pwd)/$(basename "${debs[0]}")
echo "package: $(basename "$deb")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- Control fields ---------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == "$package" ]] || die "package name is $(field Package)"
[[ $(field Version) == "$version" ]] || die "version is $(field Version), the project's is $version"
[[ -n $(field Maintainer) ]] || die "no Maintainer"
# The synopsis is the first line of the description; the rest must not repeat it.
description=$(field Description)
synopsis=$(head -n 1 <<<"$description")
[[ -n $synopsis ]] || die "no synopsis"
! tail -n +2 <<<"$description" | grep -qiF "$synopsis" || die "the description repeats the synopsis '$synopsis'"
# The dependencies come from the libraries the program links, under this release's
# names for the packages that hold them (Debian 13 renamed some, libqt6core6t64).
depends=$(field Depends)
echo "Depends: $depends"
depends_names=" $(sed -e 's/([^)]*)//g' -e 's/[|,]/ /g' <<<"$depends" | tr -s ' ') "
# The package that holds a library of this machine's architecture; dpkg knows the
# file under /usr/lib or /lib, whichever the package ships.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
package_of() { # soname
  { dpkg-query -S "/usr/lib/$multiarch/$1" || dpkg-query -S "/lib/$multiarch/$1"; } 2>/dev/null \
    | head -n 1 | cut -d: -f1
}
for lib in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libc.so.6 libstdc++.so.6; do
  owner=$(package_of "$lib")
  [[ -n $owner ]] || die "no package holds $lib"
  [[ $depends_names == *" $owner "* ]] || die "Depends does not list $owner (the package of $lib)"
done

# Built with Qt's private API, the program runs with the Qt it was built with alone:
# the package depends on that Qt's ABI as Debian provides it (qt6-base-private-abi
# from Debian 13 on, qt6-base-abi on 12), at the version of the Qt installed here.
qt_version=$(dpkg-query -W -f='${Version}' "$(package_of libQt6Core.so.6)" | sed -e 's/^[0-9]*://' -e 's/[+~-].*//')
qt_pin=$(grep -oE "qt6-base(-private)?-abi \(= [^)]*\)" <<<"$depends" || true)
if [[ $qt_api == private ]]; then
  [[ $qt_pin =~ ^qt6-base(-private)?-abi\ \(=\ $qt_version\)$ ]] \
    || die "built with Qt's private API, yet Depends does not pin Qt $qt_version ('$qt_pin')"
else
  [[ -z $qt_pin ]] || die "built with Qt's public API alone, yet Depends pins Qt: $qt_pin"
fi

# --- The files it installs, exactly -------------------------------------------------
expected="./usr/bin/tessamo
./usr/share/applications/$app_id.desktop
./usr/share/doc/tessamo/changelog.gz
./usr/share/doc/tessamo/copyright
./usr/share/icons/hicolor/128x128/apps/$app_id.png
./usr/share/icons/hicolor/256x256/apps/$app_id.png
./usr/share/icons/hicolor/32x32/apps/$app_id.png
./usr/share/icons/hicolor/64x64/apps/$app_id.png
./usr/share/man/man1/tessamo.1.gz
./usr/share/metainfo/$app_id.metainfo.xml"
# dpkg-deb -c lists like tar -tv: the path is the sixth column; folders end in /.
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort)
[[ $files == "$expected" ]] || die "the package's files differ from those expected:
$(diff <(echo "$expected") <(echo "$files"))"

# --- Its dependencies, as apt would install them --------------------------------------
# A simulation: apt-get only prints what it would do. Without a lock it does not
# wait for, or hold up, a package manager running at the same time.
apt-get install --simulate -o Debug::NoLocking=true "$deb" >"$work/apt.log" 2>&1 || {
  cat "$work/apt.log" >&2
  die "apt-get cannot install the package's dependencies"
}
grep -E "^Inst $package |$package is already the newest version" "$work/apt.log" \
  || die "apt-get's simulation does not install $package: $(cat "$work/apt.log")"

# --- Unpacked: the desktop entry starts the program it carries ------------------------
root=$work/root
dpkg-deb -x "$deb" "$root"
# The changelog's latest entry is this version.
gunzip -c "$root/usr/share/doc/tessamo/changelog.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version) || die "dpkg-parsechangelog cannot read the changelog"
[[ $changelog_version == "$version" ]] || die "the changelog's latest entry is $changelog_version, the package $version"
desktop=$root/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || die "desktop-file-validate rejects the entry"
# The metadata software centres show, checked offline.
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
"$(dirname "$0")/validate_metainfo.sh" "$metainfo" || die "appstreamcli rejects $app_id.metainfo.xml"
grep -q "<release version=\"$version\"" "$metainfo" || die "the metadata has no release entry for $version"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f $root/usr/share/icons/hicolor/32x32/apps/$icon.png ]] || die "the desktop entry's icon '$icon' is not in the hicolor theme"
# A menu starts the program through the entry's Exec line, looked up on PATH; here
# the unpacked usr/bin stands for /usr/bin.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
program=$(PATH=$root/usr/bin command -v "${exec_line%% *}") || die "Exec=$exec_line names no program in the package"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")

export WM_CLASS_EXPECTED=$wm_class
"$(dirname "$e2e_lib")/xvfb-run.sh" "-screen 0 1280x1024x24 -nolisten tcp" bash -c '
  set -euo pipefail
  work=$1 e2e_lib=$2 program=$3
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY TESSAMO_SHOW
  export XDG_RUNTIME_DIR=$(mktemp -d)
  wm=
  trap "kill \$wm 2>/dev/null || true; rm -rf \"\$XDG_RUNTIME_DIR\"" EXIT
  wm=$("$(dirname "$e2e_lib")/start-openbox.sh" --sm-disable)

  cd "$XDG_RUNTIME_DIR"
  "$program" >"$work/tessamo.log" 2>&1 &
  app=$!
  # xdotool matches names without regard to case, and the hidden group leader of
  # the toolkit ("tessamo") would match too: find_window wants the exact caption.
  source "$e2e_lib"
  find_window --onlyvisible || {
    kill -9 $app 2>/dev/null || true
    cat "$work/tessamo.log" >&2
    echo "FAIL: the unpacked program showed no window named Tessamo" >&2
    exit 1
  }
  win=$WIN
  echo "window: $win"
  # The window manager matches the window to the desktop entry by its class.
  if [[ -n $WM_CLASS_EXPECTED ]]; then
    xprop -id "$win" WM_CLASS | grep -q "\"$WM_CLASS_EXPECTED\"" || {
      kill -9 $app 2>/dev/null || true
      echo "FAIL: $(xprop -id "$win" WM_CLASS), the desktop entry says StartupWMClass=$WM_CLASS_EXPECTED" >&2
      exit 1
    }
  fi

  # Alt+F4 belongs to the window manager (openbox closes the active window on it), so
  # the window is made active first and the keys are typed as a person types them.
  # It ends within a second; the wait is long for a machine busy with other builds.
  sleep 0.5
  xdotool windowactivate --sync "$win"
  xdotool key alt+F4
  for _ in $(seq 300); do
    kill -0 $app 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 $app 2>/dev/null; then
    kill -9 $app
    echo "FAIL: the program did not end after Alt+F4" >&2
    exit 1
  fi
  code=0
  wait $app || code=$?
  if [[ $code -ne 0 ]]; then
    cat "$work/tessamo.log" >&2
    echo "FAIL: the program ended with exit code $code" >&2
    exit 1
  fi
  echo "closed with Alt+F4, exit code 0"
' bash "$work" "$e2e_lib" "$program" || die "running the unpacked program failed"

echo "PASS: package fields, files and dependencies checked; the unpacked program started and closed"

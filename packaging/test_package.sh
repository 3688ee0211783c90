#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the Debian package, installs it on this machine, finds the desktop entry
# and the icons where the desktop looks for them, starts the installed program on
# a virtual X server, closes it as a person would, and removes the package again.
# The package is removed whatever happens. Needs root; exits with 77 (skipped)
# without it, or when Tessamo is already installed here by other means.
# Usage: test_package.sh BUILD_DIR APP_ID [CPACK]
set -euo pipefail
build=$1 app_id=$2 cpack=${3:-cpack}
e2e_lib=$(cd "$(dirname "$0")/../tests/e2e" && pwd)/lib.sh
package=tessamo

skip() {
  echo "SKIP: $*"
  exit 77
}
die() {
  echo "FAIL: $*" >&2
  exit 1
}

[[ $(id -u) -eq 0 ]] || skip "installing a package needs root"
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
  skip "the $package package is already installed on this machine; not touching it"
fi
[[ ! -e /usr/bin/tessamo ]] || skip "/usr/bin/tessamo exists already; not overwriting it"

missing=()
for tool in "$cpack" dpkg-shlibdeps xvfb-run xauth openbox xdotool xprop; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[[ ${#missing[@]} -eq 0 ]] || die "missing tools: ${missing[*]} (packages dpkg-dev, xvfb, xauth, openbox, xdotool, x11-utils)"

out=$build/packaging/deb-test
work=$(mktemp -d)
installed=no
cleanup() {
  local status=$?
  if [[ $installed == yes ]]; then
    dpkg --purge "$package" >/dev/null 2>&1 || echo "WARNING: could not remove the $package package" >&2
  fi
  rm -rf "$work"
  [[ $status -eq 0 ]] && rm -rf "$out"
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --- Make the package, in a folder of its own -------------------------------------
rm -rf "$out"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  die "cpack failed"
}
debs=("$out"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || die "expected one .deb in $out, found: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

[[ $(dpkg-deb -f "$deb" Package) == "$package" ]] || die "package name is $(dpkg-deb -f "$deb" Package)"
# The dependencies come from the libraries the program links.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depends_names=" $(sed -e 's/([^)]*)//g' -e 's/[|,]/ /g' <<<"$depends" | tr -s ' ') "
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  [[ $depends_names == *" $lib "* ]] || die "Depends does not list $lib"
done

# --- Install it -------------------------------------------------------------------
installed=yes
dpkg -i "$deb" >"$work/dpkg-i.log" 2>&1 || {
  cat "$work/dpkg-i.log" >&2
  die "dpkg -i failed"
}

# The desktop looks for entries in $XDG_DATA_DIRS/applications and for icons in
# $XDG_DATA_DIRS/icons/<theme>, /usr/share being one of those folders.
desktop=/usr/share/applications/$app_id.desktop
files=("$desktop" "/usr/share/metainfo/$app_id.metainfo.xml" /usr/bin/tessamo)
for size in 32 64 128 256; do
  files+=("/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for f in "${files[@]}"; do
  [[ -e $f ]] || die "$f was not installed"
  dpkg -S "$f" >/dev/null 2>&1 || die "$f does not belong to the package"
done
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f /usr/share/icons/hicolor/32x32/apps/$icon.png ]] || die "the desktop entry's icon '$icon' is not in the hicolor theme"
# A menu starts the program through the entry's Exec line, looked up on PATH.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ $(PATH=/usr/bin:/bin command -v "${exec_line%% *}") == /usr/bin/tessamo ]] \
  || die "Exec=$exec_line does not start /usr/bin/tessamo"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")

# --- Start the installed program, find its window, close it ----------------------
export WM_CLASS_EXPECTED=$wm_class
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c '
  set -euo pipefail
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY TESSAMO_SHOW
  export XDG_RUNTIME_DIR=$(mktemp -d)
  trap "kill \$wm 2>/dev/null || true; rm -rf \"\$XDG_RUNTIME_DIR\"" EXIT
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done

  cd "$XDG_RUNTIME_DIR"
  /usr/bin/tessamo >"$0/tessamo.log" 2>&1 &
  app=$!
  # xdotool matches names without regard to case, and the hidden group leader of
  # the toolkit ("tessamo") would match too: find_window wants the exact caption.
  source "$1"
  find_window --onlyvisible || {
    kill -9 $app 2>/dev/null || true
    cat "$0/tessamo.log" >&2
    echo "FAIL: the installed program showed no window named Tessamo" >&2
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
  sleep 0.5
  xdotool windowactivate --sync "$win"
  xdotool key alt+F4
  for _ in $(seq 100); do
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
    cat "$0/tessamo.log" >&2
    echo "FAIL: the program ended with exit code $code" >&2
    exit 1
  fi
  echo "closed with Alt+F4, exit code 0"
' "$work" "$e2e_lib" || die "running the installed program failed"

# --- Remove it --------------------------------------------------------------------
dpkg -r "$package" >"$work/dpkg-r.log" 2>&1 || {
  cat "$work/dpkg-r.log" >&2
  die "dpkg -r failed"
}
for f in "${files[@]}"; do
  [[ ! -e $f ]] || die "$f is still there after dpkg -r"
done
dpkg --purge "$package" >/dev/null 2>&1 || die "dpkg --purge failed"
installed=no
status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
[[ -z $status || $status == *not-installed ]] || die "dpkg still has $package: $status"
echo "PASS: package built, installed, started, closed and removed"

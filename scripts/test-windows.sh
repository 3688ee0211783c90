#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the Windows build's tests under Wine, after scripts/build-windows.sh:
#   1. the QTest suites, as Windows programs (CTest runs each through
#      scripts/windows/wine-run.sh; widget tests on Qt's offscreen platform);
#   2. the real tessamo.exe from the zip, in Wine's virtual desktop on Xvfb
#      (tests/windows/e2e_wine.sh);
#   3. the installer, silently, for all users and for the current user, and its
#      uninstaller (tests/windows/installer_wine.sh).
# Wine keeps its own folder in the cache (TESSAMO_WINDOWS_CACHE, default
# ~/.cache/tessamo-windows/wine); its desktop is 1280 x 1024.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSAMO_WINDOWS_BUILD:-$root/build-windows}
if [[ ! -f $build/CMakeCache.txt ]]; then
  echo "No Windows build in $build: run scripts/build-windows.sh first" >&2
  exit 1
fi
"$root/scripts/install-deps.sh" windows
cache=${TESSAMO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessamo-windows}
export WINEPREFIX=${WINEPREFIX:-$cache/wine}
# No Mono or Gecko to install, and no menu entries on the Linux desktop for what
# the installer adds to the Start menu.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip=$build/Tessamo-$version-win64.zip
setup=$build/Tessamo-$version-win64-setup.exe
wininfo=$build/tests/wininfo.exe
for f in "$zip" "$setup" "$wininfo"; do
  [[ -f $f ]] || { echo "Missing $f: run scripts/build-windows.sh first" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  wineserver -k 2>/dev/null || true # this Wine folder's processes only
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# An X server of our own, on a display number it picks itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")

# Wine's folder, made once; every program runs in one virtual desktop, the closest
# Wine has to a Windows desktop (with Windows' own frames and window menus).
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  echo "Making Wine's folder $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
fi
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null

failed=()
echo "== QTest suites under Wine"
ctest --test-dir "$build" --output-on-failure -j2 || failed+=("QTest suites")

echo "== The program from the zip, in Wine's desktop"
(cd "$work" && unzip -q "$zip")
exe=$(echo "$work"/Tessamo-*/tessamo.exe)
bash "$root/tests/windows/e2e_wine.sh" "$exe" "$wininfo" || failed+=("the program in Wine's desktop")

echo "== The installer and uninstaller, silently"
bash "$root/tests/windows/installer_wine.sh" "$setup" "$zip" "$wininfo" || failed+=("the installer")

if [[ ${#failed[@]} -gt 0 ]]; then
  printf 'FAILED: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "All Windows tests passed"

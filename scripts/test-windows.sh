#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the Windows build's tests, after scripts/build-windows.sh, in this order:
#   1. what the zip holds: every imported DLL shipped or part of Windows (as
#      packaging/windows/system-dlls.txt lists Windows' own), every binary
#      stripped, the licences there (tests/windows/package_contents.sh), and that
#      check refusing a DLL that Wine has and Windows lacks;
#   2. the QTest suites, as Windows programs under Wine (CTest runs each through
#      scripts/windows/wine-run.sh; widget tests on Qt's offscreen platform);
#   3. a failure's report mapped to the function and line that raised, with the
#      symbols kept as the zip's are, and the zip's programs finding theirs in the
#      symbols' zip (tests/windows/symbolize_wine.sh);
#   4. the real tessamo.exe from the zip, in Wine's virtual desktop on Xvfb
#      (tests/windows/e2e_wine.sh), and read through UI Automation as a screen
#      reader reads it (tests/windows/uia_wine.sh, with tests/uiaread.exe);
#   5. random input through the X server that Wine reads, against the reference
#      model (tests/x11/tst_wineinputmodel.cpp, a test of the Linux build in
#      build/ or TESSAMO_LINUX_BUILD, built here if need be; TESSAMO_WINEMODEL_EVENTS
#      and TESSAMO_WINEMODEL_SEED, "random" for a fresh one, set its run);
#   6. the program on a desktop scaled to 125 %, 150 % and 200 %
#      (tests/windows/scaled_wine.sh);
#   7. the installer, silently, for all users and for the current user, and its
#      uninstaller (tests/windows/installer_wine.sh).
# With --input-model-only, only the fifth.
# Wine keeps its own folder in the cache (TESSAMO_WINDOWS_CACHE, default
# ~/.cache/tessamo-windows/wine), or uses the one WINEPREFIX names; its desktop
# is 1280 x 1024 (at 100 %).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESSAMO_WINDOWS_BUILD:-$root/build-windows}
linux_build=${TESSAMO_LINUX_BUILD:-$root/build}
only_model=
[[ ${1:-} == --input-model-only ]] && only_model=1
if [[ ! -f $build/CMakeCache.txt ]]; then
  echo "No Windows build in $build: run scripts/build-windows.sh first" >&2
  exit 1
fi
"$root/scripts/install-deps.sh" windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip=$build/Tessamo-$version-win64.zip
symbols=$build/Tessamo-$version-win64-debug.zip
setup=$build/Tessamo-$version-win64-setup.exe
wininfo=$build/tests/wininfo.exe
cliptext=$build/tests/cliptext.exe
corrupt=$build/tests/faults/tessamo_corrupt.exe
for f in "$zip" "$symbols" "$setup" "$wininfo" "$cliptext" "$corrupt"; do
  [[ -f $f ]] || { echo "Missing $f: run scripts/build-windows.sh first" >&2; exit 1; }
done

work=$(mktemp -d)
source "$root/scripts/windows/wine-session.sh"
trap 'end_wine_session; rm -rf "$work"' EXIT
start_wine_session "$work"

# A step that failed may leave its program running: the next starts without it.
end_windows_programs() { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }

failed=()
(cd "$work" && unzip -q "$zip")
exe=$(echo "$work"/Tessamo-*/tessamo.exe)

input_model() {
  echo "== Random input through Wine against the reference model"
  if [[ ! -f $linux_build/CMakeCache.txt ]]; then
    (cd "$root" && cmake --preset normal -B "$linux_build") || return 1
  fi
  cmake --build "$linux_build" --target tst_wineinputmodel -j2 || return 1
  TESSAMO_WINE_EXE=$exe TESSAMO_WININFO=$wininfo "$linux_build/tests/tst_wineinputmodel"
}
if [[ -n $only_model ]]; then
  input_model
  exit
fi

echo "== What the zip holds"
bash "$root/tests/windows/package_contents.sh" "$(dirname "$exe")" || failed+=("the zip's contents")
bash "$root/tests/windows/system_dlls_refused.sh" "$(dirname "$exe")" "$WINEPREFIX/drive_c/windows/system32" ||
  failed+=("the check of Windows' own DLLs")

echo "== QTest suites under Wine"
# The random model test drives the same widgets as on Linux, where it runs 100,000
# events; here 20,000 (a minute, not three): Windows' own input path is the real
# input test's below.
TESSAMO_MODEL_EVENTS=${TESSAMO_MODEL_EVENTS:-20000} \
  ctest --test-dir "$build" --output-on-failure -j2 || failed+=("QTest suites")

echo "== A failure's report, symbolized"
bash "$root/tests/windows/symbolize_wine.sh" "$(dirname "$exe")" "$symbols" "$corrupt" "$wininfo" "$cliptext" ||
  failed+=("the failure's report symbolized")
end_windows_programs

echo "== The program from the zip, in Wine's desktop"
bash "$root/tests/windows/e2e_wine.sh" "$exe" "$wininfo" || failed+=("the program in Wine's desktop")
end_windows_programs
bash "$root/tests/windows/uia_wine.sh" "$exe" "$wininfo" "$build/tests/uiaread.exe" ||
  failed+=("the program through UI Automation")
end_windows_programs

input_model || failed+=("random input through Wine")
end_windows_programs

echo "== The program on scaled desktops: 125 %, 150 %, 200 %"
for dpi in 120 144 192; do
  bash "$root/tests/windows/scaled_wine.sh" "$exe" "$wininfo" "$dpi" || failed+=("the program at LogPixels $dpi")
  end_windows_programs
done

echo "== The installer and uninstaller, silently"
bash "$root/tests/windows/installer_wine.sh" "$setup" "$zip" "$wininfo" || failed+=("the installer")

if [[ ${#failed[@]} -gt 0 ]]; then
  printf 'FAILED: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "All Windows tests passed"

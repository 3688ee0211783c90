#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the Debian package from a build folder with CPack, into a folder of its
# own that holds nothing else afterwards. CPack must make it without a warning.
# Usage: build_deb.sh CPACK BUILD_DIR OUT_DIR
set -euo pipefail
cpack=$1 build=$2 out=$3

rm -rf "$out"
mkdir -p "$out"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$log" 2>&1 || {
  cat "$log" >&2
  echo "FAIL: cpack failed" >&2
  exit 1
}
cat "$log"
if grep -q 'CMake Warning\|CPack Warning\|^CMake Error' "$log"; then
  echo "FAIL: cpack warned" >&2
  exit 1
fi
# CPack's own work folder stays out of the way of the tests that read OUT_DIR.
rm -rf "$out/_CPack_Packages"
debs=("$out"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || {
  echo "FAIL: expected one .deb in $out, found: ${debs[*]}" >&2
  exit 1
}
echo "PASS: made $(basename "${debs[0]}")"

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The check of the zip's imports goes by the list of Windows' own DLLs
# (packaging/windows/system-dlls.txt), not by what Wine's system32 holds: the
# unpacked folder with two small libraries added, each importing one DLL that
# Wine's system32 holds, is refused for the one that Windows lacks alone.
#   system_dlls_refused.sh <unpacked folder> <Wine's system32 folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$1
system32=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# library    imports            function   refused
cases=(
  "vcruntime.dll vcruntime140.dll __std_terminate yes"
  "msvcp.dll     msvcp140.dll     _Query_perf_frequency yes"
  "ucrt.dll      ucrtbase.dll     _errno no"
  "crt.dll       api-ms-win-crt-runtime-l1-1-0.dll _errno no"
  "winmm.dll     winmm.dll        timeGetTime no"
)

cp -r "$folder" "$work/folder"
for row in "${cases[@]}"; do
  read -r library imports function _ <<<"$row"
  if [[ $imports != api-ms-* ]] && ! find "$system32" -maxdepth 1 -iname "$imports" | grep -q .; then
    fail "Wine's system32 has no $imports: the case of $library shows nothing"
  fi
  # An import library naming the one function, and a library that calls it.
  printf 'LIBRARY %s\nEXPORTS\n%s\n' "$imports" "$function" >"$work/$library.def"
  x86_64-w64-mingw32-dlltool -d "$work/$library.def" -l "$work/$library.a"
  printf 'void %s(void);\nvoid use(void) { %s(); }\n' "$function" "$function" >"$work/$library.c"
  x86_64-w64-mingw32-gcc -shared -s -o "$work/folder/$library" "$work/$library.c" "$work/$library.a"
done

if out=$(bash "$here/package_contents.sh" "$work/folder" 2>&1); then
  fail "the folder with the added libraries passed the check"
fi
for row in "${cases[@]}"; do
  read -r library imports _ refused <<<"$row"
  line="$library imports $imports, which is neither in the folder nor part of Windows"
  if [[ $refused == yes ]]; then
    grep -qF "$line" <<<"$out" || fail "$library, importing $imports, was not refused"
  elif grep -qF "$line" <<<"$out"; then
    fail "$library, importing $imports, which is part of Windows, was refused"
  fi
done

if [[ $failures -gt 0 ]]; then
  echo "$out" | sed 's/^/  | /' >&2
  exit 1
fi
echo "A DLL in Wine's system32 but not part of Windows is refused; Windows' own are taken"

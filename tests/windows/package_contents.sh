#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the unpacked zip holds, read without running it:
#   - every DLL that a program or library in it imports is in it (beside the
#     program, where Windows looks first) or is one of Windows' own, as
#     packaging/windows/system-dlls.txt lists them (not whatever Wine's system32
#     holds: it has redistributables that Windows lacks);
#   - every program and library is stripped (no symbol table, no debugging sections);
#   - the licences: Tessamo's LICENSE.txt; licenses/README.txt naming every program
#     and library in the folder and the source it was built from; and for Qt, the
#     GCC runtime and MinGW-w64 their Debian copyright file with every licence text
#     that file refers to beside it (as <name>.txt, named as on Debian).
#   package_contents.sh <unpacked folder> [list of Windows' DLLs]
set -euo pipefail
dir=$1
system_dlls=$(realpath "${2:-$(dirname "$0")/../../packaging/windows/system-dlls.txt}")
objdump=x86_64-w64-mingw32-objdump
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cd "$dir"
mapfile -t binaries < <(find . -type f \( -iname '*.exe' -o -iname '*.dll' \) | sed 's|^\./||' | LC_ALL=C sort)
[[ ${#binaries[@]} -gt 0 ]] || { echo "FAIL: no program or library in $dir" >&2; exit 1; }
# Windows' own DLLs: names and patterns, without the comments.
mapfile -t windows_dlls < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$system_dlls")
grep -qxF kernel32.dll < <(printf '%s\n' "${windows_dlls[@]}") ||
  { echo "FAIL: $system_dlls is not the list of Windows' DLLs" >&2; exit 1; }
part_of_windows() { # lower-case DLL name
  local pattern
  for pattern in "${windows_dlls[@]}"; do
    # shellcheck disable=SC2053 # the list's patterns match as patterns
    [[ $1 == $pattern ]] && return 0
  done
  return 1
}
# The DLLs beside the program, by name in lower case (Windows' names ignore case).
shipped=$(find . -maxdepth 1 -type f -iname '*.dll' -printf '%f\n' | tr '[:upper:]' '[:lower:]')

for b in "${binaries[@]}"; do
  headers=$("$objdump" -p -h "$b")
  while read -r dll; do
    lower=${dll,,}
    if grep -qxF "$lower" <<<"$shipped"; then
      continue
    fi
    part_of_windows "$lower" && continue
    fail "$b imports $dll, which is neither in the folder nor part of Windows"
  done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr -d '\r')
  if grep -qE '^[[:space:]]*[0-9]+ \.debug_' <<<"$headers"; then
    fail "$b is not stripped: it has debugging sections"
  fi
  if "$objdump" -t "$b" | grep -q '^\[ *[0-9]*\](sec'; then
    fail "$b is not stripped: it has a symbol table"
  fi
done

[[ -s LICENSE.txt ]] && grep -q "GNU GENERAL PUBLIC LICENSE" LICENSE.txt || fail "LICENSE.txt, Tessamo's licence, is missing"
readme=licenses/README.txt
if [[ ! -s $readme ]]; then
  fail "$readme is missing"
else
  for b in "${binaries[@]}"; do
    name=${b//\//\\}
    grep -qF "$name" "$readme" || fail "$readme does not name $name"
  done
  for source in qt6-base gcc-mingw-w64 mingw-w64; do
    grep -qE "apt-get source $source=[^ ]+" "$readme" || fail "$readme does not say where the source of $source is"
  done
fi
for part in Qt GCC MinGW-w64; do
  copyright=licenses/$part/copyright.txt
  if [[ ! -s $copyright ]]; then
    fail "$copyright is missing"
    continue
  fi
  while read -r name; do
    text=$(basename "$(realpath "/usr/share/common-licenses/$name")")
    cmp -s "licenses/$part/$text.txt" "/usr/share/common-licenses/$text" ||
      fail "licenses/$part/$text.txt, the licence text that $copyright refers to, is missing or not Debian's"
  done < <(grep -oE '/usr/share/common-licenses/[A-Za-z0-9.+_-]*[A-Za-z0-9+_-]' "$copyright" |
             sed 's|.*/||' | sort -u)
done
grep -q "GCC RUNTIME LIBRARY EXCEPTION" licenses/GCC/copyright.txt 2>/dev/null ||
  fail "licenses/GCC/copyright.txt does not hold the GCC Runtime Library Exception"

if [[ $failures -gt 0 ]]; then
  echo "$failures problems with the folder's contents" >&2
  exit 1
fi
echo "The folder's ${#binaries[@]} programs and libraries import only what it holds or Windows has, are stripped, and its licences are there"

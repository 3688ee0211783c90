#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A failure's report maps back to the code that raised it: the program's real entry
# sequence with a bead strip that does not decode (tessamo_corrupt.exe, see
# tests/faults/), stripped as the zip's programs are and its symbols kept apart
# (scripts/windows/split-debug.sh), started in Wine's desktop beside the zip's
# libraries. The "Application Error" box's text is copied with Ctrl+C, as a user
# copies a Windows message box, and read from the clipboard; the module and offset
# in it, given to scripts/windows/symbolize.sh, must name the function that raised
# the exception and a line of its body. Then, for the zip as it ships: every
# program that names a symbols file finds it in the symbols' zip, with its checksum.
#   symbolize_wine.sh <unpacked zip folder> <symbols' zip> <tessamo_corrupt.exe>
#                     <wininfo.exe> <cliptext.exe>
# In a Wine session (scripts/windows/wine-session.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$1
symbols_zip=$2
corrupt=$3
wininfo=$4
cliptext=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The function that raises the exception, and its lines in the source.
source_file=$root/widgets/ImageList.cpp
function_name=raiseInvalidGraphic
first=$(grep -n "void $function_name(" "$source_file" | head -n1 | cut -d: -f1)
last=$(awk -v f="$first" 'NR > f && /^}/ { print NR; exit }' "$source_file")
[[ -n $first && -n $last ]] || { echo "FAIL: no $function_name in $source_file" >&2; exit 1; }

cp -r "$folder" "$work/program"
exe=$work/program/$(basename "$corrupt")
cp "$corrupt" "$exe"
bash "$root/scripts/windows/split-debug.sh" "$exe" "$work/symbols"

(cd "$work" && wine start /unix "$exe" >"$work/out" 2>&1) &
if ! wine "$wininfo" wait "Application Error" 60000 >/dev/null 2>&1; then
  echo "FAIL: no \"Application Error\" box appeared" >&2
  sed 's/^/  | /' "$work/out" >&2
  exit 1
fi
report=
for _ in $(seq 1 20); do
  xdotool key ctrl+c
  sleep 0.5
  report=$(wine "$cliptext" 2>/dev/null | tr -d '\r') || true
  [[ $report == *Exception* ]] && break
done
# Answered; the program's end is the Linux test's (tests/faults/corrupt_start.sh),
# and test-windows.sh ends what is left.
xdotool key Return

line=$(grep -oE 'Exception [A-Za-z_]+ in module [^ ]+ at [0-9A-F]{8}\.' <<<"$report" | head -n1 || true)
if [[ -z $line ]]; then
  fail "the box's text names no module and offset: $report"
else
  echo "The box: $line"
  read -r _ class _ _ module _ offset <<<"$line"
  [[ $class == EInvalidGraphic ]] || fail "the box reports $class, not EInvalidGraphic"
  [[ ${module,,} == "$(basename "${corrupt,,}")" ]] || fail "the box names module $module, not $(basename "$corrupt")"
  if place=$(bash "$root/scripts/windows/symbolize.sh" "$module" "$offset" "$work/symbols"); then
    echo "Symbolized: $place"
    # The first line is the innermost function: the one that raised.
    read -r innermost <<<"$place"
    # addr2line names a function as its debugging information does: qualified,
    # without its parameters.
    [[ $innermost =~ ^([^ ]*::)?$function_name(\(.*\))?\ at\  ]] || fail "the place is not in $function_name: $place"
    at=$(grep -oE '[^ /]+:[0-9]+' <<<"$innermost" | tail -n1)
    number=${at##*:}
    if [[ ${at%%:*} != "$(basename "$source_file")" ]] || ((number < first || number > last)); then
      fail "the place is not a line of $function_name ($(basename "$source_file"):$first-$last): $innermost"
    fi
  else
    fail "symbolize.sh could not place $module at $offset"
  fi
fi

# The zip as it ships and its symbols: each stripped program that names a symbols
# file finds it in the symbols' zip, with the checksum it records (the zip's own
# program, tessamo.exe, among them).
unzip -q "$symbols_zip" -d "$work/shipped-symbols"
linked=0
while read -r binary; do
  section=$work/debuglink
  rm -f "$section"
  x86_64-w64-mingw32-objcopy --dump-section .gnu_debuglink="$section" "$binary" "$work/copy" 2>/dev/null || true
  [[ -s $section ]] || continue
  linked=$((linked + 1))
  # The section holds the file's name, NUL-padded to 4 bytes, then its CRC-32
  # (little-endian), the checksum that gzip's trailer carries too.
  name=$(head -c -4 "$section" | tr -d '\0')
  crc=$(tail -c 4 "$section" | od -An -tx1 | tr -d ' \n')
  debug=$(find "$work/shipped-symbols" -type f -name "$name" | head -n1)
  if [[ -z $debug ]]; then
    fail "$(basename "$binary") names $name, which the symbols' zip lacks"
  elif [[ $(gzip -c <"$debug" | tail -c 8 | head -c 4 | od -An -tx1 | tr -d ' \n') != "$crc" ]]; then
    fail "$name in the symbols' zip is not the one $(basename "$binary") was stripped of (checksum)"
  fi
done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \))
[[ -f $folder/tessamo.exe ]] && x86_64-w64-mingw32-objdump -h "$folder/tessamo.exe" | grep -q '\.gnu_debuglink' ||
  fail "tessamo.exe in the zip names no symbols file"

if [[ $failures -gt 0 ]]; then
  exit 1
fi
echo "The failure's report maps to $function_name, and the zip's $linked stripped programs find their symbols"

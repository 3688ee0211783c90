#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Turns the place that the last-resort report of the Windows program names
#   Exception EInvalidGraphic in module tessamo.exe at 0001A2B3.
# into the function and the source line that raised, with the symbols kept beside
# the zip (Tessamo-<version>-win64-debug.zip, or a folder unpacked from it):
#   symbolize.sh MODULE OFFSET [SYMBOLS]
# MODULE is the module's file name, OFFSET the hexadecimal address counted from the
# module's load address, as the report gives them; SYMBOLS is the zip or folder of
# symbols, by default the one that scripts/build-windows.sh made last
# (TESSAMO_WINDOWS_BUILD, else build-windows/). Prints the function and
# "file:line", and the functions it was inlined into, each with its line.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
[[ $# -eq 2 || $# -eq 3 ]] || { echo "usage: $0 MODULE OFFSET [SYMBOLS]" >&2; exit 2; }
module=$1
offset=${2%.}
[[ $offset =~ ^(0[xX])?[0-9A-Fa-f]+$ ]] || { echo "$0: '$2' is not a hexadecimal offset" >&2; exit 2; }
symbols=${3:-}
if [[ -z $symbols ]]; then
  symbols=$(ls -t "${TESSAMO_WINDOWS_BUILD:-$root/build-windows}"/Tessamo-*-win64-debug.zip 2>/dev/null | head -n1)
  [[ -n $symbols ]] || { echo "$0: no symbols given, and no Windows build's debug zip" >&2; exit 2; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ -f $symbols ]]; then
  unzip -q "$symbols" -d "$work"
  symbols=$work
fi
# Windows' file names ignore case.
debug=$(find "$symbols" -type f -iname "$module.debug" | head -n1)
[[ -n $debug ]] || { echo "$0: no symbols of $module in ${3:-$symbols}" >&2; exit 1; }

# addr2line counts from the image base that the linker chose, where Windows may
# load the module elsewhere: the report's offset is the same either way. The
# report's address is where the raising function's call to the exception's
# constructor returns to; the byte before it belongs to that call.
base=$(x86_64-w64-mingw32-objdump -p "$debug" | awk '$1 == "ImageBase" { print $2; exit }')
[[ -n $base ]] || { echo "$0: $debug has no image base" >&2; exit 1; }
address=$(printf '0x%x' $((0x$base + 0x${offset#0[xX]} - 1)))
out=$(x86_64-w64-mingw32-addr2line -e "$debug" -f -C -i -p "$address")
if [[ $out == '??'* ]]; then
  echo "$0: $module has no function at $offset (address $address in $debug)" >&2
  exit 1
fi
echo "$out"

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a folder of its own and checks what a desktop needs to
# find there: the program, a valid desktop entry, valid AppStream metadata, the
# manual page, the licence and the changelog, and the main icon at each size,
# every larger size an exact whole-number enlargement of the 32 x 32 original.
# Usage: test_install.sh BUILD_DIR APP_ID SOURCE_ICON
set -euo pipefail
build=$1 app_id=$2 source_icon=$3
source "$(dirname "$0")/../tests/support/pixels.sh"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

missing=()
for tool in desktop-file-validate appstreamcli identify compare convert; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "FAIL: missing tools: ${missing[*]} (packages desktop-file-utils, appstream, imagemagick)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install failed" >&2
  exit 1
}

# The program.
[[ -x $prefix/bin/tessamo ]] || fail "bin/tessamo is missing or not executable"

# The desktop entry: valid, starting the installed program, naming the installed icon.
desktop=$prefix/share/applications/$app_id.desktop
if [[ -f $desktop ]]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
  entry() { sed -n "s/^$1=//p" "$desktop"; }
  exec_line=$(entry Exec)
  [[ -x $prefix/bin/${exec_line%% *} ]] || fail "Exec=$exec_line does not name a program installed in bin/"
  [[ $(entry Icon) == "$app_id" ]] || fail "Icon=$(entry Icon), expected $app_id"
  [[ $(entry Name) == Tessamo ]] || fail "Name=$(entry Name), expected Tessamo"
else
  fail "share/applications/$app_id.desktop is missing"
fi

# The AppStream metadata: valid offline, launching the desktop entry above.
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
if [[ -f $metainfo ]]; then
  "$(dirname "$0")/validate_metainfo.sh" "$metainfo" || fail "appstreamcli rejects $app_id.metainfo.xml"
  grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "metainfo does not launch $app_id.desktop"
else
  fail "share/metainfo/$app_id.metainfo.xml is missing"
fi

# The manual page, and the licence and changelog in the package's doc folder.
man_page=$prefix/share/man/man1/tessamo.1.gz
if [[ -f $man_page ]]; then
  zgrep -q '^\.SH NAME' "$man_page" || fail "tessamo.1.gz is not a manual page"
else
  fail "share/man/man1/tessamo.1.gz is missing"
fi
for f in copyright changelog.gz; do
  [[ -f $prefix/share/doc/tessamo/$f ]] || fail "share/doc/tessamo/$f is missing"
done

# The icons: the sizes there are, and nothing in between.
icons=$prefix/share/icons/hicolor
expected_sizes="128x128 256x256 32x32 64x64"
found_sizes=$(cd "$icons" && ls | sort | tr '\n' ' ' | sed 's/ $//')
[[ $found_sizes == "$expected_sizes" ]] || fail "icon sizes: expected '$expected_sizes', got '$found_sizes'"
cmp -s "$source_icon" "$icons/32x32/apps/$app_id.png" || fail "the 32 x 32 icon is not the program's own icon"
colours=$(identify -format '%k' "$source_icon")
for size in 64 128 256; do
  icon=$icons/${size}x${size}/apps/$app_id.png
  if [[ ! -f $icon ]]; then
    fail "no ${size}x${size} icon"
    continue
  fi
  [[ $(identify -format '%wx%h' "$icon") == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $(identify -format '%wx%h' "$icon")"
  [[ $(identify -format '%k' "$icon") == "$colours" ]] || fail "the ${size}x${size} icon has $(identify -format '%k' "$icon") colours, the original $colours"
  # Pixel replication (-sample) is the reference: any blending shows as a difference.
  convert "$source_icon" -sample "${size}x${size}" "PNG32:$work/expected-$size.png"
  diff=$(pixels_differing "$icon" "$work/expected-$size.png")
  [[ $diff == 0 ]] || fail "the ${size}x${size} icon differs from a pixel-exact enlargement in $diff pixels"
done

if [[ $failures -gt 0 ]]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "PASS: installed program, desktop entry, metadata and icons at 32, 64, 128 and 256"

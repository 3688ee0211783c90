#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real tessamo.exe on a scaled Windows desktop: Wine's DPI set to the given
# LogPixels (120, 144, 192 for 125 %, 150 %, 200 %; 96 is 100 %). Checked from
# outside, as e2e_wine.sh does at 100 %: after a normal, a maximised and a
# minimised start, and in every state, the window rectangle is 976 x 285 at
# (190, 237) in logical units (maximised, 976 x 285 at the work area's corner) and
# the taskbar entry owns the window; nothing in the client area is cut off, and
# every bead is drawn for the device pixels, as on Linux at the same factor
# (../e2e/test_scaled.sh).
#   scaled_wine.sh <tessamo.exe> <wininfo.exe> <LogPixels>
# DISPLAY and WINEPREFIX as scripts/test-windows.sh sets them; the DPI is set back
# to 96 at the end. With TESSAMO_PICTURES set, the client area's picture after a
# normal start is kept there as scaled-<per cent>.png.
TESSAMO_EXE=$1
WININFO=$2
DPI=$3
SCALE=$((DPI * 100 / 96))
FACTOR=$(awk -v d="$DPI" 'BEGIN { print d / 96 }')
source "$(dirname "$0")/lib.sh"

# The desktop at a DPI: 1280 x 1024 in logical units, as at 100 %, so the window
# has the same room. Wine reads the DPI when a program starts, and makes the
# desktop once per wineserver: so every process of this Wine folder ends first.
set_desktop() { # LogPixels
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$((1280 * $1 / 96))x$((1024 * $1 / 96))" /f >/dev/null
  wineserver -w
}
trap 'set_desktop 96; rm -rf "$E2E_TMP"' EXIT
set_desktop "$DPI"

# The client area, cut out of a screenshot, into a file.
client_picture() { # out.png
  local shot x y w h
  window_info
  read -r x y w h <<<"$(field client)"
  shot=$(screenshot)
  convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage "$1"
}

# Fails unless nothing is cut off: the client area is at least the 968 x 258 it
# is at 100 % (it is the window rectangle less Windows' frame, whose width at
# another DPI is not the 100 % frame scaled), and every bead checked is drawn crisp
# where the layout puts it scaled: the field's corner and middle cells at the top
# left, the palette's second and last bead (the first bears the focus mark) 33
# above the client area's bottom.
# A window that has just been restored may be repainted a moment later: the
# picture is taken again for up to 5 s before the last one is failed.
check_client_area() { # when
  local w h
  window_info
  read -r _ _ w h <<<"$(field client)"
  ((100 * w >= 968 * SCALE && 100 * h >= 258 * SCALE)) ||
    fail "$1: the client area should be at least 968 x 258 in logical units, at $SCALE %: $INFO"
  for _ in $(seq 10); do
    (beads_crisp "$h" 2>/dev/null) && return 0
    sleep 0.5
  done
  beads_crisp "$h"
}
beads_crisp() { # client area's height in device pixels
  local bottom
  bottom=$(awk -v h="$1" -v f="$FACTOR" 'BEGIN { printf "%d", int(h / f + 0.5) }')
  client_picture "$E2E_TMP/client.png"
  check_crisp_cells "$E2E_TMP/client.png" "0 0 0" "79 0 0" "40 12 0" "0 23 0" "79 23 0"
  check_crisp_bead "$E2E_TMP/client.png" $((10 + 12)) $((bottom - 33)) 1 "the palette's bead 1"
  check_crisp_bead "$E2E_TMP/client.png" $((10 + 12 * 20)) $((bottom - 33)) 20 "the palette's bead 20"
}

start_tessamo
check_normal "after a normal start at $SCALE %"
check_client_area "after a normal start at $SCALE %"
if [[ -n ${TESSAMO_PICTURES:-} ]]; then
  mkdir -p "$TESSAMO_PICTURES"
  cp "$E2E_TMP/client.png" "$TESSAMO_PICTURES/scaled-$SCALE.png"
fi
through_every_state "after a normal start at $SCALE %"
check_client_area "restored from the taskbar entry at $SCALE %"
close_with_alt_f4 "normal start at $SCALE %"

start_tessamo /max
check_maximised "after start /max at $SCALE %"
window_menu r
check_normal "after start /max at $SCALE %, restored"
check_client_area "after start /max at $SCALE %, restored"
close_with_window_menu "start /max at $SCALE %"

start_tessamo_with 7 "$ENTRY"
check_minimised "after a minimised start at $SCALE %"
wine "$WININFO" restore "$ENTRY"
check_normal "after a minimised start at $SCALE %, restored"
close_with_alt_f4 "minimised start at $SCALE %"
echo "PASS at $SCALE %"

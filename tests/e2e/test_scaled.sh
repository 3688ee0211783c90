#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real window on a scaled display, at 1x, 1.5x and 2x: the window manager is
# asked for exactly the size the window has; the beads are drawn for the device
# pixels (at 2x each cell is the 24 x 14 master, at 1.5x no cell repeats a row or a
# column); and 1.5x looks the same whether the factor comes from QT_SCALE_FACTOR,
# the X resource Xft.dpi or the screen's own scale (QT_SCREEN_SCALE_FACTORS).
source "$E2E_LIB"
E2E_TMP=$(mktemp -d)
trap 'rm -rf "$E2E_TMP"; xprop -root -remove RESOURCE_MANAGER 2>/dev/null || true
      [[ -n $APP_PID ]] && kill "$APP_PID" 2>/dev/null || true' EXIT

# The minimum and maximum size in the window's size hints: "minW minH maxW maxH".
size_hints() {
  xprop -id "$WIN" WM_NORMAL_HINTS | awk '/minimum size/ { a = $(NF - 2) " " $NF } /maximum size/ { b = $(NF - 2) " " $NF }
                                          END { print a, b }'
}

client_picture() { # out.png
  import -window "$WIN" "$1"
}

for FACTOR in 1 1.5 2; do
  start_app QT_SCALE_FACTOR=$FACTOR
  xdotool windowactivate --sync "$WIN"; settle
  read -r _ _ cw ch <<<"$(client_geometry)"
  check_eq "$cw $ch $cw $ch" "$(size_hints)" "size hints at ${FACTOR}x"

  # Pick the red bead and press cell (5, 3); the palette loses the focus mark.
  px=$(dev $((10 + 12 * 4 + 6))); py=$(awk -v h="$ch" -v f="$FACTOR" 'BEGIN { printf "%d", h - (43 - 10 - 3) * f }')
  xdotool mousemove --window "$WIN" "$px" "$py" click 1; settle 0.2
  x=$(dev $((4 + 12 * 5 + 6))); y=$(dev $((36 + 7 * 3 + 3)))
  xdotool mousemove --window "$WIN" "$x" "$y" click 1
  # The red bead's body is pure enough to tell it from white: wait until it shows.
  for _ in $(seq 25); do
    settle 0.2
    client_picture "$E2E_TMP/client-$FACTOR.png"
    [[ $(pixel "$E2E_TMP/client-$FACTOR.png" "$x" "$y" | cut -c3-4) < 80 ]] && break
  done

  check_crisp_cells "$E2E_TMP/client-$FACTOR.png" "0 0 0" "1 0 0" "0 1 0" "40 12 0" "79 23 0" "5 3 4"
  close_window
  wait_exit
  [[ $APP_EXIT == 0 ]] || cat "$E2E_TMP/tessamo.out" >&2
  check_eq 0 "$APP_EXIT" "exit code at ${FACTOR}x"
done

# The same 1.5x from the X resource and from the screen's scale. (The pick and the
# press are left out: the pictures are compared whole, at start.)
# The pointer waits outside the window: a window that appears under it names the
# cell there in its status bar, and the pictures would depend on when.
FACTOR=1.5
xdotool mousemove 0 0
start_app QT_SCALE_FACTOR=1.5
client_picture "$E2E_TMP/by-scale-factor.png"
wmctrl -i -c "$WIN"; wait_exit
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	144"
start_app
client_picture "$E2E_TMP/by-xft-dpi.png"
wmctrl -i -c "$WIN"; wait_exit
xprop -root -remove RESOURCE_MANAGER
start_app QT_SCREEN_SCALE_FACTORS=1.5
client_picture "$E2E_TMP/by-screen-scale.png"
wmctrl -i -c "$WIN"; wait_exit
for other in by-xft-dpi by-screen-scale; do
  same_pixels "$E2E_TMP/by-scale-factor.png" "$E2E_TMP/$other.png" ||
    fail "1.5x ${other//-/ } differs from 1.5x by QT_SCALE_FACTOR"
done
echo "PASS"

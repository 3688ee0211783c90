#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Laying out beads on the real window: pick a bead in the palette with the mouse,
# press cells of the field, move with the keys and the wheel, and find the beads
# on screenshots.
source "$E2E_LIB"
E2E_TMP=$(mktemp -d)
trap 'rm -rf "$E2E_TMP"; [[ -n $APP_PID ]] && kill "$APP_PID" 2>/dev/null || true' EXIT

start_app
xdotool windowactivate --sync "$WIN"; settle
shot=$(screenshot)
field_cells_show "$shot" "0 0 0" "3 4 0" "79 23 0" # the white bead at start

# Pick bead 5 (dark red), then press cell (3, 4).
click_at $(palette_cell_xy 5)
click_at $(field_cell_xy 3 4)
# The field has the focus now: Right writes (4, 4); Down writes (4, 5).
keys Right Down
# One wheel step toward the user: (4, 6).
xdotool click 5; settle
# Pick bead 12 (green) and press (10, 20), then End: (79, 20).
click_at $(palette_cell_xy 12)
click_at $(field_cell_xy 10 20)
keys End
# A right press writes nothing.
click_at $(field_cell_xy 20 10) 3

shot=$(screenshot)
cp "$shot" "$E2E_TMP/edited.png"
field_cells_show "$shot" "3 4 5" "4 4 5" "4 5 5" "4 6 5" "10 20 12" "79 20 12" "20 10 0" "5 4 0" "4 7 0" "11 20 0"

xdotool key alt+F4
wait_exit
check_eq 0 "$APP_EXIT" "exit code after editing"
echo "PASS"

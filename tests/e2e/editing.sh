# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Laying out beads on the real window, the same on every platform: pick a bead in
# the palette with the mouse, press cells of the field, move with the keys and the
# wheel, and find the beads on the screen. Sourced after lib.sh by the test that
# has started the program and found its window (test_editing.sh on X11,
# ../windows/e2e_wine.sh under Wine); the window has the focus.

edit_pattern() {
  screen_shows "at start" "0 0 0" "3 4 0" "79 23 0" # the white bead
  # Pick bead 5 (dark red), then press cell (3, 4).
  click_at $(palette_cell_xy 5)
  click_at $(field_cell_xy 3 4)
  # The field has the focus now: Right writes (4, 4); Down writes (4, 5).
  keys Right Down
  # One wheel step toward the user, the pointer still over the field: (4, 6).
  xdotool click 5
  settle
  # Pick bead 12 (green) and press (10, 20), then End: (79, 20).
  click_at $(palette_cell_xy 12)
  click_at $(field_cell_xy 10 20)
  keys End
  # A right press writes nothing.
  click_at $(field_cell_xy 20 10) 3
  screen_shows "edited" "3 4 5" "4 4 5" "4 5 5" "4 6 5" "10 20 12" "79 20 12" "20 10 0" "5 4 0" "4 7 0" "11 20 0"
}

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the README's screenshot: starts the built program on a virtual X server,
# lays out a small pattern with the mouse and the keyboard, and saves the window,
# frame included, to docs/screenshot.png.
# Usage: scripts/screenshot.sh [BINARY]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/app/tessamo}
cat >"${TMPDIR:-/tmp}/tessamo-screenshot.sh" <<SCRIPT
source "\$E2E_LIB"
start_app
xdotool windowactivate --sync "\$WIN"
# Diagonal bands: for each band pick a bead, press its first cell, then walk the
# band with the arrow keys (every move sets the cell it lands on).
band=0
for bead in 4 7 10 12 15 19 2 18 6 13 16 1; do
  read -r px py <<<"\$(palette_cell_xy \$bead)"
  xdotool mousemove --window "\$WIN" \$px \$py click 1
  for row in 0 8 16; do
    col=\$((band * 6 + row / 2))
    (( col > 79 )) && continue
    read -r fx fy <<<"\$(field_cell_xy \$col \$row)"
    xdotool mousemove --window "\$WIN" \$fx \$fy click 1
    for _ in 1 2 3 4 5 6 7; do xdotool key Down Right; done
  done
  band=\$((band + 1))
done
read -r px py <<<"\$(palette_cell_xy 9)"
xdotool mousemove --window "\$WIN" \$px \$py click 1
read -r fx fy <<<"\$(field_cell_xy 40 12)"
xdotool mousemove --window "\$WIN" \$fx \$fy
settle 0.5
read -r x y w h <<<"\$(outer_geometry)"
import -window root -crop "\${w}x\${h}+\${x}+\${y}" +repage "$root/docs/screenshot.png"
xdotool key alt+F4
wait_exit
SCRIPT
"$root/tests/e2e/run-on-xvfb.sh" "${TMPDIR:-/tmp}/tessamo-screenshot.sh" "$binary"
echo "wrote $root/docs/screenshot.png"

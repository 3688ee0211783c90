#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real tessamo.exe under Wine, in Wine's virtual desktop on the X server named
# by DISPLAY (scripts/test-windows.sh sets both up), checked from outside: the
# window's place, size and state through wininfo.exe (another Windows process),
# its pixels from screenshots of the X server, input through xdotool.
#   e2e_wine.sh <tessamo.exe> <wininfo.exe>
# The desktop is the whole X screen, so screen and desktop coordinates agree.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib.sh"
TESSAMO_EXE=$1
WININFO=$2
E2E_TMP=$(mktemp -d)
trap 'rm -rf "$E2E_TMP"' EXIT

INFO=
window_info() { INFO=$(wine "$WININFO" info Tessamo | tr -d '\r'); }
# One field of the last info line: `field outer` gives "L T W H".
field() {
  case $1 in
    outer) awk '{print $2, $3, $4, $5}' <<<"$INFO" ;;
    client) awk '{print $7, $8, $9, $10}' <<<"$INFO" ;;
    state) awk '{print $12}' <<<"$INFO" ;;
    visible) awk '{print $14}' <<<"$INFO" ;;
    workarea) awk '{print $16, $17, $18, $19}' <<<"$INFO" ;;
  esac
}

# Starts the program through `start` (with /max as the show request) and waits for
# its window; the program's exit code lands in $E2E_TMP/exit.
start_tessamo() {
  launch wine start /wait "$@" /unix "$TESSAMO_EXE"
}
# Starts it with a show command (SW_*) in its start-up information, as Explorer
# starts a shortcut set to "Run: Minimized" (7). (Wine's `start /min` passes
# SW_SHOWMINIMIZED, 2, where Windows' passes SW_SHOWMINNOACTIVE, 7.)
start_tessamo_with() { # SW_* number [caption to wait for]
  WAIT_FOR=${2:-Tessamo} launch wine "$WININFO" start "$1" "Z:${TESSAMO_EXE//\//\\}"
}
launch() {
  local caption=${WAIT_FOR:-Tessamo}
  rm -f "$E2E_TMP/exit"
  ("$@" >"$E2E_TMP/tessamo.out" 2>&1; echo $? >"$E2E_TMP/exit") &
  INFO=$(wine "$WININFO" wait "$caption" 60000 | tr -d '\r' | head -n1) || fail "no window captioned $caption appeared"
  settle 1
  [[ $caption != Tessamo ]] || window_info
}
# The application's taskbar entry: the window of the program's own, titled after
# the executable's name, that owns the main window.
ENTRY=$(basename "$TESSAMO_EXE" .exe)
entry_info() { wine "$WININFO" info "$ENTRY" | tr -d '\r'; }
entry_state() { entry_info | awk '{print $12}'; }

# Closes the window with Alt+F4, or with the window menu's Close, and checks the
# exit code.
close_with_alt_f4() {
  xdotool key alt+F4
  expect_exit "$1"
}
close_with_window_menu() {
  keys alt+space
  xdotool key c
  expect_exit "$1"
}
expect_exit() {
  for _ in $(seq 100); do
    [[ -s $E2E_TMP/exit ]] && break
    sleep 0.1
  done
  [[ -s $E2E_TMP/exit ]] || fail "the program did not end ($1)"
  check_eq 0 "$(cat "$E2E_TMP/exit")" "exit code ($1)"
  wine "$WININFO" gone Tessamo 5000 || fail "a window captioned Tessamo is left ($1)"
}

# lib.sh's helpers read the client area's place through this; input goes to
# screen coordinates, where Wine's desktop hands it to the window beneath.
client_geometry() { window_info; field client; }
click_at() { # client x y [button]
  local cx cy
  read -r cx cy _ _ <<<"$(field client)"
  xdotool mousemove "$((cx + $1))" "$((cy + $2))" click "${3:-1}"
  settle 0.3
}
keys() { xdotool key --delay 80 "$@"; settle 0.4; }

# The outer top-left corner of a maximised window: the work area's corner, or, as
# Windows places a maximised frame, that corner less the frame's width, so the
# border lies outside the work area.
at_work_area_corner() {
  local l t wl wt cx cy
  read -r l t _ _ <<<"$(field outer)"
  read -r wl wt _ _ <<<"$(field workarea)"
  read -r cx cy _ _ <<<"$(field client)"
  [[ ($l == "$wl" && $t == "$wt") || ($l -lt $wl && $((wl - l)) == $((cx - l)) && $t -lt $wt) ]]
}

# --- A normal start: place, size, editing with the mouse and the keys ----------
start_tessamo
check_eq "190 237 976 285" "$(field outer)" "outer geometry at start"
check_eq normal "$(field state)" "state at start"
check_eq "$ENTRY" "$(wine "$WININFO" entry Tessamo | tr -d '\r')" "the taskbar entry the window shows in"
shot=$(screenshot)
field_cells_show "$shot" "0 0 0" "3 4 0" "79 23 0" # the white bead at start

# Pick bead 5 with the mouse and press cell (3, 4); Right and Down move the field's
# current cell, setting (4, 4) and (4, 5); pick bead 12 and press (10, 20), End
# sets (79, 20). A right press sets nothing.
click_at $(palette_cell_xy 5)
click_at $(field_cell_xy 3 4)
keys Right Down
click_at $(palette_cell_xy 12)
click_at $(field_cell_xy 10 20)
keys End
click_at $(field_cell_xy 20 10) 3
shot=$(screenshot)
cp "$shot" "$E2E_TMP/edited.png"
field_cells_show "$shot" "3 4 5" "4 4 5" "4 5 5" "10 20 12" "79 20 12" "20 10 0" "5 4 0" "4 6 0" "11 20 0"

# --- Maximise and restore through the window menu (Alt+Space) ------------------
keys alt+space
keys x
window_info
check_eq maximized "$(field state)" "state after the window menu's Maximize"
read -r _ _ w h <<<"$(field outer)"
check_eq "976 285" "$w $h" "outer size when maximised"
at_work_area_corner || fail "maximised, the window should be at the work area's corner: $INFO"
shot=$(screenshot)
field_cell_shows "$shot" 3 4 5 || fail "maximised, cell (3, 4) should still show bead 5"
keys alt+space
keys r
window_info
check_eq normal "$(field state)" "state after the window menu's Restore"
check_eq "190 237 976 285" "$(field outer)" "outer geometry after restoring"

# --- Minimise through the window menu: the application goes to its entry ---------
keys alt+space
keys n
window_info
check_eq 0 "$(field visible)" "the window shows while the application is minimised"
check_eq minimized "$(entry_state)" "the taskbar entry's state after the window menu's Minimize"
wine "$WININFO" restore "$ENTRY"
settle 1
window_info
check_eq "normal 1" "$(field state) $(field visible)" "state after restoring the taskbar entry"
check_eq "190 237 976 285" "$(field outer)" "outer geometry after restoring the taskbar entry"
shot=$(screenshot)
field_cell_shows "$shot" 3 4 5 || fail "restored, cell (3, 4) should still show bead 5"
close_with_alt_f4 "normal start"

# --- Started maximised (start /max: SW_SHOWMAXIMIZED) --------------------------
start_tessamo /max
check_eq maximized "$(field state)" "state after start /max"
read -r _ _ w h <<<"$(field outer)"
check_eq "976 285" "$w $h" "outer size after start /max"
at_work_area_corner || fail "after start /max, the window should be at the work area's corner: $INFO"
close_with_window_menu "start /max, closed by the window menu"

# --- Started minimised (SW_SHOWMINNOACTIVE, a shortcut's "Run: Minimized") -------
start_tessamo_with 7 "$ENTRY"
check_eq minimized "$(entry_state)" "the taskbar entry's state after a start with SW_SHOWMINNOACTIVE"
# Where the window would stand, the desktop shows through: one colour only.
shot=$(screenshot)
colours=$(convert "$shot" -crop 976x285+190+237 +repage -format %k info:)
check_eq 1 "$colours" "colours where the window would stand after a minimised start"
wine "$WININFO" restore "$ENTRY"
INFO=$(wine "$WININFO" wait Tessamo 10000 | tr -d '\r' | head -n1) || fail "restoring the taskbar entry showed no window"
settle 1
window_info
check_eq normal "$(field state)" "state after restoring a minimised start"
check_eq "190 237 976 285" "$(field outer)" "outer geometry after restoring a minimised start"
shot=$(screenshot)
field_cell_shows "$shot" 0 0 0 || fail "restored, cell (0, 0) should show the white bead"
close_with_alt_f4 "minimised start"

# --- Any other show command leaves the window normal: SW_SHOWMINIMIZED (Wine's
# `start /min`) and SW_SHOW ----------------------------------------------------
for show in 2 5; do
  start_tessamo_with "$show"
  check_eq normal "$(field state)" "state after a start with show command $show"
  check_eq "190 237 976 285" "$(field outer)" "outer geometry after a start with show command $show"
  close_with_alt_f4 "show command $show"
done

# --- The taskbar entry's window menu closes the program ----------------------------
start_tessamo
wine "$WININFO" close "$ENTRY"
expect_exit "the taskbar entry's Close"
echo "PASS"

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
# Fails unless the main window shows in the application's entry (the entry owns it),
# whatever state it is in.
check_entry() { # when
  check_eq "$ENTRY" "$(wine "$WININFO" entry Tessamo | tr -d '\r')" "the taskbar entry the window shows in $1"
}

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
client_geometry() {
  if [[ -n $CLIENT_AT_SHOT ]]; then echo "$CLIENT_AT_SHOT"; else window_info; field client; fi
}
CLIENT_AT_SHOT=

# Fails unless the screen shows each "col row index" given: that bead in the field's
# cell. The screenshot is read with the window's place as it was when it was taken
# (read before and after it; they agree), and a screen that does not show it yet is
# read again for up to 5 s: under Wine a window that has just moved or lost a menu
# over it may be repainted a moment later. On failure, the last screenshot is kept.
screen_shows() { # what "col row index"...
  local what=$1 before cell col row index
  shift
  for attempt in $(seq 10); do
    [[ $attempt == 1 ]] || sleep 0.5
    window_info
    before=$INFO
    SHOT=$(screenshot)
    window_info
    [[ $INFO == "$before" ]] || continue
    CLIENT_AT_SHOT=$(field client)
    for cell in "$@"; do
      read -r col row index <<<"$cell"
      field_cell_shows "$SHOT" "$col" "$row" "$index" || continue 2
    done
    CLIENT_AT_SHOT=
    return 0
  done
  CLIENT_AT_SHOT=
  cp "$SHOT" "${TMPDIR:-/tmp}/tessamo-e2e-wine-failed.png"
  fail "$what: cell ($col, $row) should show bead $index (window: $INFO; screenshot in ${TMPDIR:-/tmp}/tessamo-e2e-wine-failed.png)"
}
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
# Every window in one virtual desktop, framed by Wine as Windows frames it; without
# it they would be bare X windows that nothing frames, maximises or moves.
xwininfo -root -children | grep -q '"Default - Wine desktop"' ||
  fail "Wine's virtual desktop is not there (scripts/windows/wine-session.sh sets it up)"
check_eq "190 237 976 285" "$(field outer)" "outer geometry at start"
check_eq normal "$(field state)" "state at start"
check_entry "after a normal start"
screen_shows "at start" "0 0 0" "3 4 0" "79 23 0" # the white bead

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
screen_shows "edited" "3 4 5" "4 4 5" "4 5 5" "10 20 12" "79 20 12" "20 10 0" "5 4 0" "4 6 0" "11 20 0"

# --- Maximise and restore through the window menu (Alt+Space) ------------------
keys alt+space
keys x
window_info
check_eq maximized "$(field state)" "state after the window menu's Maximize"
read -r _ _ w h <<<"$(field outer)"
check_eq "976 285" "$w $h" "outer size when maximised"
at_work_area_corner || fail "maximised, the window should be at the work area's corner: $INFO"
check_entry "maximised"
screen_shows "maximised" "3 4 5"
keys alt+space
keys r
window_info
check_eq normal "$(field state)" "state after the window menu's Restore"
check_eq "190 237 976 285" "$(field outer)" "outer geometry after restoring"
check_entry "after restoring"

# --- Minimise through the window menu: the application goes to its entry ---------
keys alt+space
keys n
window_info
check_eq 0 "$(field visible)" "the window shows while the application is minimised"
check_eq minimized "$(entry_state)" "the taskbar entry's state after the window menu's Minimize"
check_entry "while the application is minimised"
wine "$WININFO" restore "$ENTRY"
settle 1
window_info
check_eq "normal 1" "$(field state) $(field visible)" "state after restoring the taskbar entry"
check_eq "190 237 976 285" "$(field outer)" "outer geometry after restoring the taskbar entry"
check_entry "after restoring the taskbar entry"
screen_shows "restored from the entry" "3 4 5"
close_with_alt_f4 "normal start"

# --- Started maximised (start /max: SW_SHOWMAXIMIZED) --------------------------
start_tessamo /max
check_eq maximized "$(field state)" "state after start /max"
read -r _ _ w h <<<"$(field outer)"
check_eq "976 285" "$w $h" "outer size after start /max"
at_work_area_corner || fail "after start /max, the window should be at the work area's corner: $INFO"
check_entry "after start /max"
# Restored, it stands where a normal start puts it, as Windows counts the window
# rectangle; minimised and restored, it is still the entry's.
keys alt+space
keys r
window_info
check_eq normal "$(field state)" "state after restoring a start /max"
check_eq "190 237 976 285" "$(field outer)" "outer geometry after restoring a start /max"
check_entry "after restoring a start /max"
keys alt+space
keys n
check_eq minimized "$(entry_state)" "the taskbar entry's state after minimising a start /max"
wine "$WININFO" restore "$ENTRY"
settle 1
window_info
check_eq "normal 1" "$(field state) $(field visible)" "state after minimising and restoring a start /max"
check_entry "after minimising and restoring a start /max"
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
check_entry "after restoring a minimised start"
screen_shows "restored after a minimised start" "0 0 0"
close_with_alt_f4 "minimised start"

# --- Any other show command leaves the window normal: SW_SHOWMINIMIZED (Wine's
# `start /min`) and SW_SHOW ----------------------------------------------------
for show in 2 5; do
  start_tessamo_with "$show"
  check_eq normal "$(field state)" "state after a start with show command $show"
  check_eq "190 237 976 285" "$(field outer)" "outer geometry after a start with show command $show"
  check_entry "after a start with show command $show"
  close_with_alt_f4 "show command $show"
done

# --- The taskbar entry's window menu closes the program ----------------------------
start_tessamo
wine "$WININFO" close "$ENTRY"
expect_exit "the taskbar entry's Close"
echo "PASS"

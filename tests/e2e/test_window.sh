#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real window on a real X server with a window manager: its place and fixed
# outer size, resize requests, the start-up show requests, and closing.
source "$E2E_LIB"
E2E_TMP=$(mktemp -d)
trap 'rm -rf "$E2E_TMP"; [[ -n $APP_PID ]] && kill "$APP_PID" 2>/dev/null || true' EXIT

# Normal start: the outer corner at 190, 237, the outer size 976 x 285, the client
# area that less the frame the window manager reports.
start_app
check_eq "190 237 976 285" "$(outer_geometry)" "outer geometry at start"
read -r l r t b <<<"$(xprop -id "$WIN" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)"
read -r _ _ cw ch <<<"$(client_geometry)"
check_eq "$((976 - l - r)) $((285 - t - b))" "$cw $ch" "client size"

# Resize requests from the window manager and from other programs change nothing.
xdotool windowsize "$WIN" 500 400; settle
check_eq "190 237 976 285" "$(outer_geometry)" "after a resize request"
wmctrl -i -r "$WIN" -e 0,-1,-1,1200,600; settle
check_eq "976 285" "$(outer_geometry | cut -d' ' -f3-4)" "after a move-and-resize request"
# Dragging the bottom-right corner (the size grip's place) changes nothing either.
xdotool mousemove --window "$WIN" $((cw - 3)) $((ch - 3)) mousedown 1 mousemove_relative 80 60 mouseup 1; settle
check_eq "976 285" "$(outer_geometry | cut -d' ' -f3-4)" "after dragging the size grip"

# Alt+F4 closes at once, asking nothing; the exit code is 0.
press_alt_f4
wait_exit
check_eq 0 "$APP_EXIT" "exit code after Alt+F4"

# The window manager's close command (the close button) does the same.
start_app
wmctrl -i -c "$WIN"
wait_exit
check_eq 0 "$APP_EXIT" "exit code after the close button"

# Started maximised: at the work area's corner, still 976 x 285.
start_app TESSAMO_SHOW=maximized
settle 0.5
check_eq "0 0 976 285" "$(outer_geometry)" "maximised start"
wmctrl -i -c "$WIN"; wait_exit

# Started minimised: no visible window, only the iconic one; restoring it shows the
# window in the normal state at its place.
start_app_hidden TESSAMO_SHOW=7
check_eq Iconic "$(wm_state)" "minimised start"
wmctrl -i -a "$WIN"; settle 1
check_eq Normal "$(wm_state)" "state after restoring"
check_eq "190 237 976 285" "$(outer_geometry)" "geometry after restoring"
wmctrl -i -c "$WIN"; wait_exit
check_eq 0 "$APP_EXIT" "exit code after a minimised start"
echo "PASS"

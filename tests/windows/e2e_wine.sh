#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real tessamo.exe under Wine, in Wine's virtual desktop on the X server named
# by DISPLAY (scripts/test-windows.sh sets both up), checked from outside: the
# window's place, size, state and taskbar entry through wininfo.exe after every
# kind of start and in every state, its pixels from screenshots of the X server,
# input through xdotool.
#   e2e_wine.sh <tessamo.exe> <wininfo.exe>
TESSAMO_EXE=$1
WININFO=$2
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../e2e/editing.sh"

# --- A normal start: place, size, editing with the mouse and the keys ----------
start_tessamo
# Every window in one virtual desktop, framed by Wine as Windows frames it; without
# it they would be bare X windows that nothing frames, maximises or moves. (Wine 8
# names the desktop after its setting, Wine 10 plainly.)
xwininfo -root -children | grep -qE '"(Default - Wine desktop|Wine Desktop)"' ||
  fail "Wine's virtual desktop is not there (scripts/windows/wine-session.sh sets it up)"
check_normal "after a normal start"
edit_pattern
through_every_state "after a normal start" "3 4 5"
close_with_alt_f4 "normal start"

# --- Started maximised (start /max, and SW_SHOWMAXIMIZED as a shortcut's "Run:
# Maximized" gives it): restored, it stands where a normal start puts it, as
# Windows counts the window rectangle --------------------------------------------
for start in "start_tessamo /max" "start_tessamo_with 3"; do
  $start
  check_maximised "after $start"
  window_menu r
  check_normal "after $start, restored"
  through_every_state "after $start" "0 0 0"
  close_with_window_menu "$start, closed by the window menu"
done

# --- Started minimised (SW_SHOWMINNOACTIVE, a shortcut's "Run: Minimized") -------
start_tessamo_with 7 "$ENTRY"
check_minimised "after a start with SW_SHOWMINNOACTIVE"
# Where the window would stand, the desktop shows through: one colour only.
shot=$(screenshot)
colours=$(convert "$shot" -crop 976x285+190+237 +repage -format %k info:)
check_eq 1 "$colours" "colours where the window would stand after a minimised start"
wine "$WININFO" restore "$ENTRY"
INFO=$(wine "$WININFO" wait Tessamo 10000 | tr -d '\r' | head -n1) || fail "restoring the taskbar entry showed no window"
check_normal "after restoring a minimised start"
screen_shows "restored after a minimised start" "0 0 0"
through_every_state "after a minimised start" "0 0 0"
close_with_alt_f4 "minimised start"

# --- Any other show command leaves the window normal: SW_SHOWMINIMIZED (Wine's
# `start /min`) and SW_SHOW ----------------------------------------------------
for show in 2 5; do
  start_tessamo_with "$show"
  check_normal "after a start with show command $show"
  through_every_state "after a start with show command $show" "0 0 0"
  close_with_alt_f4 "show command $show"
done

# --- The taskbar entry's window menu closes the program ----------------------------
start_tessamo
wine "$WININFO" close "$ENTRY"
expect_exit "the taskbar entry's Close"
echo "PASS"

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program in a Wayland session (weston, see run-on-weston.sh), where an X
# display (standing in for XWayland) is named as well: which of the two it runs on;
# as a native Wayland client, its size, first focus, Tab, menu mode, editing by
# click and keys, maximise requests (the title bar's button, a double click on the
# title bar, a maximised start), closing by the close button, and the minimised
# start.
#
# What the compositor shows comes from weston itself: the scene graph of its debug
# stream (where the window lies and which part the program declares opaque, its
# client area) and pictures of the output from weston-screenshooter. Input is
# xdotool's on the X server that weston is nested in; weston passes it on to the
# program as Wayland pointer and keyboard events.
source "$E2E_LIB"
E2E_TMP=$(mktemp -d)
trap 'rm -rf "$E2E_TMP"; [[ -n $APP_PID ]] && kill "$APP_PID" 2>/dev/null || true' EXIT

scene_graph() { timeout 5 weston-debug scene-graph 2>/dev/null || true; }

# "X0 Y0 X1 Y1" of a line of the program's view in the scene graph: `position`
# (the whole window) or `opaque` (the client area, without the decoration that the
# program draws itself). Empty while weston shows no such view.
view_rect() { # position|opaque
  scene_graph | awk -v what="$1" '
    /top-level window .Tessamo./ { found = 1; next }
    found && /View [0-9]+ \(/ { exit }
    found && index($0, what ":") { gsub(/->/, " "); gsub(/[^0-9-]+/, " "); print $1, $2, $3, $4; exit }'
}

# Waits for the program's view, then a while (at most 5 s) for its client area,
# which a slow build (the sanitized one) declares some frames after its first.
wait_for_view() {
  for _ in $(seq 100); do
    if [[ -n $(view_rect position) ]]; then
      for _ in $(seq 50); do
        [[ -n $(view_rect opaque) ]] && break
        sleep 0.1
      done
      settle 0.5
      return 0
    fi
    sleep 0.1
  done
  fail "weston shows no window of the program"
}

start_app() {
  env "$@" "$TESSAMO_BIN" >"$E2E_TMP/tessamo.out" 2>&1 &
  APP_PID=$!
}

end_app() {
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=
}

# Where weston's output lies on the X server it is nested in.
read -r OX OY <<<"$(xwininfo -root -tree | sed -n 's/.*"Weston Compositor.* [0-9]*x[0-9]*+\([0-9-]*\)+\([0-9-]*\) .*/\1 \2/p' | head -n1)"
[[ -n $OX ]] || fail "weston's output window is not on the X server"

# Input at the compositor's coordinates. The keyboard goes to the X window under the
# pointer (no window manager there), which is weston's output.
click() { xdotool mousemove $((OX + $1)) $((OY + $2)); settle 0.2; xdotool click 1; settle 0.3; }
press() { xdotool key --delay 80 "$@"; settle 0.3; }

# A picture of the output, with weston's pointer moved off the window (it is in
# the picture) but still on the output.
shot() {
  local dir
  xdotool mousemove $((OX + 1270)) $((OY + 790)); settle 0.3
  dir=$(mktemp -d -p "$E2E_TMP")
  (cd "$dir" && weston-screenshooter) || fail "weston-screenshooter took no picture"
  ls "$dir"/*.png
}

# Whether a cell of the field shows bead `index` exactly on a picture of the output.
shows() { # shot col row index
  local x=$((CX + 4 + 12 * $2)) y=$((CY + 36 + 7 * $3))
  convert "$1" -crop "12x7+$x+$y" +repage -depth 8 "PNG24:$E2E_TMP/cell.png"
  convert "$BEADS_PNG" -crop "12x7+$((12 * $4))+0" +repage -depth 8 "PNG24:$E2E_TMP/bead.png"
  same_pixels "$E2E_TMP/cell.png" "$E2E_TMP/bead.png"
}
check_cell() { # shot col row index
  shows "$1" "$2" "$3" "$4" || fail "field cell ($2, $3) does not show bead $4"
}

# The program still runs, weston shows its window at 976 x 285, and field cell
# (col, row) shows bead `index`.
check_alive_and_intact() { # what col row index
  settle 1
  kill -0 "$APP_PID" 2>/dev/null || { cat "$E2E_TMP/tessamo.out" >&2; fail "the program ended $1"; }
  local x0 y0 x1 y1
  read -r x0 y0 x1 y1 <<<"$(view_rect position)"
  check_eq "976 285" "$((x1 - x0)) $((y1 - y0))" "outer size of the window $1"
  check_cell "$(shot)" "$2" "$3" "$4"
}

# 1. Where an X display is named too (XWayland in a desktop session), the program
#    runs on it: the window is on the X server, and weston shows none.
start_app
find_window --onlyvisible || fail "no window on the X display with both displays named"
[[ -z $(view_rect position) ]] || fail "the program runs on Wayland although an X display is named"
end_app

# 2. If that X display cannot be reached, the program runs on Wayland.
start_app DISPLAY=:97
wait_for_view
end_app

# 3. Asked for Wayland, it is a Wayland client; weston places the window where it
#    likes, at its fixed outer size.
start_app QT_QPA_PLATFORM=wayland
wait_for_view
read -r X0 Y0 X1 Y1 <<<"$(view_rect position)"
check_eq "976 285" "$((X1 - X0)) $((Y1 - Y0))" "outer size of the window"
read -r CX CY CX1 CY1 <<<"$(view_rect opaque)"
[[ -n $CX ]] || fail "the window declares no client area"
CH=$((CY1 - CY))

# The palette has the focus: Right Right pick bead 2 and write nothing; a click on
# a field cell sets it with that bead and focuses the field.
press Right Right
click $((CX + 4 + 12 * 5 + 6)) $((CY + 36 + 7 * 3 + 3))
# Down sets the next cell; Tab goes to the palette, where Right picks bead 3; Tab
# back and Down sets the cell below.
press Down Tab Right Tab Down
# Alt alone enters menu mode: Down moves nothing. Esc leaves it: Down moves again.
press alt
press Down
press Escape Down
s=$(shot)
check_cell "$s" 0 0 0
check_cell "$s" 5 3 2
check_cell "$s" 5 4 2
check_cell "$s" 5 5 3
check_cell "$s" 5 6 3
check_cell "$s" 5 7 0
# The palette's current bead is 3: a click on bead 9 picks it, and the next click
# on the field sets it.
click $((CX + 10 + 12 * 9 + 6)) $((CY + CH - 43 + 10 + 3))
click $((CX + 4 + 12 * 70 + 6)) $((CY + 36 + 7 * 20 + 3))
s=$(shot)
check_cell "$s" 70 20 9

# The maximise button of the title bar (left of the close button) and a double
# click on the title bar: a window of fixed size cannot take the maximised state
# on Wayland, so the window stays as it is, alive, and keeps its pattern. It goes
# on drawing at its own size: an edit after the requests (a window that drew at
# its size in the maximised state would be ended by weston there).
click $((X1 - 40)) $((Y0 + 15))
xdotool mousemove $((OX + X0 + 300)) $((OY + Y0 + 12)); settle 0.2
xdotool click --repeat 2 --delay 80 1; settle 0.5
click $((CX + 4 + 12 * 71 + 6)) $((CY + 36 + 7 * 20 + 3))
check_alive_and_intact "after a maximise request" 70 20 9
check_cell "$(shot)" 71 20 9

# The close button of the window's title bar (drawn by Qt's Wayland decoration at
# its top-right corner) closes the window at once; the exit code is 0.
click $((X1 - 17)) $((Y0 + 15))
wait_exit
check_eq 0 "$APP_EXIT" "exit code after the close button"
APP_PID=

# 4. Started maximised: the window shows normally, at its fixed size, and edits.
start_app QT_QPA_PLATFORM=wayland TESSAMO_SHOW=maximized
wait_for_view
read -r X0 Y0 X1 Y1 <<<"$(view_rect position)"
read -r CX CY CX1 CY1 <<<"$(view_rect opaque)"
press Right Right Right Right
click $((CX + 4 + 12 * 7 + 6)) $((CY + 36 + 7 * 2 + 3))
check_alive_and_intact "after a maximised start" 7 2 4
click $((X1 - 17)) $((Y0 + 15))
wait_exit
check_eq 0 "$APP_EXIT" "exit code after a maximised start"
APP_PID=

# 5. Started minimised: weston shows a new window whatever was asked before; once
#    the window has its first picture, the program asks again and weston shows it
#    no more (weston has no taskbar to restore it from). The program's protocol
#    log tells when the first picture went out (objects are "wl_surface@12" up to
#    libwayland 1.21, Debian 12's, "wl_surface#12" in 1.23, Debian 13's).
start_app QT_QPA_PLATFORM=wayland TESSAMO_SHOW=minimized WAYLAND_DEBUG=1
mapped() { grep -Eq 'wl_surface[@#][0-9]+\.attach\(wl_buffer' "$E2E_TMP/tessamo.out"; }
for _ in $(seq 100); do
  mapped && break
  sleep 0.1
done
mapped || fail "the window got no picture after a minimised start"
for _ in $(seq 30); do
  [[ -z $(view_rect position) ]] && break
  sleep 0.1
done
[[ -z $(view_rect position) ]] || fail "weston shows the window after a minimised start"
settle 0.5
[[ -z $(view_rect position) ]] || fail "the window came back after a minimised start"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended after a minimised start"
end_app
echo "PASS"

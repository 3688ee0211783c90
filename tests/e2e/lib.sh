# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared steps of the end-to-end tests: start the real program on the virtual X
# server, find its window, drive it with xdotool, read pixels off screenshots.
# Sourced by the test scripts; TESSAMO_BIN names the binary under test. The tests
# of the Windows program under Wine use the same steps but for starting it and
# finding its window (../windows/lib.sh).

set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

check_eq() { # expected actual what
  [[ "$1" == "$2" ]] || fail "$3: expected '$1', got '$2'"
}

APP_PID=
WIN=

# Starts the program (extra environment as arguments, e.g. TESSAMO_SHOW=3) and waits
# for its window to be mapped.
start_app() {
  env "$@" "$TESSAMO_BIN" >"${E2E_TMP:-/tmp}/tessamo.out" 2>&1 &
  APP_PID=$!
  find_window --onlyvisible || fail "no window appeared"
  settle
}

# Sets WIN to the window captioned exactly "Tessamo" (xdotool's search ignores
# case, and the toolkit's hidden "tessamo" group leader matches too).
find_window() {
  local w
  for _ in $(seq 100); do
    for w in $(xdotool search "$@" --name '^Tessamo$' 2>/dev/null); do
      if [[ $(xdotool getwindowname "$w" 2>/dev/null) == Tessamo ]]; then
        WIN=$w
        return 0
      fi
    done
    sleep 0.2
  done
  return 1
}

# Starts the program expecting no visible window (a minimised start); waits for the
# window to exist.
start_app_hidden() {
  env "$@" "$TESSAMO_BIN" >"${E2E_TMP:-/tmp}/tessamo.out" 2>&1 &
  APP_PID=$!
  find_window || fail "no window was created"
  settle 1
}

# The ICCCM state of the window: Normal or Iconic.
wm_state() { xprop -id "$WIN" WM_STATE | sed -n 's/.*window state: *//p'; }

# The window's _NET_WM_STATE atoms, comma separated.
net_wm_state() { xprop -id "$WIN" _NET_WM_STATE | sed -n 's/.*= *//p'; }

# Waits for the program to end and sets APP_EXIT to its exit code. (Not to be
# called in a subshell: only this shell can wait for its child.) It waits up to a
# minute: the program itself ends within a second of a close request, but built
# with the sanitizers it takes down its window and checks for leaks for 4 to 11 s
# on a loaded 2-core machine.
APP_EXIT=
wait_exit() {
  for _ in $(seq 600); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$APP_PID" 2>/dev/null; then
    explain_no_exit
    kill -9 "$APP_PID"
    fail "the program did not end"
  fi
  APP_EXIT=0
  wait "$APP_PID" || APP_EXIT=$?
}

# What is known when the program did not end: whether its window is still there,
# whether a window manager runs, and where each of the program's threads waits.
explain_no_exit() {
  local t
  {
    echo "--- the program did not end (process $APP_PID, window $WIN, DISPLAY=$DISPLAY)"
    xwininfo -id "$WIN" 2>&1 | grep -E "Map State|error" || true
    xprop -root _NET_SUPPORTING_WM_CHECK 2>&1 || true
    for t in /proc/"$APP_PID"/task/*; do
      echo "thread $(cat "$t/comm" 2>/dev/null): state $(cut -d' ' -f3 "$t/stat" 2>/dev/null), waits in $(cat "$t/wchan" 2>/dev/null)"
    done
    if command -v gdb >/dev/null; then
      timeout 30 gdb -p "$APP_PID" -batch -ex "thread apply all bt 12" 2>/dev/null | grep -E "^(#|Thread)" || true
    fi
    echo "--- its output"
    tail -n 20 "${E2E_TMP:-/tmp}/tessamo.out" || true
  } >&2
}

settle() { sleep "${1:-0.4}"; }

# Alt+F4 as a person types it. The window manager closes the active window on it,
# so the window is made active first: a click just before may not have made it
# active yet on a loaded machine, and the keys would then close nothing.
press_alt_f4() {
  xdotool windowactivate --sync "$WIN"
  xdotool key alt+F4
}

# Ends a test whose subject is not closing: Alt+F4, and, should the window still be
# there after 10 s, the window manager's close command (the close button) once
# more, saying so. (Now and then on a busy machine the window manager has taken no
# Alt+F4 and the program waits on, idle; test_window.sh checks Alt+F4 itself.)
close_window() {
  press_alt_f4
  for _ in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || return 0
    sleep 0.1
  done
  echo "note: the window was still open 10 s after Alt+F4 (active window: $(xdotool getactivewindow 2>&1)); closing it with the window manager's close" >&2
  wmctrl -i -c "$WIN" 2>/dev/null || true
}

# Client geometry: "X Y W H" of the client area on the screen. Read from the X
# server by default; a test of a window that X does not know as such (a Windows
# program in Wine's desktop) names its own reader in E2E_CLIENT_AREA. While a
# screenshot is read, the place it was taken at (CLIENT_AT_SHOT).
E2E_CLIENT_AREA=${E2E_CLIENT_AREA:-x_client_area}
CLIENT_AT_SHOT=
client_geometry() {
  if [[ -n $CLIENT_AT_SHOT ]]; then echo "$CLIENT_AT_SHOT"; else "$E2E_CLIENT_AREA"; fi
}
x_client_area() {
  xwininfo -id "$WIN" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# Outer geometry of the window, frame included: "X Y W H".
outer_geometry() {
  local frame x y w h
  read -r x y w h <<<"$(client_geometry)"
  frame=$(xprop -id "$WIN" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  local l=0 r=0 t=0 b=0
  [[ -n "$frame" ]] && IFS=, read -r l r t b <<<"$frame"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# Pointer actions at client coordinates, made at the screen place they stand at.
click_at() { # x y [button]
  local cx cy
  read -r cx cy _ _ <<<"$(client_geometry)"
  xdotool mousemove "$((cx + $1))" "$((cy + $2))" click "${3:-1}"
  settle 0.3
}
move_to() { xdotool mousemove --window "$WIN" "$1" "$2"; settle 0.15; }
# Keys to the window WIN, or, where it is not set, to whatever has the focus.
keys() { xdotool key ${WIN:+--window "$WIN"} --delay 80 "$@"; settle 0.4; }

# Saves a screenshot of the whole screen and prints its path.
screenshot() {
  local out=${E2E_TMP:-/tmp}/shot-$RANDOM.png
  import -window root "$out"
  echo "$out"
}

# The colour of one pixel of a screenshot as rrggbb.
pixel() { # file x y
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n '2s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

# Where things are, in client coordinates of the main window: the field's cells
# start inside its 2-pixel edge at (4, 36); the palette's inside the panel, whose
# bottom edge keeps 17 pixels above the client area's bottom.
field_cell_xy() { # col row -> centre of the cell
  echo "$((4 + 12 * $1 + 6)) $((36 + 7 * $2 + 3))"
}
palette_cell_xy() { # index -> centre of the bead
  local h
  read -r _ _ _ h <<<"$(client_geometry)"
  echo "$((10 + 12 * $1 + 6)) $((h - 43 + 10 + 3))"
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/pixels.sh"

# Whether the field's cell (col, row) on a screenshot shows bead `index` exactly.
BEADS_PNG=${BEADS_PNG:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/resources/beads.png}
field_cell_shows() { # shot col row index
  local cx cy
  read -r cx cy _ _ <<<"$(client_geometry)"
  local x=$((cx + 4 + 12 * $2)) y=$((cy + 36 + 7 * $3))
  local tmp=${E2E_TMP:-/tmp}
  convert "$1" -crop "12x7+$x+$y" +repage -depth 8 "PNG24:$tmp/cell.png"
  convert "$BEADS_PNG" -crop "12x7+$((12 * $4))+0" +repage -depth 8 "PNG24:$tmp/bead.png"
  same_pixels "$tmp/cell.png" "$tmp/bead.png"
}

# Fails unless the screen shows each "col row index" given: that bead in the field's
# cell. The screenshot is read with the client area's place as it was when it was
# taken (read before and after it; they agree), and a screen that does not show it
# yet is read again for up to 5 s: a window that has just moved or lost a menu over
# it may be repainted a moment later (under Wine, it is). On failure, the last
# screenshot is kept.
screen_shows() { # what "col row index"...
  local what=$1 before after cell col row index
  shift
  for attempt in $(seq 10); do
    [[ $attempt == 1 ]] || sleep 0.5
    CLIENT_AT_SHOT=
    before=$(client_geometry)
    SHOT=$(screenshot)
    after=$(client_geometry)
    [[ $after == "$before" ]] || continue
    CLIENT_AT_SHOT=$after
    for cell in "$@"; do
      read -r col row index <<<"$cell"
      field_cell_shows "$SHOT" "$col" "$row" "$index" || continue 2
    done
    CLIENT_AT_SHOT=
    return 0
  done
  CLIENT_AT_SHOT=
  local kept=${TMPDIR:-/tmp}/tessamo-e2e-failed.png
  cp "$SHOT" "$kept"
  fail "$what: cell ($col, $row) should show bead $index (client area at $before; screenshot in $kept)"
}

# A logical coordinate of the client area in device pixels, on a display scaled by
# FACTOR: scaled and rounded.
dev() { awk -v v="$1" -v f="$FACTOR" 'BEGIN { printf "%d", int(v * f + 0.5) }'; }

# How many neighbouring rows, and columns, of a picture are alike: "rows cols".
repeats() {
  convert "$1" -depth 8 txt:- | awk -F'[,: ]+' 'NR > 1 {
      x = $1; y = $2; c = $0; sub(/.*#/, "", c); c = substr(c, 1, 6)
      row[y] = row[y] "," c; col[x] = col[x] "," c
      if (x > w) w = x; if (y > h) h = y
    } END {
      r = 0; k = 0
      for (y = 1; y <= h; y++) r += (row[y] == row[y - 1])
      for (x = 1; x <= w; x++) k += (col[x] == col[x - 1])
      print r, k
    }'
}

# Fails unless the bead whose 12 x 7 logical cell starts at (x, y) of a picture of
# the client area is drawn for the device pixels: its cell covers the device pixels
# of the logical rectangle (each edge scaled and rounded); at a whole factor it is
# the bead's master for that factor exactly, at 1 the 12 x 7 picture; above 1 no
# two neighbouring rows or columns are alike (nothing stretched by repeating pixels).
check_crisp_bead() { # client.png x y index what
  local x0 y0 x1 y1 n master
  x0=$(dev "$2"); x1=$(dev $(($2 + 12)))
  y0=$(dev "$3"); y1=$(dev $(($3 + 7)))
  convert "$1" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage -depth 8 "PNG24:$E2E_TMP/cell.png"
  case $FACTOR in
    1 | 2)
      n=$FACTOR
      master=$BEADS_PNG
      [[ $n == 1 ]] || master=${BEADS_PNG%.png}@${n}x.png
      convert "$master" -crop "$((12 * n))x$((7 * n))+$((12 * n * $4))+0" +repage -depth 8 "PNG24:$E2E_TMP/bead.png"
      same_pixels "$E2E_TMP/cell.png" "$E2E_TMP/bead.png" ||
        fail "at ${FACTOR}x $5 is not bead $4 as its ${n}x master shows it"
      ;;
  esac
  if [[ $FACTOR != 1 ]]; then
    check_eq "0 0" "$(repeats "$E2E_TMP/cell.png")" "repeated rows and columns in $5 at ${FACTOR}x"
  fi
}

# check_crisp_bead for each of the field's cells given.
check_crisp_cells() { # client.png "col row index"...
  local picture=$1 cell col row index
  shift
  for cell in "$@"; do
    read -r col row index <<<"$cell"
    check_crisp_bead "$picture" $((4 + 12 * col)) $((36 + 7 * row)) "$index" "cell ($col, $row)"
  done
}

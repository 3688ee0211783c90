# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared steps of the tests of the real tessamo.exe in Wine's virtual desktop, on
# top of ../e2e/lib.sh: start it with each kind of show request, read its window
# from outside through wininfo.exe (another Windows process), and check its place,
# state and taskbar entry. Sourced with TESSAMO_EXE and WININFO set.
# SCALE is the desktop's scale in per cent (100 unless the test sets Wine's DPI):
# Windows counts window rectangles in device pixels, the program in logical units.
# The desktop is the whole X screen, so screen and desktop coordinates agree.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../e2e/lib.sh"
SCALE=${SCALE:-100}
E2E_TMP=$(mktemp -d)
trap 'rm -rf "$E2E_TMP"' EXIT

INFO=
# The main window's info line, or nothing while it does not exist.
window_info() { INFO=$(wine "$WININFO" info Tessamo 2>/dev/null | tr -d '\r' || true); }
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

# lib.sh's helpers read the client area's place from Windows; input goes to screen
# coordinates, where Wine's desktop hands it to the window beneath, and keys to
# the window that has the focus (WIN stays unset).
wine_client_area() { window_info; field client; }
E2E_CLIENT_AREA=wine_client_area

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
  watch_window
  ("$@" >"$E2E_TMP/tessamo.out" 2>&1; echo $? >"$E2E_TMP/exit") &
  INFO=$(wine "$WININFO" wait "$caption" 60000 | tr -d '\r' | head -n1) || fail "no window captioned $caption appeared"
}
# Watches the main window from before it shows until just after (wininfo watch),
# whenever it first shows: at once, or after a minimised start once restored. The
# next check of its place checks its first frame too.
WATCHER=
watch_window() {
  wine "$WININFO" watch Tessamo 60000 >"$E2E_TMP/watch" 2>&1 &
  WATCHER=$!
  for _ in $(seq 100); do
    grep -qs watching "$E2E_TMP/watch" && return 0
    sleep 0.1
  done
  fail "wininfo watch did not start"
}
# Fails unless the window showed first where it stands now, in the state it is in
# now (INFO read after it came there), and stayed there while watched: nobody
# saw it anywhere else.
check_first_frame() { # when
  [[ -n $WATCHER ]] || return 0
  local seen first
  wait "$WATCHER" || fail "$1: the watch saw no window show: $(cat "$E2E_TMP/watch")"
  WATCHER=
  seen=$(tr -d '\r' <"$E2E_TMP/watch" | grep -v '^watching$')
  first=$(head -n1 <<<"$seen" | awk '{print $2, $3, $4, $5, $6}')
  [[ $(wc -l <<<"$seen") == 1 && $first == "$(field outer) $(field state)" ]] ||
    fail "$1: the window should show first where it stands, $(field outer) $(field state), and not move; seen from outside: $(tr '\n' ';' <<<"$seen")"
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
  window_menu c
  expect_exit "$1"
}
# Opens the window menu (Alt+Space) and, once it is open, takes its command by
# its key: x Maximize, r Restore, n Minimize, c Close.
window_menu() { # key
  xdotool key alt+space
  wine "$WININFO" menu 10000 || fail "Alt+Space opened no window menu"
  xdotool key "$1"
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

# Whether device pixels come to the logical units given, to less than one unit.
in_logical_units() { # "device pixels..." "logical units..."
  local device=($1) logical=($2) i
  for i in "${!logical[@]}"; do
    local off=$((100 * device[i] - SCALE * logical[i]))
    ((${off#-} < SCALE)) || return 1
  done
}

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

# Waits up to 5 s for a condition on the window, its info read afresh before each
# look; the last is left in INFO.
wait_for() { # command...
  for _ in $(seq 25); do
    window_info
    "$@" && return 0
    sleep 0.2
  done
  return 1
}
# Whether the window is in a state: normal or maximized and shown, or minimized:
# the entry minimised and the window hidden (or, after a minimised start, not made
# yet).
in_state() { # state
  case $1 in
    minimized) [[ $(field visible) != 1 && $(entry_state) == minimized ]] ;;
    *) [[ "$(field state) $(field visible)" == "$1 1" ]] ;;
  esac
}
normal_in_place() {
  in_state normal && in_logical_units "$(field outer)" "190 237 976 285"
}
maximised_in_place() {
  in_state maximized && in_logical_units "$(field outer | cut -d' ' -f3-)" "976 285" && at_work_area_corner
}
# Wait for the window to be in a state and in its place there, then check that
# the entry owns it and, after a start, that it showed there first.
check_normal() { # when
  wait_for normal_in_place ||
    fail "$1: the window should be shown normal, its rectangle 976 x 285 at (190, 237) in logical units, at $SCALE %: $INFO"
  check_first_frame "$1"
  check_entry "$1"
}
check_maximised() { # when
  wait_for maximised_in_place ||
    fail "$1: the window should be maximised, its rectangle 976 x 285 in logical units at the work area's corner, at $SCALE %: $INFO"
  check_first_frame "$1"
  check_entry "$1"
}
check_minimised() { # when
  wait_for in_state minimized || fail "$1: the window should be hidden, its entry minimised: $INFO"
  [[ -z $INFO ]] || check_entry "$1"
}

# From the normal state, through every other by the window menu (Alt+Space) and
# the taskbar entry, each checked; the field's cell given, if any, is on the
# screen (at 100 %) when the window is maximised and restored.
through_every_state() { # when ["col row index"]
  window_menu x
  check_maximised "$1, maximised by the window menu"
  [[ -z ${2:-} ]] || screen_shows "$1, maximised" "$2"
  window_menu r
  check_normal "$1, restored by the window menu"
  window_menu n
  check_minimised "$1, minimised by the window menu"
  wine "$WININFO" restore "$ENTRY"
  check_normal "$1, restored from the taskbar entry"
  [[ -z ${2:-} ]] || screen_shows "$1, restored from the entry" "$2"
}

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real window with the Orca screen reader: a short session of keys, and what
# Orca would have said, read from its debug file ("SPEECH OUTPUT" lines). Orca runs
# with its default settings but without a synthesizer (with no audio device the
# speech server would hang), on a private D-Bus session with its own accessibility
# bus, so nothing of the machine's own desktop is touched. Run by run-on-xvfb.sh (a
# virtual X server with openbox). ORCA_TRANSCRIPT and ORCA_LOG name files that
# receive the transcript and Orca's whole debug log as well.
# Exits with 77 (skipped) when a package it needs is missing.
set -euo pipefail

skip() {
  echo "SKIP: $1 is not installed (Debian package $2; scripts/install-deps.sh test installs it)"
  exit 77
}

if [[ -z ${ORCA_SESSION_BUS:-} ]]; then
  command -v orca >/dev/null || skip orca orca
  command -v dbus-run-session >/dev/null || skip dbus-run-session dbus-bin
  command -v dbus-send >/dev/null || skip dbus-send dbus-bin
  [[ -x /usr/libexec/at-spi-bus-launcher ]] || skip at-spi-bus-launcher at-spi2-core
  # Orca refuses to start while another Orca of the same user runs, and its
  # --replace would end that one: wait for it to finish instead.
  for _ in $(seq 120); do
    pgrep -x orca >/dev/null || break
    sleep 1
  done
  ! pgrep -x orca >/dev/null || { echo "FAIL: another Orca kept running for two minutes" >&2; exit 1; }
  export ORCA_SESSION_BUS=1
  exec timeout -k 10 150 dbus-run-session -- bash "$0" "$@"
fi

source "$E2E_LIB"
# Orca's major version: "43.1" from Orca 43, "Orca version 48.1, ..." from Orca 48.
orca_major=$(orca --version 2>/dev/null | grep -o '[0-9]\+' | head -n 1)
E2E_TMP=$(mktemp -d)
ORCA_PID=
stop_all() {
  [[ -n $APP_PID ]] && kill "$APP_PID" 2>/dev/null || true
  [[ -n $ORCA_PID ]] && kill -9 "$ORCA_PID" 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap stop_all EXIT

# A home of its own: Orca's settings, and GSettings kept in memory.
export HOME=$E2E_TMP/home XDG_CONFIG_HOME=$E2E_TMP/home/.config XDG_DATA_HOME=$E2E_TMP/home/.local/share
export XDG_CACHE_HOME=$E2E_TMP/home/.cache GSETTINGS_BACKEND=memory
unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
mkdir -p "$HOME" "$E2E_TMP/orca"
# Orca's defaults, but no speech server (an empty factory: every utterance is only
# logged), no braille display and no sounds.
cat >"$E2E_TMP/orca/user-settings.conf" <<'END'
{
  "general": {"speechServerFactory": "", "enableBraille": false, "enableSound": false},
  "profiles": {"default": {"profile": ["Default", "default"]}},
  "pronunciations": {},
  "keybindings": {}
}
END
# Orca writes its debug file through a large buffer; its customization file makes
# it write every line at once, so that the test can follow what it says.
cat >"$E2E_TMP/orca/orca-customizations.py" <<'END'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
END
# Orca 51 reads a whole row with the place of its first cell alone (generator.py,
# _combine_cell_results: the context of a cell, where its description is spoken, only
# for the first), so that after Down it would never say where the current cell is.
# Its users hear the cell's place by turning "Speak full row in GUI tables" off for
# Tessamo, as docs/screen-readers.md says, and so does the test.
if ((orca_major >= 51)); then
  cat >>"$E2E_TMP/orca/orca-customizations.py" <<'END'
from orca import speech_presenter
speech_presenter.get_presenter().set_speak_row_in_gui_table(False)
END
fi
# Orca 51 takes its settings from the user's data folder alone, not --user-prefs.
mkdir -p "$XDG_DATA_HOME"
ln -s "$E2E_TMP/orca" "$XDG_DATA_HOME/orca"

# Switch accessibility on as a desktop does for a screen reader: the accessibility
# bus's status (this starts the bus launcher on the private session bus).
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null ||
  fail "the accessibility bus could not be switched on"

log=$E2E_TMP/orca.log
: >"$log"
# Every utterance in the log, one a line: "SPEECH OUTPUT: 'words'" and the voice,
# written "{...}" right after the words by Orca 43, " {...}" by Orca 48.
said() { sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)'\( voice=[a-z]*\)\{0,1\} \{0,1\}{.*/\1/p" "$log"; }
# Waits until Orca's log has grown past $1 bytes (at most 5 s), then until it has
# kept still for 0.8 s (at most 10 s more).
quiet() { # [size]
  local size=${1:--1} still=0 now
  for _ in $(seq 50); do
    [[ $(stat -c %s "$log") == "$size" ]] || break
    sleep 0.1
  done
  for _ in $(seq 100); do
    now=$(stat -c %s "$log")
    if [[ $now == "$size" ]]; then
      still=$((still + 1))
      ((still < 8)) || return 0
    else
      still=0
      size=$now
    fi
    sleep 0.1
  done
}

orca --user-prefs="$E2E_TMP/orca" --debug-file="$log" >"$E2E_TMP/orca.out" 2>&1 &
ORCA_PID=$!
for _ in $(seq 200); do
  said | grep -q . && break
  kill -0 "$ORCA_PID" 2>/dev/null || fail "Orca did not start: $(cat "$E2E_TMP/orca.out")"
  sleep 0.1
done
said | grep -q . || fail "Orca said nothing within 20 s of its start"
quiet

# Each step has a name and the number of utterances before it, which separates what
# Orca said for it from what it said before: a step begins once Orca has finished
# with the one before.
steps=()
step_starts=()
mark() {
  steps+=("$1")
  step_starts+=("$(said | wc -l)")
}
step() { # name xdotool-key...
  mark "$1"
  shift
  local size
  size=$(stat -c %s "$log")
  xdotool key --window "$WIN" --delay 100 "$@"
  quiet "$size"
}

mark "start: the window opens, the palette has the focus"
size=$(stat -c %s "$log")
start_app
xdotool windowactivate --sync "$WIN"
quiet "$size"
step "Right in the palette: grey is picked" Right
step "Tab to the field" Tab
step "Right: (1, 0) becomes grey" Right
step "Right: (2, 0) becomes grey" Right
step "Down: (2, 1) becomes grey" Down
step "Where Am I (KP_Enter)" KP_Enter
step "title bar (Insert+KP_Enter)" Insert+KP_Enter
move_to $(field_cell_xy 5 3)
step "status bar, pointer over row 3, column 5 (Insert+KP_Enter twice)" Insert+KP_Enter Insert+KP_Enter
mark "end"

# The log is written line by line: nothing is lost when Orca is ended at once.
kill -9 "$ORCA_PID"
wait "$ORCA_PID" 2>/dev/null || true
ORCA_PID=

# What Orca said for step $1, one utterance a line.
said_in_step() {
  said | awk -v from="${step_starts[$1]}" -v to="${step_starts[$1 + 1]}" 'NR > from && NR <= to'
}

# The transcript: each step with what was said, a run of the same words once with
# its count.
transcript=$E2E_TMP/transcript
for ((i = 0; i + 1 < ${#steps[@]}; i++)); do
  echo "== ${steps[$i]}"
  said_in_step "$i" | awk '
    function flush() { if (n > 1) print "  " last " (" n " times)"; else if (n == 1) print "  " last }
    $0 == last { n++; next }
    { flush(); last = $0; n = 1 }
    END { flush() }'
done >"$transcript"
cat "$transcript"
[[ -z ${ORCA_TRANSCRIPT:-} ]] || cp "$transcript" "$ORCA_TRANSCRIPT"
[[ -z ${ORCA_LOG:-} ]] || cp "$log" "$ORCA_LOG"

# Whether Orca said, in step $1, an utterance that begins with $2.
expect_said() { # step words
  said_in_step "$1" | awk -v words="$2" 'index($0, words) == 1 { found = 1 } END { exit !found }' ||
    fail "step '${steps[$1]}': Orca did not say '$2'"
}
expect_said 0 "Tessamo"
expect_said 1 "grey"
expect_said 1 "bead 2 of 21"
expect_said 2 "row 0, column 0"
# Orca 43 and 51 name the table that the focus enters. Orca 48 does not, here or
# in its Where Am I, though the table and its name reach it (its debug log shows
# both): it reads the palette's row of beads, and the cells say where they are.
if ((orca_major < 48 || orca_major >= 51)); then
  expect_said 0 "Palette"
  expect_said 2 "Pattern"
else
  expect_said 0 "bead 1 of 21"
fi
expect_said 3 "grey"
expect_said 3 "row 0, column 1"
expect_said 4 "row 0, column 2"
expect_said 5 "grey"
expect_said 5 "row 1, column 2"
# Down changes the row, and Orca reads the whole row. Orca 43 reads its beads, then
# the current cell's place last; Orca 48 reads the cells in their order, each as
# its bead and place, all but the current one "not selected".
if ((orca_major < 48)); then
  check_eq "row 1, column 2." "$(said_in_step 5 | tail -n 1)" "the last words after Down"
elif ((orca_major >= 51)); then
  check_eq "grey|row 1, column 2" "$(said_in_step 5 | sed 's/\.$//' | paste -sd '|')" \
    "the words after Down, the cell alone"
else
  check_eq "grey." "$(said_in_step 5 | grep -xF -B1 "row 1, column 2." | head -n 1)" \
    "the bead said before the current cell's place after Down"
fi
expect_said 7 "Tessamo"
expect_said 8 "row 3, column 5"
echo PASS

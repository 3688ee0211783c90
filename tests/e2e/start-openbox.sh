#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts openbox on $DISPLAY with the given arguments and waits until it is ready
# to hand out activation: it has announced itself and lists _NET_ACTIVE_WINDOW
# among what it supports. Prints its process id. Now and then openbox cannot open
# a display that has only just come up and exits at once; it is then started
# again, up to five times. Exits 1 with a message if it never comes up.
# Usage: wm=$(start-openbox.sh [OPENBOX ARGUMENT...])
set -euo pipefail
ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" &&
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q "_NET_ACTIVE_WINDOW"
}
log=$(mktemp)
for attempt in 1 2 3 4 5; do
  openbox "$@" >"$log" 2>&1 </dev/null &
  wm=$!
  for _ in $(seq 100); do
    if ready; then
      rm -f "$log"
      echo "$wm"
      exit 0
    fi
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wm" 2>/dev/null || true
  echo "openbox attempt $attempt on $DISPLAY did not come up: $(grep -v debian-menu "$log" | head -3)" >&2
done
rm -f "$log"
echo "FAIL: the window manager did not come up on $DISPLAY" >&2
exit 1

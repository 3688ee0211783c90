#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Waits until the window manager on $DISPLAY is ready to hand out activation: it
# has announced itself and lists _NET_ACTIVE_WINDOW among what it supports. On a
# busy machine openbox can take several seconds; a test that went on without it
# would fail later for a reason that has nothing to do with the program.
# Exits 1 with a message if that has not happened within 30 seconds.
set -euo pipefail
for _ in $(seq 300); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" &&
     xprop -root _NET_SUPPORTED 2>/dev/null | grep -q "_NET_ACTIVE_WINDOW"; then
    exit 0
  fi
  sleep 0.1
done
echo "FAIL: the window manager did not come up on $DISPLAY within 30 s" >&2
exit 1

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Laying out beads on the real window on X11 (editing.sh), then closing it.
source "$E2E_LIB"
source "$(dirname "$E2E_LIB")/editing.sh"
E2E_TMP=$(mktemp -d)
trap 'rm -rf "$E2E_TMP"; [[ -n $APP_PID ]] && kill "$APP_PID" 2>/dev/null || true' EXIT

start_app
xdotool windowactivate --sync "$WIN"; settle
edit_pattern

close_window
wait_exit
check_eq 0 "$APP_EXIT" "exit code after editing"
echo "PASS"

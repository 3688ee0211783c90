#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs one end-to-end test script on a fresh virtual X server with the openbox window
# manager. Usage: run-on-xvfb.sh TEST_SCRIPT TESSAMO_BINARY
# E2E_SCREEN sets the screen's size and depth (default 1280x1024x24).
set -euo pipefail
script=$1
binary=$2
here=$(cd "$(dirname "$0")" && pwd)
export TESSAMO_BIN=$binary E2E_LIB="$here/lib.sh" E2E_START_WM="$here/start-openbox.sh"
exec "$here/xvfb-run.sh" "-screen 0 ${E2E_SCREEN:-1280x1024x24} -nolisten tcp" bash -c '
  set -euo pipefail
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  export XDG_RUNTIME_DIR=$(mktemp -d)
  wm=$("$E2E_START_WM" --sm-disable)
  status=0
  bash "$0" || status=$?
  kill $wm 2>/dev/null || true
  rm -rf "$XDG_RUNTIME_DIR"
  exit $status
' "$script"

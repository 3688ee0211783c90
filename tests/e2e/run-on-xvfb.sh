#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command in an X session of its own: a fresh virtual X server
# (xvfb-run.sh) with the openbox window manager, and no Wayland.
# Usage: run-on-xvfb.sh [--openbox-config FILE] COMMAND [ARGUMENT...]
#        run-on-xvfb.sh TEST_SCRIPT.sh TESSAMO_BINARY
# The second form runs an end-to-end test script, which finds the binary under test
# in TESSAMO_BIN and its helpers in E2E_LIB (lib.sh). E2E_SCREEN sets the screen's
# size and depth (default 1280x1024x24). Skips (exit code 77) when Xvfb or openbox
# is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh test installs it)"
    exit 77
  fi
done
export E2E_OPENBOX_CONFIG=
if [[ $1 == --openbox-config ]]; then
  E2E_OPENBOX_CONFIG=$2
  shift 2
fi
if [[ $1 == *.sh ]]; then
  export TESSAMO_BIN=$2
  set -- bash "$1"
fi
export E2E_LIB="$here/lib.sh" E2E_START_WM="$here/start-openbox.sh"
exec "$here/xvfb-run.sh" "-screen 0 ${E2E_SCREEN:-1280x1024x24} -nolisten tcp" bash -c '
  set -euo pipefail
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  export XDG_RUNTIME_DIR=$(mktemp -d)
  wm_args=(--sm-disable)
  [[ -n $E2E_OPENBOX_CONFIG ]] && wm_args+=(--config-file "$E2E_OPENBOX_CONFIG")
  wm=$("$E2E_START_WM" "${wm_args[@]}")
  status=0
  "$@" || status=$?
  kill $wm 2>/dev/null || true
  rm -rf "$XDG_RUNTIME_DIR"
  exit $status
' bash "$@"

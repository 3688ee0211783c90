#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on a fresh virtual X server under openbox with the test's own
# configuration (openbox-rc.xml: no key or mouse bindings), e.g.
#   tests/x11/run-with-openbox.sh build-test/tests/tst_xinputmodel
# Skips (exit code 77) when Xvfb or openbox is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh test installs it)"
    exit 77
  fi
done
export OPENBOX_RC="$here/openbox-rc.xml" START_WM="$here/../e2e/start-openbox.sh"
exec "$here/../e2e/xvfb-run.sh" "-screen 0 1280x1024x24 -nolisten tcp" bash -c '
  set -euo pipefail
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR=$(mktemp -d)
  wm=$("$START_WM" --sm-disable --config-file "$OPENBOX_RC")
  status=0
  "$@" || status=$?
  kill $wm 2>/dev/null || true
  rm -rf "$XDG_RUNTIME_DIR"
  exit $status
' bash "$@"

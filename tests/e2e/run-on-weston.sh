#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs one end-to-end test script in a Wayland session: Debian's weston compositor
# with its desktop shell, nested in a fresh virtual X server. Weston's headless
# backend has no seat, so no window there ever gets the keyboard focus or any
# input; nested in Xvfb, weston has a real seat, and what xdotool does on the X
# server reaches the program as ordinary Wayland pointer and keyboard events.
# Usage: run-on-weston.sh TEST_SCRIPT TESSAMO_BINARY QT_PLATFORM_PLUGIN_DIR
# Exits with 77 (skipped) when a package it needs is missing.
set -euo pipefail
script=$1
binary=$2
plugins=$3

skip() {
  echo "SKIP: $1 is not installed (Debian package $2; scripts/install-deps.sh test installs it)"
  exit 77
}
command -v weston >/dev/null || skip weston weston
command -v weston-debug >/dev/null || skip weston-debug weston
command -v weston-screenshooter >/dev/null || skip weston-screenshooter weston
# Qt's Wayland platform plugin: libqwayland-generic.so up to Qt 6.8, one
# libqwayland.so for every shell in Qt 6.11.
[[ -e $plugins/libqwayland-generic.so || -e $plugins/libqwayland.so ]] || skip "Qt's Wayland platform plugin" qt6-wayland
command -v Xvfb >/dev/null || skip Xvfb xvfb
command -v xdotool >/dev/null || skip xdotool xdotool
command -v compare >/dev/null || skip compare imagemagick

here=$(cd "$(dirname "$0")" && pwd)
export TESSAMO_BIN=$binary E2E_LIB="$here/lib.sh"
exec "$here/xvfb-run.sh" "-screen 0 1280x800x24 -nolisten tcp" bash -c '
  set -euo pipefail
  unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME WAYLAND_DISPLAY TESSAMO_SHOW
  export XDG_RUNTIME_DIR=$(mktemp -d)
  # --debug opens the compositor'\''s debug streams (its scene graph) and lets
  # weston-screenshooter take pictures of the output.
  weston --backend=x11-backend.so --use-pixman --width=1280 --height=800 \
    --socket=tessamo-test --idle-time=0 --debug --log="$XDG_RUNTIME_DIR/weston.log" \
    >/dev/null 2>&1 &
  compositor=$!
  for _ in $(seq 100); do
    [[ -S $XDG_RUNTIME_DIR/tessamo-test ]] && break
    sleep 0.1
  done
  if [[ ! -S $XDG_RUNTIME_DIR/tessamo-test ]]; then
    echo "FAIL: weston did not start" >&2
    cat "$XDG_RUNTIME_DIR/weston.log" >&2 || true
    exit 1
  fi
  export WAYLAND_DISPLAY=tessamo-test
  status=0
  bash "$0" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "--- weston log" >&2
    tail -n 20 "$XDG_RUNTIME_DIR/weston.log" >&2 || true
  fi
  kill $compositor 2>/dev/null || true
  wait $compositor 2>/dev/null || true
  rm -rf "$XDG_RUNTIME_DIR"
  exit $status
' "$script"

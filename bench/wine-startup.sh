#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up of the Windows build under Wine, against the smallest Qt Widgets program
# with one empty window (StartupBaseline.cpp, cross-built alike): the time from
# starting the program until its window is visible, as wininfo.exe sees it from
# another Windows process, in Wine's virtual desktop on Xvfb. Runs alternate, so
# drift hits both alike; prints the medians and their ratio. A measurement, never
# a test: nothing fails on timings.
#   bash bench/wine-startup.sh [build-windows]      after scripts/build-windows.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")
runs=${STARTUP_RUNS:-11}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
wininfo=$build/tests/wininfo.exe
bare=$build/tests/wine_startup_baseline.exe
work=$(mktemp -d)
source "$root/scripts/windows/wine-session.sh"
trap 'end_wine_session; rm -rf "$work"' EXIT
start_wine_session "$work"
(cd "$work" && unzip -q "$build/Tessamo-$version-win64.zip")
real=$(echo "$work"/Tessamo-*/tessamo.exe)
# The bare program loads the same Qt from the program's folder.
cp "$bare" "$(dirname "$real")/"
bare=$(dirname "$real")/$(basename "$bare")

# Milliseconds from start to visible window; the window is closed with Alt+F4.
time_one() { # program caption
  wine "$wininfo" wait "$2" 60000 >"$work/seen" &
  local watcher=$!
  sleep 2 # the watcher is polling by now
  local t0
  t0=$(date +%s%3N)
  wine "$1" >/dev/null 2>&1 &
  local program=$!
  wait "$watcher" || { echo "no window captioned $2" >&2; return 1; }
  local seen
  seen=$(sed -n 's/^at \([0-9]*\).*/\1/p' "$work/seen")
  sleep 0.5
  xdotool key alt+F4
  wait "$program" || true
  echo $((seen - t0))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

time_one "$real" Tessamo >/dev/null # the first run fills the file cache
time_one "$bare" wine_startup_baseline >/dev/null
: >"$work/real" && : >"$work/bare"
for _ in $(seq "$runs"); do
  time_one "$real" Tessamo >>"$work/real"
  time_one "$bare" wine_startup_baseline >>"$work/bare"
done
m_real=$(median <"$work/real")
m_bare=$(median <"$work/bare")
echo "start-up under Wine until the window is visible, median of $runs alternating runs:"
echo "  tessamo.exe        $m_real ms   (runs: $(tr '\n' ' ' <"$work/real"))"
echo "  bare Qt window     $m_bare ms   (runs: $(tr '\n' ' ' <"$work/bare"))"
awk -v r="$m_real" -v b="$m_bare" 'BEGIN { printf "  ratio              %.2fx\n", r / b }'

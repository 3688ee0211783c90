#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Counts the instructions of a start-up under callgrind: the program and the empty
# window of bench/StartupBaseline.cpp, each from exec until a second X client sees
# its window mapped and painted (tessamo_bench_shown then ends it). Unlike times,
# the counts hardly move with the machine's load. Prints each program's total and
# keeps the profiles for callgrind_annotate.
#
#   bench/startup-profile.sh [build-dir] [out-dir]
#       build-dir: default build-bench in the source tree (as bench/run.sh)
#       out-dir:   where the profiles go, default a new folder under /tmp
#
# Needs valgrind and what bench/run.sh needs. A profile holds the process's main
# thread and its helper threads. Qt starts dbus-launch where no session bus is
# named; valgrind follows that fork too, so a run writes two profiles per program:
# the smaller is the forked child's, the program's own is the larger.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-bench}")
out=$(realpath -m "${2:-$(mktemp -d /tmp/tessamo-startup-profile.XXXXXX)}")
mkdir -p "$out"

source "$root/bench/session.sh"
bench_build "$root" "$build"

runtime=$(mktemp -d)
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# The same server and environment as bench/run.sh's start-up timing.
bench_xvfb /dev/null || exit 1
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= TESSAMO_SHOW= XDG_RUNTIME_DIR=$runtime

for program in "tessamo:$build/app/tessamo" "empty:$build/bench/tessamo_bench_startup_baseline"; do
  name=${program%%:*}
  "$build/bench/tessamo_bench_shown" valgrind --tool=callgrind \
    --callgrind-out-file="$out/$name.%p.callgrind" "${program#*:}" >/dev/null 2>"$out/$name.log"
  largest=$(for f in "$out/$name".*.callgrind; do
    echo "$(awk '/^(summary|totals):/ { print $2; exit }' "$f") $f"
  done | sort -n | tail -1)
  awk -v n="$name" -v i="${largest%% *}" -v f="${largest#* }" \
    'BEGIN { printf "%-8s %6.2f million instructions  %s\n", n, i / 1e6, f }'
done
echo "inclusive costs: callgrind_annotate --inclusive=yes <profile>" >&2

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the benchmarks when needed, runs them all and prints one table: each figure
# as the median of repeated measurements, next to its baseline measured in the same
# run on the same machine, their ratio and the target. Timings are never a test
# result: the script exits 0 whatever the ratios are, and non-zero only when
# something could not be built or run.
#
#   bench/run.sh [build-dir]      default build dir: build-bench in the source tree
#
# Environment: REPS (repetitions of each widget benchmark, default 9), STARTUP_RUNS
# (start-ups of each program, default 21), SWEEP_RUNS (memory sweeps of each, default
# 5). Needs cmake, g++, qt6-base-dev, libbenchmark-dev, libxcb1-dev, xvfb,
# x11-utils (xdpyinfo), gawk or mawk, coreutils.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-bench}")
reps=${REPS:-9}
startup_runs=${STARTUP_RUNS:-21}
sweep_runs=${SWEEP_RUNS:-5}

source "$root/bench/session.sh"
bench_build "$root" "$build"
if [[ ! -x $build/bench/tessamo_bench_shown ]]; then
  echo "bench/run.sh: the start-up timer was not built: it needs libxcb's headers (libxcb1-dev)" >&2
  exit 1
fi

work=$(mktemp -d)
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work QT_QPA_PLATFORMTHEME= TESSAMO_SHOW=

# ---- painting, editing, the readout: offscreen platform, one process ----------------
echo "running the widget benchmarks ($reps repetitions each) ..." >&2
QT_QPA_PLATFORM=offscreen "$build/bench/tessamo_bench_widgets" \
  --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/widgets.json" --benchmark_out_format=json >"$work/widgets.txt" 2>"$work/widgets.err" || {
  cat "$work/widgets.err" >&2
  exit 1
}
if grep -q 'ERROR OCCURRED' "$work/widgets.txt"; then
  grep 'ERROR OCCURRED' "$work/widgets.txt" >&2
  exit 1
fi

# Prints the value of `key` in the result whose name starts with `name`: the median
# over the repetitions, or the single result of a case run once. (Google Benchmark's
# JSON puts one key per line.)
result_value() { # name key
  awk -v name="$1" -v key="$2" '
    /"name":/ { n = $0; sub(/.*"name": "/, "", n); sub(/".*/, "", n) }
    index($0, "\"" key "\":") && index(n, name) == 1 && (name ~ /Repaints/ || n ~ /_median$/) {
      v = $0; sub(/.*: /, "", v); sub(/,$/, "", v); print v; exit
    }
  ' "$work/widgets.json"
}

# ---- memory and start-up: whole processes on a virtual X server ------------------------
bench_xvfb "$work/xvfb.log" || exit 1
export QT_QPA_PLATFORM=xcb

# Resident memory after a pointer move to every cell: "<resident KiB> <peak KiB>".
echo "memory after a sweep over the 1,920 cells ($sweep_runs runs of each program) ..." >&2
: >"$work/sweep_real" && : >"$work/sweep_bare"
for _ in $(seq "$sweep_runs"); do
  timeout 120 "$build/bench/tessamo_bench_sweep" >>"$work/sweep_real"
  timeout 120 "$build/bench/tessamo_bench_sweep_baseline" >>"$work/sweep_bare"
done

# Start-up as a second X client sees it: "<ms to mapped> <ms to painted> <peak KiB>".
echo "timing start-up ($startup_runs runs of each program) ..." >&2
shown=$build/bench/tessamo_bench_shown
real=$build/app/tessamo
bare=$build/bench/tessamo_bench_startup_baseline
"$shown" "$real" >/dev/null # warm the file cache for both
"$shown" "$bare" >/dev/null
: >"$work/real" && : >"$work/bare"
for _ in $(seq "$startup_runs"); do # alternating, so drift hits both alike
  "$shown" "$real" >>"$work/real"
  "$shown" "$bare" >>"$work/bare"
done
median() { # file column
  awk -v c="$2" '{ print $c }' "$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ---- the table -------------------------------------------------------------------------
row() { # figure measured baseline unit target-ratio
  awk -v f="$1" -v m="$2" -v b="$3" -v u="$4" -v t="$5" 'BEGIN {
    r = m / b
    printf "| %-26s | %12.2f %-3s | %12.2f %-3s | %7.2fx | %-10s | %-4s |\n", f, m, u, b, u, r, sprintf("<= %gx", t), (r <= t ? "yes" : "no")
  }'
}
mib() { awk -v v="$1" 'BEGIN { print v / 1024 }'; }

fr_m=$(result_value BM_FullRepaint/measured real_time)
fr_b=$(result_value BM_FullRepaint/baseline real_time)
fr2_m=$(result_value BM_FullRepaint2x/measured real_time)
fr2_b=$(result_value BM_FullRepaint2x/baseline real_time)
fr15_m=$(result_value BM_FullRepaint1.5x/measured real_time)
fr15_b=$(result_value BM_FullRepaint1.5x/baseline real_time)
ed_m=$(result_value BM_OneEdit/measured real_time)
ed_b=$(result_value BM_OneEdit/baseline real_time)
ro_m=$(result_value BM_Readout/measured real_time)
ro_b=$(result_value BM_Readout/baseline real_time)
ed_n=$(result_value BM_OneEdit/nested real_time)
ro_n=$(result_value BM_Readout/nested real_time)
in_cell_moves=$(result_value BM_ReadoutRepaints in_cell_moves)
in_cell_repaints=$(result_value BM_ReadoutRepaints in_cell_repaints)

echo "| figure                     |         measured |         baseline |    ratio | target     | met? |"
echo "|----------------------------|------------------|------------------|----------|------------|------|"
row "full repaint (1,920)" "$fr_m" "$fr_b" us 10
row "full repaint at 2x" "$fr2_m" "$fr2_b" us 10
row "one edit" "$ed_m" "$ed_b" us 1.75
row "readout, per move" "$ro_m" "$ro_b" ns 2.0
printf "| %-26s | %16s | %16s | %8s | %-10s | %-4s |\n" "readout, in-cell paints" \
  "$(printf '%.0f of %.0f' "$in_cell_repaints" "$in_cell_moves")" "-" "-" "none" \
  "$(awk -v n="$in_cell_repaints" 'BEGIN { print (n + 0 == 0) ? "yes" : "no" }')"
row "memory after sweep (1,920)" "$(mib "$(median "$work/sweep_real" 1)")" "$(mib "$(median "$work/sweep_bare" 1)")" MiB 1.10
row "start-up, window shown" "$(median "$work/real" 2)" "$(median "$work/bare" 2)" ms 1.10
row "start-up, peak memory" "$(mib "$(median "$work/real" 3)")" "$(mib "$(median "$work/bare" 3)")" MiB 1.10
echo
echo "Medians: widget figures over $reps repetitions (offscreen platform); memory over"
echo "$sweep_runs sweeps and start-up over $startup_runs alternating runs of each program on Xvfb."
echo "Baselines: one blit of a 960 x 168 picture (at 2x: of the field's 1920 x 336 picture); a"
echo "press repainting one 12 x 7 picture on a bare widget; the same moves to a bare widget that"
echo "ignores them; a bare program that sets a label's text on every move of the same sweep; a"
echo "minimal Qt Widgets program with one empty window. Start-up is the time from starting the"
echo "process until a second X client sees its window mapped and painted; peak memory is the"
echo "peak resident set until then."
echo
awk -v m="$fr15_m" -v b="$fr15_b" 'BEGIN {
  printf "For scale, not a target: a full repaint at 1.5x, every bead resampled from its 2x\n"
  printf "master, takes %.2f us (%.2fx one blit of the field at 1.5x).\n", m, m / b
}'
echo
awk -v em="$ed_m" -v en="$ed_n" -v eb="$ed_b" -v rm="$ro_m" -v rn="$ro_n" -v rb="$ro_b" \
    -v mr="$(median "$work/real" 1)" -v mb="$(median "$work/bare" 1)" 'BEGIN {
  print "For scale, not targets: the same bare work done by a scroll area where the field"
  print "sits, inside a window of the main window'"'"'s size, so that input and paints take the"
  print "toolkit'"'"'s path to a nested control:"
  printf "- one edit %.2f us (%.2fx the bare window; the field takes %.2fx this)\n", en, en / eb, em / en
  printf "- readout  %.2f ns (%.2fx the bare window; the field takes %.2fx this)\n", rn, rn / rb, rm / rn
  printf "- start-up until the window is mapped (not yet painted): %.2f ms against %.2f ms (%.2fx)\n", mr, mb, mr / mb
}'

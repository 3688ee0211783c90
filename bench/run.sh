#!/usr/bin/env bash
# Builds the benchmarks when needed, runs them all and prints one table: each figure
# as the median of repeated measurements, next to its baseline measured in the same
# run on the same machine, their ratio and the target. Timings are never a test
# result: the script exits 0 whatever the ratios are, and non-zero only when
# something could not be built or run.
#
#   bench/run.sh [build-dir]      default build dir: build-bench in the source tree
#
# Environment: REPS (repetitions of each widget benchmark, default 9), STARTUP_RUNS
# (start-ups of each program, default 21). Needs cmake, g++, qt6-base-dev,
# libbenchmark-dev, xvfb, x11-utils (xdpyinfo), time, gawk or mawk, coreutils.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-bench}")
reps=${REPS:-9}
startup_runs=${STARTUP_RUNS:-21}

if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target tessamo_bench >/dev/null

work=$(mktemp -d)
xvfb_pid=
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

# ---- start-up: the real program and the empty-window program on a virtual X server -----
display=
for n in $(seq 90 120); do
  [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
  display=:$n
  break
done
[[ -n $display ]] || { echo "no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
DISPLAY=$display xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; exit 1; }

# One start-up: milliseconds from start to exit, and the peak resident set in KiB.
start_once() { # program
  local t0 t1
  t0=$(date +%s%N)
  DISPLAY=$display QT_QPA_PLATFORM=xcb /usr/bin/time -f %M -o "$work/rss" \
    timeout 30 "$1" >"$work/startup.out" 2>&1 || { cat "$work/startup.out" >&2; exit 1; }
  t1=$(date +%s%N)
  echo "$(( (t1 - t0) / 1000 )) $(tail -1 "$work/rss")"
}

echo "timing start-up ($startup_runs runs of each program) ..." >&2
real=$build/bench/tessamo_bench_startup
bare=$build/bench/tessamo_bench_startup_baseline
start_once "$real" >/dev/null # warm the file cache for both
start_once "$bare" >/dev/null
: >"$work/real" && : >"$work/bare"
for _ in $(seq "$startup_runs"); do # alternating, so drift hits both alike
  start_once "$real" >>"$work/real"
  start_once "$bare" >>"$work/bare"
done
median() { # file column
  awk -v c="$2" '{ print $c }' "$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ---- the table -------------------------------------------------------------------------
row() { # figure measured baseline unit target-ratio
  awk -v f="$1" -v m="$2" -v b="$3" -v u="$4" -v t="$5" 'BEGIN {
    r = m / b
    printf "| %-24s | %12.2f %-3s | %12.2f %-3s | %7.2fx | %-10s | %-4s |\n", f, m, u, b, u, r, sprintf("<= %gx", t), (r <= t ? "yes" : "no")
  }'
}

fr_m=$(result_value BM_FullRepaint/measured real_time)
fr_b=$(result_value BM_FullRepaint/baseline real_time)
ed_m=$(result_value BM_OneEdit/measured real_time)
ed_b=$(result_value BM_OneEdit/baseline real_time)
ro_m=$(result_value BM_Readout/measured real_time)
ro_b=$(result_value BM_Readout/baseline real_time)
ed_n=$(result_value BM_OneEdit/nested real_time)
ro_n=$(result_value BM_Readout/nested real_time)
in_cell_moves=$(result_value BM_ReadoutRepaints in_cell_moves)
in_cell_repaints=$(result_value BM_ReadoutRepaints in_cell_repaints)
st_m=$(median "$work/real" 1)
st_b=$(median "$work/bare" 1)
rss_m=$(median "$work/real" 2)
rss_b=$(median "$work/bare" 2)

echo "| figure                   |         measured |         baseline |    ratio | target     | met? |"
echo "|--------------------------|------------------|------------------|----------|------------|------|"
row "full repaint (1,920)" "$fr_m" "$fr_b" us 10
row "one edit" "$ed_m" "$ed_b" us 1.5
row "readout, per move" "$ro_m" "$ro_b" ns 1.5
printf "| %-24s | %16s | %16s | %8s | %-10s | %-4s |\n" "readout, in-cell paints" \
  "$(printf '%.0f of %.0f' "$in_cell_repaints" "$in_cell_moves")" "-" "-" "none" \
  "$(awk -v n="$in_cell_repaints" 'BEGIN { print (n + 0 == 0) ? "yes" : "no" }')"
row "start-up, time" "$(awk -v v="$st_m" 'BEGIN { print v / 1000 }')" "$(awk -v v="$st_b" 'BEGIN { print v / 1000 }')" ms 1.25
row "start-up, peak memory" "$(awk -v v="$rss_m" 'BEGIN { print v / 1024 }')" "$(awk -v v="$rss_b" 'BEGIN { print v / 1024 }')" MiB 1.15
echo
echo "Medians: widget figures over $reps repetitions (offscreen platform), start-up over"
echo "$startup_runs alternating runs of each program on Xvfb. Baselines: one blit of a 960 x 168"
echo "picture; a press repainting one 12 x 7 picture on a bare widget; the same moves to a bare"
echo "widget that ignores them; a minimal Qt Widgets program with one empty window."
echo
awk -v em="$ed_m" -v en="$ed_n" -v eb="$ed_b" -v rm="$ro_m" -v rn="$ro_n" -v rb="$ro_b" 'BEGIN {
  print "For scale, not targets: the same bare work done by a scroll area where the field"
  print "sits, inside a window of the main window'"'"'s size, so that input and paints take the"
  print "toolkit'"'"'s path to a nested control:"
  printf "- one edit %.2f us (%.2fx the bare window; the field takes %.2fx this)\n", en, en / eb, em / en
  printf "- readout  %.2f ns (%.2fx the bare window; the field takes %.2fx this)\n", rn, rn / rb, rm / rn
}'

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the benchmark scripts share: building the benchmarks where needed, and the
# virtual X server the whole-process measurements run on. Sourced.

# Configures `build` (RelWithDebInfo) unless it is configured, and builds the
# benchmarks in it.
bench_build() { # root build
  if [[ ! -f $2/CMakeCache.txt ]]; then
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$2" -j"$(nproc)" --target tessamo_bench >/dev/null
}

# Starts Xvfb on a free display, waits for it, and exports DISPLAY; its process id
# goes to xvfb_pid, for the caller to end. A black root window (-br): until a
# window's first frame arrives it shows black, which is how the second X client
# tells a painted window from a merely mapped one. -noreset: the server stays up
# between clients.
xvfb_pid=
bench_xvfb() { # log
  local display= n
  for n in $(seq 90 120); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    display=:$n
    break
  done
  [[ -n $display ]] || { echo "no free X display number" >&2; return 1; }
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -br -noreset >"$1" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=$display
}

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by what needs a virtual X server of its own (tests/e2e/xvfb-run.sh,
# scripts/windows/wine-session.sh). The server chooses its display number itself
# (-displayfd): it takes the first number whose lock it can create, and reports it
# once it accepts connections. Programs started side by side, by this suite or by
# any other on the machine, thus never guess the same free number (as `xvfb-run -a`
# does, looking for a missing lock file and only then starting the server).
#   start_xvfb WORK_FOLDER "SERVER ARGUMENTS"   sets DISPLAY and XVFB_PID, or fails
#   stop_xvfb                                   stops it and waits until it has gone

XVFB_PID=
start_xvfb() {
  local work=$1 server_args=$2
  # shellcheck disable=SC2086 # the server arguments are words
  Xvfb -displayfd 3 $server_args 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 300); do
    [[ -s $work/display ]] && break
    if ! kill -0 "$XVFB_PID" 2>/dev/null; then
      XVFB_PID=
      break
    fi
    sleep 0.1
  done
  local display
  display=$(head -n 1 "$work/display")
  if [[ -z $display ]]; then
    echo "FAIL: the virtual X server did not start" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=:$display
}

stop_xvfb() {
  if [[ -n $XVFB_PID ]]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  XVFB_PID=
}

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on a virtual X server of its own, then stops the server and waits
# until it has gone. The server chooses its display number itself (-displayfd): it
# takes the first number whose lock it can create, and reports it once it accepts
# connections. Tests started side by side, by this suite or by any other on the
# machine, thus never guess the same free number (as `xvfb-run -a` does, looking
# for a missing lock file and only then starting the server), and the next test
# cannot lose its display to a server that is still shutting down.
# Usage: xvfb-run.sh "SERVER ARGUMENTS" COMMAND [ARGUMENT...]
set -euo pipefail
server_args=$1
shift
work=$(mktemp -d)
server=
stop_server() {
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# shellcheck disable=SC2086 # the server arguments are words
Xvfb -displayfd 3 $server_args 3>"$work/display" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 300); do
  [[ -s $work/display ]] && break
  if ! kill -0 "$server" 2>/dev/null; then
    server=
    break
  fi
  sleep 0.1
done
display=$(head -n 1 "$work/display")
if [[ -z $display ]]; then
  echo "FAIL: the virtual X server did not start" >&2
  cat "$work/server.log" >&2
  exit 1
fi

status=0
DISPLAY=:$display "$@" || status=$?
exit $status

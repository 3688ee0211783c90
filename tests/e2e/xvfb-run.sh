#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# `xvfb-run -a` with the given server arguments, then waits until that server has
# gone. xvfb-run stops its server without waiting for it: a test started right
# after could take the same display number while the old server is still shutting
# down, and lose its connection socket when the old server removes it on the way out.
# Usage: xvfb-run.sh "SERVER ARGUMENTS" COMMAND [ARGUMENT...]
set -euo pipefail
server_args=$1
shift
note=$(mktemp)
status=0
xvfb-run -a -s "$server_args" bash -c 'echo "${DISPLAY#:}" >"$0"; exec "$@"' "$note" "$@" || status=$?
display=$(cat "$note")
rm -f "$note"
if [[ -n $display ]]; then
  for _ in $(seq 100); do
    [[ -e /tmp/.X$display-lock ]] || break
    sleep 0.1
  done
fi
exit $status

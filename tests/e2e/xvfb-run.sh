#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on a virtual X server of its own (../support/xvfb.sh), then stops
# the server and waits until it has gone, so that the next test cannot lose its
# display to a server that is still shutting down.
# Usage: xvfb-run.sh "SERVER ARGUMENTS" COMMAND [ARGUMENT...]
set -euo pipefail
server_args=$1
shift
source "$(dirname "$0")/../support/xvfb.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
start_xvfb "$work" "$server_args"

status=0
"$@" || status=$?
exit $status

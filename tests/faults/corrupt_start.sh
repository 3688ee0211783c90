#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real entry sequence with a bead strip that does not decode, on an X server:
# the "Application Error" box appears, the main window never does, and once the
# box is answered the process ends with exit code 1.
# Usage (on a display): corrupt_start.sh PATH-TO-TESSAMO_CORRUPT
set -u
binary=$1
work=$(mktemp -d)
cd "$work" || exit 2

"$binary" >"$work/out" 2>"$work/err" </dev/null &
pid=$!
cleanup() {
    kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Application Error$' | head -n 1)
if [ -z "$box" ]; then
    echo "FAIL: no \"Application Error\" box appeared"
    sed 's/^/  | /' "$work/err"
    exit 1
fi
if xdotool search --name '^Tessamo$' >/dev/null 2>&1; then
    echo "FAIL: the main window exists although it could not be created"
    exit 1
fi

xdotool windowfocus --sync "$box"
xdotool key Return

code=
# Up to a minute: built with the sanitizers, ending takes seconds on a busy machine.
for _ in $(seq 1 600); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        code=$?
        break
    fi
    sleep 0.1
done
if [ -z "$code" ]; then
    echo "FAIL: the process did not end after the box was answered"
    exit 1
fi
if [ "$code" -ne 1 ]; then
    echo "FAIL: exit code $code, expected 1"
    exit 1
fi
echo "PASS: the failed start was reported and ended with exit code 1"
exit 0

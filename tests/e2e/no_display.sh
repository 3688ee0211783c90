#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Started where there is no display, the program prints one line saying so and
# exits with code 1, without aborting and without leaving a core dump. Qt's option
# -platform names a display as QT_QPA_PLATFORM does: with it, the program starts.
# Usage: no_display.sh PATH-TO-TESSAMO
set -u
binary=$1
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 2
ulimit -c unlimited 2>/dev/null || true

fail=0

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" >"$work/out" 2>"$work/err" </dev/null
code=$?

if [ "$code" -ne 1 ]; then
    echo "FAIL: exit code $code, expected 1"
    fail=1
fi
lines=$(wc -l <"$work/err")
if [ "$lines" -ne 1 ]; then
    echo "FAIL: $lines lines on stderr, expected 1:"
    sed 's/^/  | /' "$work/err"
    fail=1
fi
if ! grep -q 'cannot start: no display' "$work/err"; then
    echo "FAIL: stderr does not say that there is no display:"
    sed 's/^/  | /' "$work/err"
    fail=1
fi
if [ -s "$work/out" ]; then
    echo "FAIL: unexpected output on stdout"
    fail=1
fi
if ls "$work" | grep -q '^core'; then
    echo "FAIL: a core file was written"
    fail=1
fi
[ "$fail" -eq 0 ] && echo "PASS: $(cat "$work/err")"

# With no display in the environment, -platform offscreen (or --platform) starts
# the program on Qt's offscreen platform: it is still running seconds later, having
# said nothing of a display. A refused start ends at once.
for option in -platform --platform; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" "$option" offscreen \
        >"$work/out" 2>"$work/err" </dev/null &
    pid=$!
    sleep 3
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        echo "FAIL: with $option offscreen the program ended (exit code $?) instead of running:"
        sed 's/^/  | /' "$work/err"
        fail=1
    elif grep -q 'cannot start' "$work/err"; then
        echo "FAIL: with $option offscreen the program says it cannot start:"
        sed 's/^/  | /' "$work/err"
        fail=1
    else
        echo "PASS: $option offscreen started the program with no display set"
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
done
exit "$fail"

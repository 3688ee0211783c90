#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Started where there is no display, the program prints one line saying so and
# exits with code 1, without aborting and without leaving a core dump.
# Usage: no_display.sh PATH-TO-TESSAMO
set -u
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
ulimit -c unlimited 2>/dev/null || true

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" >"$work/out" 2>"$work/err" </dev/null
code=$?

fail=0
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
exit "$fail"

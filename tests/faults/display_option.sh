#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Qt's option -display names the X display as DISPLAY does: started with neither
# DISPLAY, WAYLAND_DISPLAY nor QT_QPA_PLATFORM set but with `-display` (or
# `--display`) naming the X server, the program opens its window there.
# Usage (on a display, which the program is given only through the option):
#   display_option.sh PATH-TO-TESSAMO
set -u
binary=$1
server=$DISPLAY
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The window captioned exactly "Tessamo" (xdotool's search ignores case, and the
# toolkit's hidden "tessamo" group leader matches too), within 30 seconds.
window_shown() {
    for _ in $(seq 300); do
        for w in $(xdotool search --onlyvisible --name '^Tessamo$' 2>/dev/null); do
            [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Tessamo ] && return 0
        done
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

fail=0
for option in -display --display; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" "$option" "$server" \
        >"$work/out" 2>"$work/err" </dev/null &
    pid=$!
    if window_shown; then
        echo "PASS: $option $server opened the window there, with no display set"
    else
        echo "FAIL: with $option $server no window appeared on $server:"
        sed 's/^/  | /' "$work/err"
        fail=1
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
    # The next start looks for a new window.
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name '^Tessamo$' >/dev/null 2>&1 || break
        sleep 0.1
    done
done
exit "$fail"

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Strips a program or library of the Windows build and keeps what it strips: its
# symbols and debugging information go to <symbols folder>/<file name>.debug, and
# the stripped file names that file with its checksum (a .gnu_debuglink section),
# so that GDB and addr2line take it up when it lies beside the file.
#   split-debug.sh <program or library> <symbols folder>
set -euo pipefail
binary=$1
symbols=$2
debug=$symbols/$(basename "$binary").debug
mkdir -p "$symbols"
x86_64-w64-mingw32-objcopy --only-keep-debug "$binary" "$debug"
x86_64-w64-mingw32-strip --strip-all "$binary"
x86_64-w64-mingw32-objcopy --add-gnu-debuglink="$debug" "$binary"

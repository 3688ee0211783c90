#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program of the cross build under Wine, as CTest's emulator: the
# folders before `--` hold the libraries it loads (Qt's, the compiler's runtime)
# and go on Wine's search path; then the program and its arguments. The exit
# code is the program's.
#   wine-run.sh <folder>... -- <program.exe> [arguments]
# CMake passes the folders as the emulator's own arguments, without `--`: then
# the first argument ending in .exe is the program.
# WINEPREFIX as set, else the Wine folder in the cache that scripts/test-windows.sh
# prepares; WINEDEBUG quiet unless set.
set -euo pipefail
dirs=()
while [[ $# -gt 0 && $1 != -- && $1 != *.exe ]]; do
  dirs+=("$1")
  shift
done
[[ ${1:-} == -- ]] && shift
[[ $# -gt 0 ]] || { echo "usage: wine-run.sh <folder>... -- <program.exe> [arguments]" >&2; exit 2; }

path=
for d in "${dirs[@]}"; do
  path+="${path:+;}Z:${d//\//\\}"
done
export WINEPATH="$path${WINEPATH:+;$WINEPATH}"
# Wine keeps the QT_ variables of the Linux side from its programs and hands
# them WINEQT_... under the name without WINE. Qt's messages and the test logs go
# to the standard streams, not the debugger's.
export QT_FORCE_STDERR_LOGGING=${QT_FORCE_STDERR_LOGGING:-1}
# Qt's offscreen platform on Windows reads fonts from a folder only: Debian's DejaVu.
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-Z:/usr/share/fonts/truetype/dejavu}
while IFS='=' read -r name _; do
  export "WINE$name=${!name}"
done < <(env | grep -E '^QT_[A-Za-z0-9_]*=' || true)
source "$(dirname "$0")/cache.sh"
export WINEPREFIX=$windows_wineprefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d}
exec wine "$@"

#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a program under valgrind's memcheck and fails on any memory error, on any
# definite leak, and on a program that does not exit with 0. Suppressions in the
# given file name only the toolkit's and the system's own findings.
#   memcheck.sh VALGRIND SUPPRESSIONS PROGRAM [ARGS...]
set -uo pipefail
valgrind=$1 suppressions=$2
shift 2
log=$(mktemp "${TMPDIR:-/tmp}/memcheck.XXXXXX")
trap 'rm -f "$log"' EXIT

"$valgrind" --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --track-origins=yes --num-callers=40 \
  --suppressions="$suppressions" --gen-suppressions=all --log-file="$log" "$@"
code=$?
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable" "$log" || true
if [[ $code -ne 0 ]]; then
  echo "memcheck: exit code $code (99: memory errors or definite leaks); the full report:"
  cat "$log"
  exit 1
fi
echo "memcheck: no error and no definite leak"

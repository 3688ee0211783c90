#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real tessamo.exe under Wine, read through UI Automation as Narrator and NVDA
# read it, from another process (uiaread.exe), in Wine's virtual desktop on the X
# server named by DISPLAY (scripts/test-windows.sh sets both up): the window's name
# and control type, and after key moves the element that has the focus and the one
# under a field's cell: the cell, named after its bead, described by its place.
# What this Wine's UI Automation has no call for (uiaread's exit code 3) is said and
# left out; every answer it gives is checked.
#   uia_wine.sh <tessamo.exe> <wininfo.exe> <uiaread.exe>
TESSAMO_EXE=$1
WININFO=$2
UIAREAD=$3
source "$(dirname "$0")/lib.sh"

# One read: uiaread's last line without its call and HRESULT ("50032 Window
# "Tessamo" """), or its exit code 3 when this UI Automation has no such call.
UIA=
read_uia() { # uiaread arguments...
  local out code=0
  out=$(wine "$UIAREAD" "$@" 2>"$E2E_TMP/uiaread.err" | tr -d '\r'; exit "${PIPESTATUS[0]}") || code=$?
  echo "$out" | sed 's/^/  uiaread: /'
  UIA=$(tail -n 1 <<<"$out" | cut -d' ' -f3-)
  return "$code"
}
# Checks a read that this UI Automation may lack.
check_read() { # expected what uiaread-arguments...
  local expected=$1 what=$2 code=0
  shift 2
  read_uia "$@" || code=$?
  case $code in
    0) check_eq "$expected" "$UIA" "$what" ;;
    3) echo "NOT READ: $what (this Wine's UI Automation has no call for it)" ;;
    *) fail "$what: uiaread $* failed (exit code $code): $(cat "$E2E_TMP/uiaread.err")" ;;
  esac
}

start_tessamo
check_normal "before it is read"
read_uia window Tessamo || fail "UI Automation gave no element for the window: $(cat "$E2E_TMP/uiaread.err")"
check_eq '50032 Window "Tessamo" ""' "$UIA" "the window through UI Automation"

# Right in the palette picks grey; Tab goes to the field, Right sets (1, 0) and
# Down (1, 1).
keys Right
check_read '50029 DataItem "grey" "bead 2 of 21"' "the focus in the palette after Right" focus
keys Tab Right Down
check_read '50029 DataItem "grey" "row 1, column 1"' "the focus in the field after Right and Down" focus
read -r x y <<<"$(field_cell_xy 1 1)"
read -r cx cy _ _ <<<"$(field client)"
check_read '50029 DataItem "grey" "row 1, column 1"' "the field's cell (1, 1) under the point" \
  point "$((cx + x * SCALE / 100))" "$((cy + y * SCALE / 100))"
close_with_alt_f4 "after the reads"
echo "PASS"

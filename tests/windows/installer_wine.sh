#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer under Wine, silently, for all users and then for the current user:
# it installs the zip's files, an uninstaller, a Start-menu entry and the
# registration with Windows; the installed program starts and closes with exit
# code 0; the uninstaller removes all of it, leaving the Wine folder's files and
# the registry's software keys as they were before.
#   installer_wine.sh <setup.exe> <zip> <wininfo.exe>
# WINEPREFIX and DISPLAY as scripts/test-windows.sh sets them.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib.sh"
SETUP=$1
ZIP=$2
WININFO=$3
E2E_TMP=$(mktemp -d)
trap 'rm -rf "$E2E_TMP"' EXIT
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessamo'

# What the Wine folder holds: every file and folder under drive C, and the
# software keys of both registry hives. Temporary folders are left out: the
# uninstaller runs from a copy there, which Windows removes later.
# The folder for programs of one user (AppData\Local\Programs) is Windows' own,
# made when the first such program is installed, and stays.
snapshot() { # name
  (cd "$WINEPREFIX/drive_c" && find . -path ./windows/temp -prune -o -path './users/*/Temp' -prune \
     -o -path './users/*/AppData/Local/Temp' -prune -o -print | grep -v '^\./users/[^/]*/AppData/Local/Programs$' \
     | LC_ALL=C sort) >"$E2E_TMP/$1.files"
  local hive
  for hive in HKLM HKCU; do
    wine reg export "$hive\\Software" "Z:${E2E_TMP//\//\\}\\$1.reg" /y >/dev/null 2>&1
    iconv -f UTF-16 -t UTF-8 "$E2E_TMP/$1.reg" | tr -d '\r' >"$E2E_TMP/$1-${hive,,}.reg"
  done
}
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
reg_value() { # hive name
  wine reg query "$1\\$key" /v "$2" 2>/dev/null | tr -d '\r' | awk -v n="$2" '$1 == n {$1 = ""; $2 = ""; sub(/^  */, ""); print}'
}

# The uninstaller copies itself away and runs from there: wait for the folder to go.
uninstall() { # mode folder
  wine "$2/uninstall.exe" /S "/$1" || fail "$1: the uninstaller failed"
  for _ in $(seq 300); do [[ -e $2 ]] || break; sleep 0.1; done
  sleep 1
}

check_mode() { # AllUsers|CurrentUser hive start-menu-folder
  local mode=$1 hive=$2 menu=$3
  # A run that stopped half way may have left its installation in Wine's folder.
  local leftover
  leftover=$(reg_value "$hive" InstallLocation || true)
  if [[ -n $leftover ]]; then
    echo "Removing the installation a former run left in $leftover"
    uninstall "$mode" "$(unix_path "$leftover")"
  fi
  snapshot before
  wine "$SETUP" /S "/$mode" || fail "the installer ($mode) failed"
  local location
  location=$(reg_value "$hive" InstallLocation)
  [[ -n $location ]] || fail "$mode: no uninstall entry in $hive"
  check_eq "$mode" "$(reg_value "$hive" InstallMode)" "$mode: install mode recorded"
  local dir
  dir=$(unix_path "$location")
  [[ -d $dir ]] || fail "$mode: the install folder $location does not exist"

  # The zip's files and the uninstaller, nothing else.
  (cd "$dir" && find . -type f | LC_ALL=C sort) >"$E2E_TMP/installed"
  (unzip -Z1 "$ZIP" | sed -n 's|^[^/]*/\(.*[^/]\)$|./\1|p'; echo ./uninstall.exe) | LC_ALL=C sort >"$E2E_TMP/expected"
  diff -u "$E2E_TMP/expected" "$E2E_TMP/installed" || fail "$mode: the installed files differ from the zip's"
  local link
  link=$(unix_path "$menu\\Tessamo.lnk")
  [[ -f $link ]] || fail "$mode: no Start-menu entry at $menu"

  # The installed program starts and ends with exit code 0.
  (wine "$dir/tessamo.exe" >"$E2E_TMP/run.out" 2>&1; echo $? >"$E2E_TMP/exit") &
  wine "$WININFO" wait Tessamo 60000 >/dev/null || fail "$mode: the installed program showed no window"
  settle 1
  xdotool key alt+F4
  for _ in $(seq 100); do [[ -s $E2E_TMP/exit ]] && break; sleep 0.1; done
  check_eq 0 "$(cat "$E2E_TMP/exit" 2>/dev/null)" "$mode: exit code of the installed program"
  rm -f "$E2E_TMP/exit"

  uninstall "$mode" "$dir"
  [[ ! -e $dir ]] || { find "$dir" >&2; fail "$mode: the uninstaller left $dir"; }
  snapshot after
  diff -u "$E2E_TMP/before.files" "$E2E_TMP/after.files" || fail "$mode: files left behind or removed"
  for hive in hklm hkcu; do
    diff <(grep -v '^#time=' "$E2E_TMP/before-$hive.reg") <(grep -v '^#time=' "$E2E_TMP/after-$hive.reg") >"$E2E_TMP/regdiff" \
      || { grep -i tessamo "$E2E_TMP/regdiff" >&2 && fail "$mode: registry entries left behind"; }
  done
  echo "PASS: installer for $mode"
}

check_mode AllUsers HKLM 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
check_mode CurrentUser HKCU "$(wine cmd /c echo %APPDATA% | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs"
echo "PASS"

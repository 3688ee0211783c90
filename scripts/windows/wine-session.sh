# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that run Windows programs under Wine: an Xvfb server of
# their own (on a display number it picks itself) and Wine's folder in the cache,
# made once, where every program runs in one virtual desktop of 1280 x 1024, the
# closest Wine has to a Windows desktop (Windows' own frames and window menus).
#   start_wine_session <work folder>    sets DISPLAY and WINEPREFIX
#   end_wine_session                    ends this Wine folder's processes and the X server
# WINEPREFIX as set, else ~/.cache/tessamo-windows/wine (TESSAMO_WINDOWS_CACHE).

source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/xvfb.sh"

start_wine_session() {
  local work=$1
  source "$(dirname "${BASH_SOURCE[0]}")/cache.sh"
  export WINEPREFIX=$windows_wineprefix
  # No Mono or Gecko to install, and no menu entries on the Linux desktop for what
  # an installer adds to the Start menu. No debugger for a program that crashes: it
  # ends, and its test fails, where Wine 10's debugger keeps it (and every wait for
  # Wine's programs to end) hanging.
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d"

  # The X screen has room for the desktop at twice its size, as the tests of a
  # scaled desktop make it (tests/windows/scaled_wine.sh).
  start_xvfb "$work" "-screen 0 2560x2048x24 -nolisten tcp" || return 1

  local fresh=
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    echo "Making Wine's folder $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; return 1; }
    fresh=1
  fi
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null
  # Wine reads the desktop setting when it makes the desktop, once per wineserver.
  # In a fresh folder wineboot has made it already, without the virtual desktop,
  # and its wineserver may live on into the tests: then every window would be a
  # bare X window that no window manager frames, maximises or moves (one start in
  # a few on a fresh folder). Its end makes the next program make the desktop anew.
  if [[ -n $fresh ]]; then
    wineserver -w
  fi
}

end_wine_session() {
  wineserver -k 2>/dev/null || true # this Wine folder's processes only
  stop_xvfb
}

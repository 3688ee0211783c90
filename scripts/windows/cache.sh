# SPDX-FileCopyrightText: 2026 The Tessamo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the Windows scripts: where they keep what they make outside the source
# tree (Qt for MinGW, its source and build, Wine's folder). TESSAMO_WINDOWS_CACHE
# names it; the default is ~/.cache/tessamo-windows.
windows_cache=${TESSAMO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessamo-windows}
# Wine's folder, unless WINEPREFIX names another.
windows_wineprefix=${WINEPREFIX:-$windows_cache/wine}
